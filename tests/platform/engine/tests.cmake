reelstack_test(test_platform_engine
  ${CMAKE_CURRENT_LIST_DIR}/MathTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameObjectTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TemplateTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EngineTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HierarchyStressTest.cpp
)
