# Files of platform/prefs, listed by hand.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PrefJournal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrefStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveFolderLock.cpp
)
