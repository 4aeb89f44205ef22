# Files of ui, listed by hand.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SettingsMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadingWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIRootTwoD.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIWindows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowMgr.cpp
)

# The main screen and the windows around it: top bar, main window, new world, actions, settings, language.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ScreenHooks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenPool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TopDataWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CoinCountProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FxCoinProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimePanelProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NewSceneWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActionWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActionItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LanguageWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LangBtnView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OnlineRewardWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OnlineRewarditem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlyRewardWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlyRewardProxy.cpp
)

# The economy's own windows: floor prestige, rating, offline earnings, game clear.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ResetFloorWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RateWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpinView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpinWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OfflineWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameClearWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EconomyWindows.cpp
)

# The house-ad network's adverts, drawn by the game.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/HouseAdDisplay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HouseAdWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HouseAdBannerWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreConfirmWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConsentWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConsentDisplay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GroupItemView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IAPView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimeWarpView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopGroupView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IAPPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimeWarpGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NoAdsView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NotAdsPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NotAdsWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IAPWaitWindow.cpp
)

# The tip column of the main screen and the gift windows behind its buttons.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TipBtnView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TipPanelProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TipGiftWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GoldItemWindow.cpp
)
