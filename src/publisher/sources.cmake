# Files of publisher, listed by hand.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PublisherSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdBehaviorProfileData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdBehaviorScoreService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdsHandler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdManager.cpp
)
