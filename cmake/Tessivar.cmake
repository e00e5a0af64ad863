# Every project directory is on the include path, so that any header can be
# included by its file name, as on the platform the system was written for.
set(TESSIVAR_INCLUDE_DIRS
  ${CMAKE_SOURCE_DIR}/platform/support
  ${CMAKE_SOURCE_DIR}/platform/message
  ${CMAKE_SOURCE_DIR}/platform/app
  ${CMAKE_SOURCE_DIR}/platform/storage
  ${CMAKE_SOURCE_DIR}/platform/interface
  ${CMAKE_SOURCE_DIR}/platform/tracker
  ${CMAKE_SOURCE_DIR}/platform/device
  ${CMAKE_SOURCE_DIR}/platform/locale
  ${CMAKE_SOURCE_DIR}/bootmenu
  ${CMAKE_SOURCE_DIR}/drive
  ${CMAKE_SOURCE_DIR}/texts
  ${CMAKE_SOURCE_DIR}/wizard
  ${CMAKE_SOURCE_DIR}/installer
  ${CMAKE_SOURCE_DIR}/app
  ${CMAKE_SOURCE_DIR}/cli
  ${CMAKE_BINARY_DIR}/generated)
include_directories(${TESSIVAR_INCLUDE_DIRS})

# tessivar_library(NAME DIR [PUBLIC deps...] [PRIVATE deps...] [EXTRA sources...]):
# a static library from every .cpp in DIR but the program's main.cpp.
function(tessivar_library name dir)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE;EXTRA" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  list(APPEND sources ${ARG_EXTRA})
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()
