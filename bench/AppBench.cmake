tessaron_bench(AppBench LIBS tessaron_app)
