reelstack_test(test_features_guide ${CMAKE_CURRENT_LIST_DIR}/GuideMgrTest.cpp)
