# Files of platform/ui, listed by hand.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CanvasRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CanvasGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContentSizeFitter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Graphic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridLayoutGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HorizontalOrVerticalLayoutGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RectTransform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScrollRect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIGeometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UINode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UITweens.cpp
)
