# Benches of the presentation's motion: pooled coin flights and agents steering through a theatre of seats.
reelstack_bench(bench_presentation ${CMAKE_CURRENT_LIST_DIR}/presentation/MotionBench.cpp)
