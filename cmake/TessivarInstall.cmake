# Install rules shared by every program of the project, so that the package
# and its checks learn about a program from one call in its own directory:
#
#   tessivar_install_program(TARGET MAN_PAGE page.1.in)
#
# puts the program in the binary directory and its manual page, filled in
# with the project's version and compressed, in section 1. Every file that
# the package must hold is also listed for the package checks (see
# dist/CMakeLists.txt, which must come after every program).
include(GNUInstallDirs)

find_program(GZIP_EXECUTABLE gzip REQUIRED)

# tessivar_package_file(PATH): PATH, below the installation prefix, must be
# in the package.
function(tessivar_package_file path)
  set_property(GLOBAL APPEND PROPERTY TESSIVAR_PACKAGE_FILES ${path})
endfunction()

# tessivar_install_compressed(SOURCE DESTINATION NAME): SOURCE compressed
# the way Debian wants documentation (gzip -9, no name or time stamp).
function(tessivar_install_compressed source destination name)
  string(MAKE_C_IDENTIFIER ${destination}/${name} id)
  set(output ${CMAKE_BINARY_DIR}/compressed/${id}/${name}.gz)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/compressed/${id}
    COMMAND ${GZIP_EXECUTABLE} -9 -n -c ${source} > ${output}
    DEPENDS ${source}
    VERBATIM)
  add_custom_target(compress_${id} ALL DEPENDS ${output})
  install(FILES ${output} DESTINATION ${destination})
  tessivar_package_file(${destination}/${name}.gz)
endfunction()

# tessivar_install_man_page(TEMPLATE): a manual page, named after its
# template without ".in", with @PROJECT_VERSION@ filled in.
function(tessivar_install_man_page template)
  get_filename_component(name ${template} NAME)
  string(REGEX REPLACE "\\.in$" "" name ${name})
  string(REGEX REPLACE "^.*\\.([0-9])$" "\\1" section ${name})
  set(page ${CMAKE_BINARY_DIR}/man/${name})
  configure_file(${template} ${page} @ONLY)
  tessivar_install_compressed(${page} ${CMAKE_INSTALL_MANDIR}/man${section} ${name})
endfunction()

function(tessivar_install_program target)
  cmake_parse_arguments(ARG "" "MAN_PAGE" "" ${ARGN})
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  tessivar_package_file(${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${target}>)
  if(ARG_MAN_PAGE)
    tessivar_install_man_page(${ARG_MAN_PAGE})
  endif()
endfunction()

# tessivar_install_configured(TEMPLATE DESTINATION NAME [PROGRAMS]): a file
# that names installed paths, filled in when it is installed, so that it
# names them under the prefix really used (cmake --install --prefix, or the
# package's /usr). @TESSIVAR_BINDIR@ and @TESSIVAR_LIBEXECDIR@ are the
# absolute directories; PROGRAMS makes the file executable.
function(tessivar_install_configured template destination name)
  cmake_parse_arguments(ARG "PROGRAMS" "" "" ${ARGN})
  set(permissions "")
  if(ARG_PROGRAMS)
    set(permissions "FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE")
  endif()
  install(CODE "
    set(TESSIVAR_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    set(TESSIVAR_LIBEXECDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBEXECDIR}\")
    set(PROJECT_VERSION \"${PROJECT_VERSION}\")
    set(staged \"${CMAKE_BINARY_DIR}/configured/${destination}/${name}\")
    configure_file(\"${template}\" \"\${staged}\" @ONLY)
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${destination}\" TYPE FILE
      ${permissions} FILES \"\${staged}\")
  ")
  tessivar_package_file(${destination}/${name})
endfunction()
