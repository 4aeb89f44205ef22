# Benches of the application frame: the message bus, the big-number text and the analytics facade.
reelstack_bench(bench_frame
  ${CMAKE_CURRENT_LIST_DIR}/frame/SendBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame/ToolMgrBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame/SDKBundleBench.cpp
)
