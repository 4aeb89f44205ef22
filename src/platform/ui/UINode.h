// UINode: the interface components of one object, looked up once and remembered (casts are the hot paths'
// cost).
#pragma once

#include <cstdint>

class GameObject;
class RectTransform;
class Graphic;
class CanvasGroup;
class Canvas;
class RectMask2D;
class LayoutGroup;
class ContentSizeFitter;
class LayoutElement;

// The layout pass and the hit test visit every interface object each time; finding their components
// with dynamic_cast cost most of both. The answer is kept per object and worked out again when the
// object's transform or component list changes (or the object slot is reused).
struct UINode {
    RectTransform* rt = nullptr;
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    Canvas* canvas = nullptr;
    RectMask2D* mask = nullptr;
    LayoutGroup* layout = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* element = nullptr;

    // The entry lives in a table that grows as objects are first seen: take a copy to keep it across
    // another look-up.
    static const UINode& Of(const GameObject* go);
    // Forgets every remembered object (tests, engine reset).
    static void Clear();
};
