td_bench(bench_loading LIBS td_content)
