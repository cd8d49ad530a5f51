find_package(Bullet REQUIRED)
td_bench(bench_physics LIBS td_physics td_engine)
# The bare-Bullet baseline in the same run needs Bullet itself.
target_include_directories(bench_physics SYSTEM PRIVATE ${BULLET_INCLUDE_DIRS})
target_link_libraries(bench_physics PRIVATE ${BULLET_LIBRARIES})
