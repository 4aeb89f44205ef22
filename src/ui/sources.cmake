# Files of ui, listed by hand.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SettingsMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LangProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadingWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIRootTwoD.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIWindows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowMgr.cpp
)
