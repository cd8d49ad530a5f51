find_package(Bullet REQUIRED)
td_bench(bench_vehicle LIBS td_vehicle td_physics td_engine)
# The bare-Bullet baseline drives the same cars on Bullet directly.
target_include_directories(bench_vehicle SYSTEM PRIVATE ${BULLET_INCLUDE_DIRS})
target_link_libraries(bench_vehicle PRIVATE ${BULLET_LIBRARIES})
