# Files of platform/resources, listed by hand.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Resources.cpp
)
