reelstack_test(test_platform_routine
  ${CMAKE_CURRENT_LIST_DIR}/RoutineTest.cpp
)
