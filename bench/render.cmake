td_bench(bench_render LIBS td_render td_content)
