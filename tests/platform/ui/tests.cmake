# Tests of the interface components: rectangles, layouts, the hit test and the gestures, input.
reelstack_test(platform_ui_tests
  ${CMAKE_CURRENT_LIST_DIR}/RectTransformTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventSystemTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CanvasCoverTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputTest.cpp
)
