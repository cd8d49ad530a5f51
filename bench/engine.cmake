td_bench(bench_engine LIBS td_engine)
