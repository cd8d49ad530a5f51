td_bench(bench_game LIBS td_game td_vehicle td_physics td_engine)
