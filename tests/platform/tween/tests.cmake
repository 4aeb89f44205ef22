reelstack_test(test_platform_tween
  ${CMAKE_CURRENT_LIST_DIR}/TweenTest.cpp
)
