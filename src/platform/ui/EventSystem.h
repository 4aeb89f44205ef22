// EventSystem: finds the interface element under a screen point and sends it presses, clicks and drags.
#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjPtr.h"

class Canvas;
class GameObject;
class Graphic;
class Button;
class ScrollRect;
class Transform;

struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    Canvas* canvas = nullptr;
    // Where the point lies in the graphic's local space.
    Vector2 localPoint;
};

// The hit test walks the canvases from the front (screen space over world space, higher sorting
// order first) and each tree from the last sibling to the first, children before their parent:
// the first enabled raycast-target graphic whose rectangle holds the point wins. Inactive objects,
// subtrees under a CanvasGroup that does not block raycasts, and points outside a RectMask2D are
// skipped. A press goes to the nearest Button above the hit element; moving more than the drag
// threshold hands the gesture to the nearest ScrollRect above it and cancels the click; a release
// clicks the pressed button only when the release lands on that same button.
class EventSystem : public Behaviour {
public:
    EventSystem() = default;
    EventSystem(const EventSystem& o) : Behaviour(o), m_dragThreshold(o.m_dragThreshold) {}
    ~EventSystem() override;

    // The one that answers IsPointerOverUI; the last enabled one.
    static EventSystem* Current() { return s_current; }

    // Every hit, front first; `out` is cleared first.
    void RaycastAll(Vector2 screen, std::vector<RaycastResult>& out);
    // The front hit (graphic null when nothing is under the point).
    RaycastResult Raycast(Vector2 screen);
    // False when there is no event system at all.
    static bool IsPointerOverUI(Vector2 screen);
    // At the primary pointer.
    static bool IsPointerOverUI();

    // Pixels the pointer may wander before a press becomes a drag.
    float DragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float px) { m_dragThreshold = px; }

    // The gesture, fed by Update from Input; tests may call these directly.
    void PointerPress(Vector2 screen);
    void PointerMove(Vector2 screen);
    void PointerRelease(Vector2 screen);
    void Scroll(Vector2 screen, Vector2 delta);

    GameObject* PressedObject() const { return m_pressObject.Get(); }
    bool Dragging() const { return m_dragging; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Returns true when the walk should stop (a hit was found and only the front one is wanted).
    bool Walk(Transform* t, Canvas* drawing, Vector3 origin, Vector3 direction, bool all,
              std::vector<RaycastResult>& out);
    void UpdateHover(Vector2 screen);
    void CancelPress();

    float m_dragThreshold = 10.0f;
    ObjPtr<GameObject> m_pressObject;
    ObjPtr<Button> m_pressButton;
    ObjPtr<ScrollRect> m_dragTarget;
    ObjPtr<GameObject> m_hoverObject;
    Vector2 m_pressPosition;
    bool m_pressing = false;
    bool m_dragging = false;
    Vector2 m_lastPointer{-1.0f, -1.0f};
    // Reused so a frame's hit tests allocate nothing.
    std::vector<Canvas*> m_canvases;
    std::vector<RaycastResult> m_results;

    static inline EventSystem* s_current = nullptr;
    static inline std::vector<EventSystem*> s_enabled;
};
