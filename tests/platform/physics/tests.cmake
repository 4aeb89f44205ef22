# Tests of physics: ray casts against turned boxes and layer masks, trigger contacts.
reelstack_test(test_physics ${CMAKE_CURRENT_LIST_DIR}/PhysicsTest.cpp)
