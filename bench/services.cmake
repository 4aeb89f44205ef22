# The analytics clients: the cost of a send, the HTTP sink's rate and the queue's memory.
reelstack_bench(bench_analytics ${CMAKE_CURRENT_LIST_DIR}/services/AnalyticsBench.cpp)
target_link_libraries(bench_analytics PRIVATE reelstack_test_http)
