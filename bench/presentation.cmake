# Benches of the presentation's motion: pooled coin flights and agents steering through a theatre of seats.
reelstack_bench(bench_presentation ${CMAKE_CURRENT_LIST_DIR}/presentation/MotionBench.cpp)
# One frame of a fully built world: every floor at step 5, the camera gliding; drawn at 750x1334, and logic alone.
reelstack_bench(bench_world ${CMAKE_CURRENT_LIST_DIR}/presentation/WorldBench.cpp)
