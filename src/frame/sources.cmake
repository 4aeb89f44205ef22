# Files of frame, listed by hand.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrashCallBack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameStateMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Launch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalSave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MsgArg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SDKBundle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SingletonBehaviour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SingletonRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimeMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToolMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Util.cpp
)
