# Files of platform/anim, listed by hand.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AnimClip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Animator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraBrain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathCreator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrailRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VertexPath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VirtualCamera.cpp
)
