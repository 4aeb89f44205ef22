# Benches of the presentation's motion: pooled coin flights and agents steering through a theatre of seats.
reelstack_bench(bench_presentation ${CMAKE_CURRENT_LIST_DIR}/presentation/MotionBench.cpp)
# A frame of the booted game's main screen over N open floors at step 5, drawn at 750x1334 and as logic alone,
# with its heap allocations.
reelstack_bench(bench_world ${CMAKE_CURRENT_LIST_DIR}/presentation/WorldBench.cpp
                            ${CMAKE_CURRENT_LIST_DIR}/presentation/BenchGame.cpp)
target_link_libraries(bench_world PRIVATE reelstack_app reelstack_alloc_counter)
# One frame of the full theatre (every seat and the rich seats taken, bills in flight), drawn at 750x1334 and
# as logic alone, beside the full world's frame in the same run, with the heap allocations of each.
reelstack_bench(bench_theatre ${CMAKE_CURRENT_LIST_DIR}/presentation/TheatreBench.cpp
                              ${CMAKE_CURRENT_LIST_DIR}/presentation/BenchGame.cpp)
target_link_libraries(bench_theatre PRIVATE reelstack_app reelstack_alloc_counter)
