# Tests of the window manager and the shared windows.
reelstack_test(ui_window_tests
  ${CMAKE_CURRENT_LIST_DIR}/WindowMgrTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadingWindowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowLookTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EveryWindowTest.cpp
)
# The shipped windows need every component type the game registers.
target_link_libraries(ui_window_tests PRIVATE reelstack_app)

# The main screen and the windows around it, from their shipped templates.
reelstack_test(test_ui_screens
  ${CMAKE_CURRENT_LIST_DIR}/ScreensMainTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreensUnlockTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreensSettingsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreensLookTest.cpp
)

# The loading screen, notices and pop-ups drawn over the main screen in several languages.
reelstack_test(test_ui_looks ${CMAKE_CURRENT_LIST_DIR}/WindowLooksTest.cpp)

# The shop, bought from in the booted game.
reelstack_test(test_ui_shop ${CMAKE_CURRENT_LIST_DIR}/ShopWindowTest.cpp)
