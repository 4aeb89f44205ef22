# Tests of the publisher's services: the ad adapter, the ad-behaviour score, the settings, and the ad
# service in the booted game.
reelstack_test(test_publisher
  ${CMAKE_CURRENT_LIST_DIR}/AdsHandlerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdBehaviorScoreServiceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PublisherSettingsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsRoutingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConsentAndAgeSignalsTest.cpp
)
reelstack_test(test_publisher_game
  ${CMAKE_CURRENT_LIST_DIR}/AdServiceGameTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsKeysGameTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PublisherStartGameTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayTimeGameTest.cpp
)
target_link_libraries(test_publisher_game PRIVATE reelstack_app)
target_compile_definitions(test_publisher_game PRIVATE REELSTACK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_link_libraries(test_publisher_game PRIVATE reelstack_test_http)
