# Tests of the window manager and the shared windows.
reelstack_test(ui_window_tests
  ${CMAKE_CURRENT_LIST_DIR}/WindowMgrTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadingWindowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowLookTest.cpp
)
