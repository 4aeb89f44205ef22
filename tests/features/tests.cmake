# Tests of the features: the ads facade, and the analytics facade the features report through.
reelstack_test(features_tests
  ${CMAKE_CURRENT_LIST_DIR}/FacadesTest.cpp
)
reelstack_test(test_features_guide ${CMAKE_CURRENT_LIST_DIR}/GuideMgrTest.cpp)
