td_bench(bench_menu LIBS td_content)
