reelstack_test(test_platform_base
  ${CMAKE_CURRENT_LIST_DIR}/LogTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../resources/ResourcesTest.cpp
)
