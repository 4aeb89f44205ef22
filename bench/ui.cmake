# Benches of the interface: the hit test, the per-frame layout pass and a click through the event system.
reelstack_bench(bench_ui ${CMAKE_CURRENT_LIST_DIR}/ui/UiBench.cpp)
