# Files of features, listed by hand.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdManager.cpp
)

# The tutorial guide.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GuideMgr.cpp
)
