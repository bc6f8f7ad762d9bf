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

set(unformatted "")
foreach(source ${sources})
  execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${source} WORKING_DIRECTORY ${PROJECT_DIR}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(NOT result EQUAL 0)
    string(APPEND unformatted "\n  ${source}")
  endif()
endforeach()
if(unformatted)
  message(FATAL_ERROR "not formatted (clang-format -i lays them out):${unformatted}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files formatted")
