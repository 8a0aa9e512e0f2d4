tessaron_bench(DialogsBench LIBS tessaron_app)
