td_bench(bench_levels LIBS td_render td_content)
