# Files of data, listed by hand.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CellParse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParsedTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/D2TableMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalAssetMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefDataMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefShop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefFloor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefProduct.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefWorld.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefSpin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefUnits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefSeat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefAction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefTipGift.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefLanguage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefRewardBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefRewardTime.cpp
)
