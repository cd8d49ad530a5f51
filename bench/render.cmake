td_bench(bench_render LIBS td_render td_content)
td_bench(bench_render_quality LIBS td_render td_content)
