# Fails when a C or C++ file of the project is not laid out as .clang-format
# says, naming the files; `clang-format -i FILE` lays one out.
# Run: cmake -DPROJECT_DIR=<root> -P formatting.cmake
find_program(CLANG_FORMAT clang-format)
if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "clang-format is not installed (./setup.sh test installs it)")
endif()

set(globs "")
foreach(folder art bench src tests tools)
  foreach(extension c cpp h)
    list(APPEND globs ${PROJECT_DIR}/${folder}/*.${extension})
  endforeach()
endforeach()
file(GLOB_RECURSE sources RELATIVE ${PROJECT_DIR} ${globs})
list(FILTER sources EXCLUDE REGEX "^tests/data/")

# One run for all files; it names each misplaced line as "FILE:LINE:COLUMN:".
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${sources} WORKING_DIRECTORY ${PROJECT_DIR}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE report)
if(NOT result EQUAL 0)
  string(REGEX MATCHALL "[^\n:]+:[0-9]+:[0-9]+: error" places "${report}")
  list(TRANSFORM places REPLACE ":[0-9]+:[0-9]+: error$" "")
  list(REMOVE_DUPLICATES places)
  list(JOIN places "\n  " unformatted)
  message(FATAL_ERROR "not formatted (clang-format -i lays them out):\n  ${unformatted}\n${report}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files formatted")
