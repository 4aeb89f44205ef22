# Files of ui, listed by hand.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SettingsMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LangProxy.cpp
)
