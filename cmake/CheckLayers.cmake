# Run as a test (cmake -DSOURCE_DIR=... -P CheckLayers.cmake): fails when a
# file of a library, or of its tests, includes a header of a library that its
# layer may not see. The build refuses such includes too; this names them all.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

set(violations "")
foreach(lib IN LISTS TESSARON_LIBRARIES)
  tessaron_layer_rank(${lib} own)
  file(GLOB_RECURSE files ${SOURCE_DIR}/src/${lib}/*.h ${SOURCE_DIR}/src/${lib}/*.cpp
                          ${SOURCE_DIR}/tests/${lib}/*.h ${SOURCE_DIR}/tests/${lib}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[a-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE ".*\"([a-z]+)/.*" "\\1" target ${line})
      if(NOT target IN_LIST TESSARON_LIBRARIES)
        continue()
      endif()
      tessaron_layer_rank(${target} rank)
      if(NOT (rank LESS own OR target STREQUAL lib))
        file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
        string(APPEND violations "  ${rel}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes that reach a layer this library may not see:\n${violations}")
endif()
message(STATUS "every include stays within its layer")
