tessaron_bench(ViewBench LIBS tessaron_diagram)
