# The engine core: one frame over many behaviours, template and tree copies, tweens.
reelstack_bench(bench_engine ${CMAKE_CURRENT_LIST_DIR}/engine/EngineBench.cpp)
