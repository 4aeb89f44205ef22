# Files of publisher, listed by hand.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SDKBundle.cpp
)
