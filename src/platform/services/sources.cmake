# Files of platform/services, listed by hand.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AgeSignalsService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConsentFormService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsEvent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrashHandler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CurlLibrary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HouseAdNetwork.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpSink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonlSink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SandboxStore.cpp
)
