# Files of economy, listed by hand.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CurrencyMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EconomyHooks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FloorInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Purchase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OfflineMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResetWorldMger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActionInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActionMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RateMgr.cpp
)
