td_bench(bench_audio LIBS td_audio td_engine)
target_compile_definitions(bench_audio PRIVATE TD_AUDIO_DIR="${PROJECT_SOURCE_DIR}/data/audio")
