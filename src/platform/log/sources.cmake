# Files of platform/log, listed by hand.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Log.cpp
)
