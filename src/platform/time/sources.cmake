# Files of platform/time, listed by hand.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ProcessClock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Time.cpp
)
