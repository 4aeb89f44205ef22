// Registers the interface component types with the template loader under their template names.
#pragma once

// Call once at start-up (and in tests) before loading interface templates: RectTransform, Canvas,
// CanvasGroup, Image, Text, Button, ScrollRect, RectMask2D, GridLayoutGroup, VerticalLayoutGroup,
// HorizontalLayoutGroup, ContentSizeFitter, LayoutElement, EventSystem, PointerEvents.
void RegisterUIComponents();
