# Files of platform/engine, listed by hand.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Math.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Component.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Behaviour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Transform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Engine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StopSignals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Instantiate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Layers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComponentRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FieldReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectTemplate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TemplateLibrary.cpp
)
