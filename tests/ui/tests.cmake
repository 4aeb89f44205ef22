# Tests of the window manager and the shared windows.
reelstack_test(ui_window_tests
  ${CMAKE_CURRENT_LIST_DIR}/WindowMgrTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadingWindowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowLookTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EveryWindowTest.cpp
)
# The shipped windows need every component type the game registers.
target_link_libraries(ui_window_tests PRIVATE reelstack_app)
