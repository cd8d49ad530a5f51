td_bench(bench_scenery_frame LIBS td_render td_content)
