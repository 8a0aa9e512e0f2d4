# Run as a test (cmake -DSOURCE_DIR=... [-DCLANG_FORMAT=...] [-DGIT=...] -P CheckFormat.cmake):
# fails, naming the files and lines, when a file of the tree holds a line of a
# merge conflict (<<<<<<<, =======, >>>>>>>), which a merge can leave behind
# and which no compiler sees in a file it does not build; and, when
# clang-format is given, when a source, test or benchmark file differs from
# what clang-format makes of it with the tree's .clang-format.
cmake_minimum_required(VERSION 3.20)

# A conflict line: seven marks at the start of a line, alone or followed by a space.
set(conflict_pattern "^(<<<<<<<|=======|>>>>>>>|[|][|][|][|][|][|][|])( |$)")

# tessaron_conflict_lines(<out>): "file:line: text" of every conflict line in
# the tracked files (every text file of the tree when it is not a git checkout).
function(tessaron_conflict_lines out)
  set(found "")
  if(GIT AND EXISTS ${SOURCE_DIR}/.git)
    # -I leaves binary files (pictures, binary fixtures) out.
    execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} grep -n -I -E "${conflict_pattern}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE found ERROR_VARIABLE error)
    if(result GREATER 1)
      message(FATAL_ERROR "git grep failed: ${error}")
    endif()
  else()
    file(GLOB_RECURSE files ${SOURCE_DIR}/src/* ${SOURCE_DIR}/tests/* ${SOURCE_DIR}/bench/* ${SOURCE_DIR}/cmake/*
         ${SOURCE_DIR}/docs/*.md ${SOURCE_DIR}/resources/* ${SOURCE_DIR}/*.md ${SOURCE_DIR}/*.sh
         ${SOURCE_DIR}/CMakeLists.txt)
    foreach(file IN LISTS files)
      file(STRINGS ${file} lines REGEX "${conflict_pattern}")
      foreach(line IN LISTS lines)
        file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
        string(APPEND found "${rel}: ${line}\n")
      endforeach()
    endforeach()
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

tessaron_conflict_lines(conflicts)
if(conflicts)
  string(STRIP "${conflicts}" conflicts)
  string(REPLACE "\n" "\n  " named "${conflicts}")
  message(SEND_ERROR "Lines a merge conflict left behind (resolve the merge):\n  ${named}")
endif()

set(unformatted "")
if(CLANG_FORMAT)
  file(GLOB_RECURSE files ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/tests/*.h
       ${SOURCE_DIR}/tests/*.cpp ${SOURCE_DIR}/bench/*.h ${SOURCE_DIR}/bench/*.cpp)
  list(FILTER files EXCLUDE REGEX "/tests/data/")
  # One run over all files; its warnings name the files that differ.
  execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files} RESULT_VARIABLE result
                  OUTPUT_QUIET ERROR_VARIABLE warnings)
  if(NOT result EQUAL 0)
    string(REGEX MATCHALL "[^\n]*: (error|warning): code should be clang-formatted" lines "${warnings}")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE ":[0-9]+:[0-9]+: .*" "" path "${line}")
      file(RELATIVE_PATH rel ${SOURCE_DIR} ${path})
      list(APPEND unformatted ${rel})
    endforeach()
    list(REMOVE_DUPLICATES unformatted)
    if(NOT unformatted)
      set(unformatted "(clang-format failed: ${warnings})")
    endif()
    list(JOIN unformatted "\n  " named)
    message(SEND_ERROR "Files not in the house format (run clang-format -i on them):\n  ${named}")
  endif()
endif()

if(conflicts OR unformatted)
  message(FATAL_ERROR "the tree is not in order")
endif()
if(CLANG_FORMAT)
  message(STATUS "no merge conflict lines, and every file is in the house format")
else()
  message(STATUS "no merge conflict lines (clang-format is not installed: the house format was not checked)")
endif()
