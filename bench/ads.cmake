td_bench(bench_ads LIBS td_framework)
