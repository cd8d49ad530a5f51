td_bench(bench_models LIBS td_content)
