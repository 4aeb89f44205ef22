# Files of platform/physics, listed by hand.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoxCollider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Collider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Physics.cpp
)
