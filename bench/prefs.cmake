td_bench(bench_prefs LIBS td_prefs)
