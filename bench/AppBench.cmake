tessaron_bench(AppBench LIBS tessaron_app)
# The print benchmark draws the page onto a cairo PDF surface.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TESSARON_BENCH_CAIRO REQUIRED IMPORTED_TARGET cairo)
target_link_libraries(AppBench PRIVATE PkgConfig::TESSARON_BENCH_CAIRO)
