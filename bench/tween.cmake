td_bench(bench_tween LIBS td_tween td_ui td_engine)
