reelstack_test(test_platform_time
  ${CMAKE_CURRENT_LIST_DIR}/TimeTest.cpp
)
