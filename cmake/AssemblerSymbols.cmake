# Turns the map file that NASM writes for a flat binary into a C++ header of
# the values it gave its constants and labels, so that the installer builds
# with the very offsets the boot program was assembled with.
#
# cmake -DINPUT=<file.map> -DOUTPUT=<file.h> -DNAMESPACE=<name> -P AssemblerSymbols.cmake
#
# Every symbol whose name starts with a k becomes `constexpr uint32 kName`
# in the namespace; the others (labels of code, run-time variables) stay
# the program's own.

cmake_minimum_required(VERSION 3.25)

foreach(required INPUT OUTPUT NAMESPACE)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "AssemblerSymbols: ${required} is not set")
  endif()
endforeach()

file(STRINGS "${INPUT}" lines REGEX "^[0-9A-Fa-f]+  +k[A-Za-z0-9_]+$")
if(NOT lines)
  message(FATAL_ERROR "AssemblerSymbols: ${INPUT} names no constant")
endif()

get_filename_component(source "${INPUT}" NAME)
get_filename_component(guard "${OUTPUT}" NAME)
string(MAKE_C_IDENTIFIER "${guard}" guard)
string(TOUPPER "${guard}" guard)
set(text "// Generated from ${source} by AssemblerSymbols.cmake; edit the assembler's\n")
string(APPEND text "// sources instead.\n\n#ifndef ${guard}\n#define ${guard}\n\n")
string(APPEND text "#include <stdint.h>\n\nnamespace ${NAMESPACE} {\n\n")
set(seen "")
foreach(line ${lines})
  string(REGEX REPLACE "^([0-9A-Fa-f]+) +(k[A-Za-z0-9_]+)$" "\\1;\\2" parts "${line}")
  list(GET parts 0 value)
  list(GET parts 1 name)
  # A label and a constant may share a name only if they agree; the map
  # lists each symbol once per section, so keep the first.
  if(name IN_LIST seen)
    continue()
  endif()
  list(APPEND seen ${name})
  string(APPEND text "constexpr uint32_t ${name} = 0x${value};\n")
endforeach()
string(APPEND text "\n}\t// namespace ${NAMESPACE}\n\n#endif\n")

include(${CMAKE_CURRENT_LIST_DIR}/WriteIfChanged.cmake)
write_if_changed("${OUTPUT}" "${text}")
