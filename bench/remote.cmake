td_bench(bench_remote LIBS td_framework)
target_compile_definitions(bench_remote PRIVATE TD_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
