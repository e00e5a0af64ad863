# tessivar_library(NAME DIR SOURCES files... [PUBLIC deps...] [PRIVATE deps...]):
# a static library of the listed files of DIR (relative to it, or absolute for
# generated ones). DIR's headers are included by their file name, as on the
# platform the system was written for; DIR is on the include path of NAME and
# of whatever links it, and of nothing else, so a header can only be reached
# through a library that is linked.
function(tessivar_library name dir)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  set(folder ${CMAKE_SOURCE_DIR}/${dir})
  list(TRANSFORM ARG_SOURCES PREPEND ${folder}/ REGEX "^[^/]")
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${folder})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  tessivar_listed_folder(${folder})
endfunction()

# tessivar_listed_folder(DIR): every source file in DIR belongs to a target
# listed by hand; tessivar_check_listed holds the build to that.
function(tessivar_listed_folder dir)
  set_property(GLOBAL APPEND PROPERTY TESSIVAR_LISTED_FOLDERS ${dir})
endfunction()

# tessivar_check_listed(): every .cpp and .c in a listed folder belongs to
# some target. Source lists are written out so that a new file is a visible
# change; this catches the file that was added but never listed, which would
# otherwise be left out without a word (a test that never runs).
function(tessivar_check_listed)
  get_property(folders GLOBAL PROPERTY TESSIVAR_LISTED_FOLDERS)
  set(listed)
  _tessivar_collect_sources(${CMAKE_SOURCE_DIR} listed)
  set(missing)
  foreach(folder ${folders})
    file(GLOB present ${folder}/*.cpp ${folder}/*.c)
    foreach(file ${present})
      if(NOT file IN_LIST listed)
        file(RELATIVE_PATH shown ${CMAKE_SOURCE_DIR} ${file})
        list(APPEND missing ${shown})
      endif()
    endforeach()
  endforeach()
  if(missing)
    list(REMOVE_DUPLICATES missing)
    list(JOIN missing "\n  " shown)
    message(FATAL_ERROR "These files are in no target; add each to the source list "
      "that builds its folder:\n  ${shown}")
  endif()
endfunction()

function(_tessivar_collect_sources dir out)
  set(found ${${out}})
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(sources ${target} SOURCES)
    get_target_property(base ${target} SOURCE_DIR)
    if(sources)
      foreach(source ${sources})
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${base} NORMALIZE)
        list(APPEND found ${source})
      endforeach()
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    _tessivar_collect_sources(${subdir} found)
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# A program that links no toolkit links the C++ runtime into itself: binding
# libstdc++'s symbols at every start cost more than listing a disk of four
# partitions, twice what all of partx's start-up costs. The sanitizers'
# runtimes expect the shared one, and the wizard gets it through Qt anyway.
function(tessivar_static_cxx_runtime target)
  if(NOT TESSIVAR_SANITIZE AND NOT TESSIVAR_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
