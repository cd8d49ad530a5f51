td_bench(bench_push LIBS td_framework)
