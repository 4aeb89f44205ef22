# The preference store: setters, the batched commit and the reload at start-up.
reelstack_bench(bench_prefs ${CMAKE_CURRENT_LIST_DIR}/prefs/PrefStoreBench.cpp)
