reelstack_test(test_features_guide ${CMAKE_CURRENT_LIST_DIR}/GuideMgrTest.cpp ${CMAKE_CURRENT_LIST_DIR}/TipMgrTest.cpp)
reelstack_test(test_features_store ${CMAKE_CURRENT_LIST_DIR}/StoreTest.cpp ${CMAKE_CURRENT_LIST_DIR}/NotAdsTest.cpp)
reelstack_test(test_features_chests ${CMAKE_CURRENT_LIST_DIR}/RewardMgrTest.cpp)
reelstack_test(test_features_spin ${CMAKE_CURRENT_LIST_DIR}/SpinMgrTest.cpp)
