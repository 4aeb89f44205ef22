# Files of platform/text, listed by hand.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Utf8.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThaiBreaker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextLanguage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontLibrary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextRenderer.cpp
)
