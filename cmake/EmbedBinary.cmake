# Turns a binary file into a C++ source that defines it as a byte array, so
# that what the program carries is always what the assembler produced.
#
# cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DNAME=<array> -DSIZE_NAME=<size>
#       [-DHEADERS=<h1;h2>] [-DEXPECTED_SIZE=<C++ constant>]
#       -P EmbedBinary.cmake
#
# The array is `const uint8 NAME[]`, its length `const size_t SIZE_NAME`.
# With EXPECTED_SIZE the generated file refuses to compile unless the binary
# has exactly that many bytes.

foreach(required INPUT OUTPUT NAME SIZE_NAME)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "EmbedBinary: ${required} is not set")
  endif()
endforeach()

file(READ "${INPUT}" bytes HEX)
string(LENGTH "${bytes}" digits)
if(digits EQUAL 0)
  message(FATAL_ERROR "EmbedBinary: ${INPUT} is empty")
endif()

string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1, " bytes "${bytes}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f], ){12})" "\\1\n\t" bytes "${bytes}")
string(REGEX REPLACE "[ \t\n]+$" "" bytes "${bytes}")

get_filename_component(source "${INPUT}" NAME)
set(text "// Generated from ${source} by EmbedBinary.cmake; edit the source instead.\n\n")
foreach(header ${HEADERS})
  string(APPEND text "#include <${header}>\n")
endforeach()
string(APPEND text "\nconst uint8 ${NAME}[] = {\n\t${bytes}\n};\n\n")
string(APPEND text "const size_t ${SIZE_NAME} = sizeof(${NAME});\n")
if(DEFINED EXPECTED_SIZE)
  string(APPEND text "\nstatic_assert(sizeof(${NAME}) == ${EXPECTED_SIZE},\n")
  string(APPEND text "\t\"${source} does not have the size the layout expects\");\n")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/WriteIfChanged.cmake)
write_if_changed("${OUTPUT}" "${text}")
