# Files of platform/routine, listed by hand.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Routine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoutineRunner.cpp
)
