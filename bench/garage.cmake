td_bench(bench_garage LIBS td_render td_content)
