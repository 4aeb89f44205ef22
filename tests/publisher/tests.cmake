# Tests of the publisher's services: the ad adapter, the ad-behaviour score and the settings.
reelstack_test(test_publisher
  ${CMAKE_CURRENT_LIST_DIR}/AdsHandlerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdBehaviorScoreServiceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PublisherSettingsTest.cpp
)
