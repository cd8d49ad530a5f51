td_bench(bench_dashboard LIBS td_game td_vehicle td_physics td_engine)
