# Build helpers shared by every library, test and benchmark of the tree.

find_package(wxWidgets 3.2 REQUIRED COMPONENTS html adv core base)

# One interface target carries the wx flags, so each library just links it.
add_library(tessaron_wx INTERFACE)
target_include_directories(tessaron_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(tessaron_wx INTERFACE ${wxWidgets_DEFINITIONS})
separate_arguments(TESSARON_WX_CXX_FLAGS UNIX_COMMAND "${wxWidgets_CXX_FLAGS}")
target_compile_options(tessaron_wx INTERFACE ${TESSARON_WX_CXX_FLAGS})
target_link_libraries(tessaron_wx INTERFACE ${wxWidgets_LIBRARIES})

set(TESSARON_PCH ${CMAKE_SOURCE_DIR}/src/pch.h)

# tessaron_use_pch(<target> [GROUP <group> HEADERS <headers...>]): the
# precompiled wx header, plus the headers of its group (the tests add
# GoogleTest, the benchmarks Google Benchmark, which cost a test or bench file
# more than all the rest). The first target of a group builds the header and
# every later one reuses that build: the targets share the flags that matter
# to it (their own definitions do not appear in it), and one build of some
# 100 MB replaces one per target.
function(tessaron_use_pch target)
  cmake_parse_arguments(ARG "" "GROUP" "HEADERS" ${ARGN})
  if(NOT ARG_GROUP)
    set(ARG_GROUP src)
  endif()
  get_property(owner GLOBAL PROPERTY TESSARON_PCH_OWNER_${ARG_GROUP})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${TESSARON_PCH} ${ARG_HEADERS})
    set_property(GLOBAL PROPERTY TESSARON_PCH_OWNER_${ARG_GROUP} ${target})
  endif()
endfunction()

# Each library gets a view of src/ holding links to exactly the folders its
# layer may see, so an include that goes up fails to compile.
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

# tessaron_layer_view(<lib> <out>): the folder that shows <lib> its part of src/.
function(tessaron_layer_view lib out)
  tessaron_layer_rank(${lib} own)
  set(view ${CMAKE_BINARY_DIR}/layers/${lib})
  file(MAKE_DIRECTORY ${view})
  set(rank 0)
  foreach(layer IN LISTS TESSARON_LAYERS)
    separate_arguments(members UNIX_COMMAND "${layer}")
    foreach(member IN LISTS members)
      if(rank LESS own OR member STREQUAL lib)
        if(NOT EXISTS ${view}/${member})
          file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${member} ${view}/${member} SYMBOLIC)
        endif()
      endif()
    endforeach()
    math(EXPR rank "${rank} + 1")
  endforeach()
  set(${out} ${view} PARENT_SCOPE)
endfunction()

# tessaron_batch(<target>): compiles the target's sources in batches of
# eight, in their order (called when the directory is done, so that sources
# added after the target was made count too). Each file pays about two seconds to load
# the precompiled header; a batch pays it once, so names of an anonymous
# namespace must be unique within the target. The sources named in
# TESSARON_UNBATCHED (absolute paths) are compiled alone instead, as the
# default build compiles every file: the test command names the ones changed
# lately, so that one that does not include what it uses fails at once
# instead of passing while a file before it in its batch brings the include
# along. The batches are numbered by position, so that taking a file out
# leaves every other file in the batch it had.
function(tessaron_batch target)
  get_target_property(sources ${target} SOURCES)
  set(position 0)
  foreach(source IN LISTS sources)
    if(source IN_LIST TESSARON_UNBATCHED)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    else()
      math(EXPR batch "${position} / 8")
      set_source_files_properties(${source} PROPERTIES UNITY_GROUP batch${batch})
    endif()
    math(EXPR position "${position} + 1")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# tessaron_library(<name> DEPENDS <libs...>): a static library of every .cpp
# below src/<name>, named tessaron_<name>, with the precompiled wx header. It
# may depend only on libraries of lower layers.
function(tessaron_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  tessaron_layer_rank(${name} own)
  foreach(dep IN LISTS ARG_DEPENDS)
    string(REGEX REPLACE "^tessaron_" "" dep_lib ${dep})
    tessaron_layer_rank(${dep_lib} dep_rank)
    if(NOT dep_rank LESS own)
      message(FATAL_ERROR "tessaron_${name} may not depend on ${dep}: it is not in a lower layer")
    endif()
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(tessaron_${name} STATIC ${sources})
  tessaron_layer_view(${name} view)
  target_include_directories(tessaron_${name} PUBLIC ${view})
  target_link_libraries(tessaron_${name} PUBLIC tessaron_wx ${ARG_DEPENDS})
  tessaron_use_pch(tessaron_${name})
  if(TESSARON_UNITY)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL tessaron_batch tessaron_${name})")
  endif()
endfunction()

# tessaron_test(<name> LIBS <libs...> [GUI] [OWN_DISPLAY] [ELSEWHERE <filter>]):
# one GoogleTest executable of every *.cpp below tests/<name>. GUI tests get a
# main that starts wx first and so need a display (the test command runs
# everything under xvfb-run); OWN_DISPLAY ones each start a display of their
# own (tests that read the screen or move the pointer), so that they run beside
# the others. ELSEWHERE names (as a --gtest_filter pattern) the tests another
# ctest test runs in the setting they need; they are not listed on their own.
function(tessaron_test name)
  cmake_parse_arguments(ARG "GUI;OWN_DISPLAY" "ELSEWHERE" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name}_tests ${sources})
  target_link_libraries(${name}_tests PRIVATE ${ARG_LIBS} tessaron_testsupport)
  target_include_directories(${name}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_GUI)
    target_link_libraries(${name}_tests PRIVATE tessaron_testmain_gui)
  else()
    target_link_libraries(${name}_tests PRIVATE GTest::gtest_main)
  endif()
  tessaron_use_pch(${name}_tests GROUP tests HEADERS <gtest/gtest.h>)
  if(TESSARON_UNITY)
    # Loading the test header costs a file as much as compiling most tests,
    # so tests too are compiled in batches.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL tessaron_batch ${name}_tests)")
  endif()
  target_compile_definitions(${name}_tests PRIVATE
    TESSARON_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
  # An empty value would vanish from the list and shift every key after it,
  # so only properties that have a value are passed on; and each property
  # holds one value, as the discovery flattens lists. The environment of a
  # test may hold several entries: it is set below instead.
  set(props "")
  set(environment "")
  if(TESSARON_SANITIZE)
    list(APPEND environment
      "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
  endif()
  if(ARG_OWN_DISPLAY)
    list(APPEND environment TESSARON_OWN_DISPLAY=1)
  endif()
  if(ARG_GUI)
    # The main's watchdog writes where a stuck run stands a little before
    # ctest ends it as timed out, which the test command repeats.
    list(APPEND props TIMEOUT ${TESSARON_GUI_TEST_TIMEOUT})
    list(APPEND environment TESSARON_TEST_TIMEOUT=${TESSARON_GUI_TEST_TIMEOUT})
  endif()
  set(filter "")
  if(ARG_ELSEWHERE)
    set(filter TEST_FILTER "-${ARG_ELSEWHERE}")
  endif()
  # Test names come from the suites (a name generator for parameterised
  # ones), not from the printed bytes of a parameter.
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    TEST_LIST ${name}_tests_found
    ${filter}
    PROPERTIES ${props})
  if(environment)
    # ctest reads this after the discovery has listed the tests it found.
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_tests_environment.cmake)
    file(WRITE ${script} "if(${name}_tests_found)\n"
      "  set_tests_properties(\${${name}_tests_found} PROPERTIES ENVIRONMENT [==[${environment}]==])\n"
      "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
  endif()
endfunction()
