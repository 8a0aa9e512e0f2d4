tessaron_bench(ReverseCppBench LIBS tessaron_reverse)
target_compile_definitions(ReverseCppBench PRIVATE TESSARON_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
