tessaron_bench(ExprBench LIBS tessaron_model)
