# Tests of the presentation: the pools and motion helpers.
reelstack_test(test_presentation_motion
  ${CMAKE_CURRENT_LIST_DIR}/BezierTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MotionProxyTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MotionTemplateTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PoolTest.cpp
)
reelstack_test(test_presentation_scenery
  ${CMAKE_CURRENT_LIST_DIR}/SceneryMoves.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneryStart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScenerySteps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneryWorld.cpp
)
reelstack_test(test_presentation_world
  ${CMAKE_CURRENT_LIST_DIR}/CameraMgrTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldViewLookTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldViewTest.cpp
)
reelstack_test(test_presentation_theatre
  ${CMAKE_CURRENT_LIST_DIR}/TheatreTest.cpp
)
reelstack_test(test_presentation_shipped_theatre ${CMAKE_CURRENT_LIST_DIR}/ShippedTheatreTest.cpp)
