# Run as a test (cmake -DSOURCE_DIR=... -DCLANG_FORMAT=... -P CheckFormat.cmake):
# fails, naming the files, when a source, test or benchmark file differs from
# what clang-format makes of it with the tree's .clang-format.
cmake_minimum_required(VERSION 3.20)

file(GLOB_RECURSE files ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/tests/*.h
     ${SOURCE_DIR}/tests/*.cpp ${SOURCE_DIR}/bench/*.h ${SOURCE_DIR}/bench/*.cpp)
list(FILTER files EXCLUDE REGEX "/tests/data/")
# One run over all files; its warnings name the files that differ.
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files} RESULT_VARIABLE result
                OUTPUT_QUIET ERROR_VARIABLE warnings)
if(NOT result EQUAL 0)
  string(REGEX MATCHALL "[^\n]*: (error|warning): code should be clang-formatted" lines "${warnings}")
  set(unformatted "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: .*" "" path "${line}")
    file(RELATIVE_PATH rel ${SOURCE_DIR} ${path})
    list(APPEND unformatted ${rel})
  endforeach()
  list(REMOVE_DUPLICATES unformatted)
  list(JOIN unformatted "\n  " named)
  message(FATAL_ERROR "Files not in the house format (run clang-format -i on them):\n  ${named}")
endif()
message(STATUS "every file is in the house format")
