# Files of features, listed by hand.

# The tutorial guide.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GuideMgr.cpp
)
