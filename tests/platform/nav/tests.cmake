# Tests of navigation: agents walking round obstacles, stopping and being stopped.
reelstack_test(test_nav ${CMAKE_CURRENT_LIST_DIR}/NavMeshAgentTest.cpp)
