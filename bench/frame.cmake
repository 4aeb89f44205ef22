# Benches of the application frame: the message bus and the big-number text.
reelstack_bench(bench_frame
  ${CMAKE_CURRENT_LIST_DIR}/frame/SendBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame/ToolMgrBench.cpp
)
