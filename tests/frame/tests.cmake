# Tests of the application frame: singletons, the message bus, the shared tools, start-up.
reelstack_test(frame_tests
  ${CMAKE_CURRENT_LIST_DIR}/LaunchTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SingletonTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SingletonBehaviourTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SendTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToolMgrTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UtilTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UtilSceneTest.cpp
)
# Its own program: it replaces operator new to count allocations.
reelstack_test(frame_alloc_tests
  ${CMAKE_CURRENT_LIST_DIR}/SendAllocationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalSaveAllocationTest.cpp
)
target_link_libraries(frame_alloc_tests PRIVATE reelstack_alloc_counter)
# The ads facade, and the analytics facade the economy and the features report through.
reelstack_test(frame_facades_tests
  ${CMAKE_CURRENT_LIST_DIR}/FacadesTest.cpp
)
