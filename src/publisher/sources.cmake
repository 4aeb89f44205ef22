# Files of publisher, listed by hand.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PublisherSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdBehaviorProfileData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdBehaviorScoreService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdsHandler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PendingRevenueEvent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PendingEventCollection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PendingLtvEvent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsPump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrimaryAnalyticsMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SocialEventsMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AttributionMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AttributionDispatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SecondAttributionMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KXLtvTracker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainThreadDispatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KXCoDelegator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConsentMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tracking.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AgeSignalsMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeveloperOverlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KXSDKBundleBehaviour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KXSDKTime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KXMilestoneTracker.cpp
)
