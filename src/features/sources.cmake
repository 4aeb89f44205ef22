# Files of features, listed by hand.

# The tutorial guide.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GuideMgr.cpp
)

# The shop and the store purchases.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/IAPManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NotAdsMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopItemInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopMgr.cpp
)

# The online reward chests of the day.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/RewardInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardMgr.cpp
)

# The spin wheel.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SpinInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpinMgr.cpp
)

# The gift tips of the main screen's tip column.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TipGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TipGift.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TipGiftInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TipMgr.cpp
)
