// ScrollRect: a list that the finger drags inside a viewport, clamped to its ends, gliding on release.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjPtr.h"
#include "platform/ui/Rect.h"

class RectTransform;

// The content is a child of the viewport (the scroll rect's own rectangle unless one is given) and
// moves by its anchored position. Clamped stops the content at its ends; Elastic lets it overshoot
// and springs back; Unrestricted never stops it. Gliding after release and the spring run on
// unscaled time, so lists scroll even while the game is paused.
class ScrollRect : public Behaviour {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() = default;
    ScrollRect(const ScrollRect& o);

    RectTransform* Content() const { return m_content.Get(); }
    void SetContent(RectTransform* rt) { m_content = rt; }
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* rt) { m_viewport = rt; }
    bool Horizontal() const { return m_horizontal; }
    void SetHorizontal(bool on) { m_horizontal = on; }
    bool Vertical() const { return m_vertical; }
    void SetVertical(bool on) { m_vertical = on; }
    MovementType GetMovementType() const { return m_movementType; }
    void SetMovementType(MovementType m) { m_movementType = m; }
    bool Inertia() const { return m_inertia; }
    void SetInertia(bool on) { m_inertia = on; }
    // The share of the speed left after one second of gliding.
    float DecelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float r) { m_decelerationRate = r; }
    float Elasticity() const { return m_elasticity; }
    float ScrollSensitivity() const { return m_scrollSensitivity; }
    void SetScrollSensitivity(float s) { m_scrollSensitivity = s; }

    Vector2 Velocity() const { return m_velocity; }
    void SetVelocity(Vector2 v) { m_velocity = v; }
    void StopMovement() { m_velocity = Vector2::Zero(); }
    bool Dragging() const { return m_dragging; }

    // 0 at the bottom (left) end, 1 at the top (right) end; content no larger than the viewport reads 0.
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float v);
    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float v);

    // What the event system calls, with screen positions in pixels.
    void OnBeginDrag(Vector2 screen);
    void OnDrag(Vector2 screen);
    void OnEndDrag(Vector2 screen);
    // A wheel turn over the list; positive y scrolls towards the top.
    void OnScroll(Vector2 delta);

    void LateUpdate() override;
    void OnDisable() override;
    void ReadFields(FieldReader& reader) override;
    void RemapReferences(const CloneMap& map) override;

    // The content's bounds in the viewport's space, grown to the viewport where it is smaller
    // (around the content's pivot), and the viewport's own rectangle.
    void Bounds(Rect& view, Rect& content) const;
    // How far the content must move so that, moved by delta first, it stays within the viewport.
    Vector2 CalculateOffset(Vector2 delta) const;

private:
    void SetContentAnchoredPosition(Vector2 position);
    bool ScreenToViewport(Vector2 screen, Vector2& local) const;
    float RubberDelta(float overStretching, float viewSize) const;
    void SetNormalized(int axis, float value);
    float Normalized(int axis);

    ObjPtr<RectTransform> m_content;
    ObjPtr<RectTransform> m_viewport;
    bool m_horizontal = false;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Clamped;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    float m_elasticity = 0.1f;
    float m_scrollSensitivity = 30.0f;

    Vector2 m_velocity;
    bool m_dragging = false;
    Vector2 m_pointerStartLocal;
    Vector2 m_contentStartPosition;
    Vector2 m_prevPosition;
    bool m_hasPrev = false;
};
