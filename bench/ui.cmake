td_bench(bench_ui LIBS td_render td_content)
