# Files of presentation, listed by hand.
# Pools and motion helpers.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LangProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Bezier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BezierMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BezierProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DisProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DoorProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FXProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FillAmountProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InstantiateMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MotionComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectPool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RotateProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScaleProxy.cpp
)

# World presentation: camera, world and floor views, world-space buttons.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BaseView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraRig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FloorView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnlockUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpgradeUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldViewComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldViewHooks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldViewMgr.cpp
)

# The movie theatre: its manager, seats, rich seats and earn popups.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BaseSeatView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FxEarnProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MovieMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RichSeatView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SeatView.cpp
)

# Floor scenery: the sets of each floor type, the bottom level, the director and the sets' markers.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/scenery/AnimationEvent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenery/AroundTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenery/BaseUpgrade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenery/BoatView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenery/DirectorProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenery/FXView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenery/FanView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenery/MoveAroundView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenery/MoveRightView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenery/MoveTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenery/MoveUpView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenery/SceneryComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenery/SceneryLevel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenery/SceneryMarkers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenery/SceneryMotion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenery/ShowView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenery/StartView.cpp
)
