# Table loading: all twelve tables from the shipped assets, the parse alone, and the text lookup.
reelstack_bench(bench_data ${CMAKE_CURRENT_LIST_DIR}/data/TablesBench.cpp)
target_compile_definitions(bench_data PRIVATE REELSTACK_FIXTURE_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
