# Files of platform/nav, listed by hand.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/NavComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavMeshAgent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavMeshObstacle.cpp
)
