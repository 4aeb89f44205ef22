// ScrollRect: dragging, clamping, the elastic spring and inertia of a scrolled list.
#include "platform/ui/ScrollRect.h"

#include <array>
#include <cmath>

#include "platform/engine/CloneMap.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIGeometry.h"

namespace {
// Keeps a content rectangle within a viewport by measuring both in the viewport's local space,
// turning a gap at an end into a correction, and writing the result to the content's anchored
// position. A drag remembers where the pointer and content began, and later moves are worked out
// from that start. The late update samples velocity while the finger is down, then uses it to
// glide, or springs overshoot back once the finger is up. The normalized positions use the same
// measurements, so they agree with what dragging allows.
float Axis(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void SetAxis(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}
} // namespace

// Only settings and references are copied. Velocity, drag state and the previous position keep
// their defaults, so a copy starts at rest even when its source is moving.
ScrollRect::ScrollRect(const ScrollRect& o)
    : Behaviour(o), m_content(o.m_content), m_viewport(o.m_viewport), m_horizontal(o.m_horizontal),
      m_vertical(o.m_vertical), m_movementType(o.m_movementType), m_inertia(o.m_inertia),
      m_decelerationRate(o.m_decelerationRate), m_elasticity(o.m_elasticity),
      m_scrollSensitivity(o.m_scrollSensitivity) {}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = m_viewport.Get()) return v;
    // The cast gives null when this object has no interface rectangle, so callers check the
    // result.
    return dynamic_cast<RectTransform*>(GetTransform());
}

void ScrollRect::Bounds(Rect& view, Rect& content) const {
    RectTransform* viewport = Viewport();
    RectTransform* c = m_content.Get();
    view = viewport != nullptr ? viewport->GetRect() : Rect{};
    // With nothing to measure, content equals view, so a zero delta needs no correction and the
    // normalized position reads 0.
    if (viewport == nullptr || c == nullptr) {
        content = view;
        return;
    }
    // Going through world corners takes in any scale or rotation between the two objects; turned
    // content is measured by its upright enclosing box.
    std::array<Vector3, 4> corners{};
    c->GetWorldCorners(corners);
    Matrix4x4 toView = viewport->WorldToLocalMatrix();
    Vector2 mn{1e30f, 1e30f};
    Vector2 mx{-1e30f, -1e30f};
    for (const Vector3& w : corners) {
        Vector3 p = toView.MultiplyPoint3x4(w);
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    // Content smaller than the view behaves as if it were as large, grown around its pivot.
    Vector2 size = mx - mn;
    Vector2 centre = (mn + mx) * 0.5f;
    Vector2 pivot = c->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // Example: a view from 0 to 100 and content from 40 to 100 with pivot 1 give an excess of
        // 40. The centre goes from 70 to 50 and the size to 100, so the top edge stays put and the
        // growth goes downwards.
        float excess = Axis(view.Size(), axis) - Axis(size, axis);
        if (excess > 0.0f) {
            SetAxis(centre, axis, Axis(centre, axis) - excess * (Axis(pivot, axis) - 0.5f));
            SetAxis(size, axis, Axis(view.Size(), axis));
        }
    }
    content = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (m_movementType == MovementType::Unrestricted) return offset;
    Rect view;
    Rect content;
    Bounds(view, content);
    for (int axis = 0; axis < 2; ++axis) {
        // A locked axis gets no correction, even when its content lies outside the view.
        if (!(axis == 0 ? m_horizontal : m_vertical)) continue;
        float mn = Axis(content.Min(), axis) + Axis(delta, axis);
        float mx = Axis(content.Max(), axis) + Axis(delta, axis);
        // A negative minOffset means a gap at the low end, a positive maxOffset one at the high
        // end. With a view of 0 to 100 and content of -100 to 100, a delta of 120 puts the low
        // edge at 20, so the correction is -20. The 0.001 margin keeps rounding from counting as a
        // gap.
        float maxOffset = Axis(view.Max(), axis) - mx;
        float minOffset = Axis(view.Min(), axis) - mn;
        if (minOffset < -0.001f)
            SetAxis(offset, axis, minOffset);
        else if (maxOffset > 0.001f)
            SetAxis(offset, axis, maxOffset);
    }
    return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) const {
    if (viewSize <= 0.0f) return 0.0f;
    // Resistance grows with the stretch and the result never reaches viewSize: a stretch of 100 in
    // a view of 100 gives (1 - 1/1.55) * 100, about 35.5. The sign of the stretch is kept.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = m_content.Get();
    if (c == nullptr) return;
    Vector2 current = c->AnchoredPosition();
    // Locked axes take the current value back, so drags, wheel turns and glides can pass both axes
    // without checking.
    if (!m_horizontal) position.x = current.x;
    if (!m_vertical) position.y = current.y;
    if (position != current) c->SetAnchoredPosition(position);
}

bool ScrollRect::ScreenToViewport(Vector2 screen, Vector2& local) const {
    RectTransform* viewport = Viewport();
    return viewport != nullptr && UIGeometry::ScreenToLocal(viewport, screen, local);
}

void ScrollRect::OnBeginDrag(Vector2 screen) {
    RectTransform* c = m_content.Get();
    if (c == nullptr || !ScreenToViewport(screen, m_pointerStartLocal)) return;
    m_contentStartPosition = c->AnchoredPosition();
    // Touching a gliding list stops it.
    m_velocity = Vector2::Zero();
    m_dragging = true;
}

void ScrollRect::OnDrag(Vector2 screen) {
    RectTransform* c = m_content.Get();
    Vector2 local;
    if (!m_dragging || c == nullptr || !ScreenToViewport(screen, local)) return;
    // Measured from the start of the drag, not added up per event, so neither rounding nor earlier
    // clamping builds up between finger and content.
    Vector2 position = m_contentStartPosition + (local - m_pointerStartLocal);
    // Bounds sees the content where it is now, so the delta must be relative to the current
    // position, not to the start of the drag.
    Vector2 offset = CalculateOffset(position - c->AnchoredPosition());
    position += offset;
    if (m_movementType == MovementType::Elastic) {
        Rect view;
        Rect content;
        Bounds(view, content);
        // The correction has already put the content at its end; this lets part of the overshoot
        // back in. An offset of -100 in a view of 100 leaves the content about 35.5 past the end.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(Vector2 /*screen*/) {
    // Velocity stays as LateUpdate last sampled it, and that becomes the glide.
    m_dragging = false;
}

void ScrollRect::OnScroll(Vector2 delta) {
    RectTransform* c = m_content.Get();
    if (c == nullptr) return;
    // Wheel up shows what is above: the content moves down.
    delta.y = -delta.y;
    // A list with one free axis follows the stronger wheel direction, so a sideways wheel also
    // moves a vertical list. The swap comes after the flip of y, so wheel up moves a horizontal
    // list's content left.
    if (m_vertical && !m_horizontal && std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    if (m_horizontal && !m_vertical && std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    Vector2 position = c->AnchoredPosition() + delta * m_scrollSensitivity;
    // Elastic content may overshoot here; LateUpdate springs it back.
    if (m_movementType == MovementType::Clamped)
        position += CalculateOffset(position - c->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = m_content.Get();
    if (c == nullptr) return;
    float dt = Time::UnscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::Zero());
    // A positive dt is required because the spring divides by it.
    if (!m_dragging && dt > 0.0f && (offset != Vector2::Zero() || m_velocity != Vector2::Zero())) {
        Vector2 position = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float v = Axis(m_velocity, axis);
            if (m_movementType == MovementType::Elastic && Axis(offset, axis) != 0.0f) {
                // Spring back: most of the overshoot is gone after `elasticity` seconds.
                float k = 1.0f - std::exp(-dt / std::max(m_elasticity, 0.001f) * 3.0f);
                // With elasticity 0.1 and a frame of 1/60 s, k is 1 - e^-0.5, about 0.39, so an
                // overshoot of 40 shrinks by about 15.7. The exponential makes the result
                // independent of frame rate.
                float step = Axis(offset, axis) * k;
                SetAxis(position, axis, Axis(position, axis) + step);
                // The spring's own speed replaces the glide, and the last half unit clears it so
                // the content doesn't coast on after settling.
                SetAxis(m_velocity, axis, step / dt);
                if (std::fabs(Axis(offset, axis)) < 0.5f) SetAxis(m_velocity, axis, 0.0f);
            } else if (m_inertia) {
                // The power of dt makes the decay the same at any frame rate: at 0.135, a speed of
                // 1000 is 135 after one second. Decay alone would hardly end, so speeds below 1
                // become zero.
                v *= std::pow(m_decelerationRate, dt);
                if (std::fabs(v) < 1.0f) v = 0.0f;
                SetAxis(m_velocity, axis, v);
                SetAxis(position, axis, Axis(position, axis) + v * dt);
            } else {
                SetAxis(m_velocity, axis, 0.0f);
            }
        }
        if (m_movementType == MovementType::Clamped) {
            Vector2 clamp = CalculateOffset(position - c->AnchoredPosition());
            position += clamp;
            // Only the axis that hit its end stops; the other glides on.
            if (clamp.x != 0.0f) m_velocity.x = 0.0f;
            if (clamp.y != 0.0f) m_velocity.y = 0.0f;
        }
        SetContentAnchoredPosition(position);
    }
    Vector2 current = c->AnchoredPosition();
    if (m_dragging && m_inertia && dt > 0.0f && m_hasPrev) {
        Vector2 newVelocity = (current - m_prevPosition) / dt;
        // Blending smooths uneven frames: at 1/60 s the velocity goes a sixth of the way to the
        // new sample. Holding the finger still before release therefore fades the glide out.
        m_velocity = Lerp(m_velocity, newVelocity, dt * 10.0f);
    }
    // Recorded on frames without a drag too, so the first sample of a drag spans just one frame.
    m_prevPosition = current;
    m_hasPrev = true;
}

void ScrollRect::OnDisable() {
    m_dragging = false;
    m_velocity = Vector2::Zero();
    // Without this, the first sample after enabling could count a move made while disabled as
    // speed.
    m_hasPrev = false;
}

float ScrollRect::Normalized(int axis) {
    Rect view;
    Rect content;
    Bounds(view, content);
    float contentSize = Axis(content.Size(), axis);
    float viewSize = Axis(view.Size(), axis);
    // Equal sizes would divide by zero below, so the answer is 1 if the content sits lower than
    // the view and 0 otherwise.
    if (contentSize <= viewSize) return Axis(view.Min(), axis) > Axis(content.Min(), axis) ? 1.0f : 0.0f;
    return (Axis(view.Min(), axis) - Axis(content.Min(), axis)) / (contentSize - viewSize);
}

void ScrollRect::SetNormalized(int axis, float value) {
    RectTransform* c = m_content.Get();
    if (c == nullptr) return;
    Rect view;
    Rect content;
    Bounds(view, content);
    float hidden = Axis(content.Size(), axis) - Axis(view.Size(), axis);
    // With a view starting at 0 and 200 hidden, a value of 0.25 puts the content's low edge at
    // -50. The value is not clamped.
    float targetMin = Axis(view.Min(), axis) - value * hidden;
    Vector2 position = c->AnchoredPosition();
    SetAxis(position, axis, Axis(position, axis) + targetMin - Axis(content.Min(), axis));
    // Written directly, not through SetContentAnchoredPosition, so it works on a locked axis too.
    if (position != c->AnchoredPosition()) c->SetAnchoredPosition(position);
    m_velocity = Vector2::Zero();
}

float ScrollRect::VerticalNormalizedPosition() {
    return Normalized(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalized(1, v);
}
float ScrollRect::HorizontalNormalizedPosition() {
    return Normalized(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalized(0, v);
}

void ScrollRect::ReadFields(FieldReader& reader) {
    Behaviour::ReadFields(reader);
    reader.ReadRef("content", m_content);
    reader.ReadRef("viewport", m_viewport);
    reader.Read("horizontal", m_horizontal);
    reader.Read("vertical", m_vertical);
    reader.ReadEnum("movementType", m_movementType,
                    {{"Unrestricted", MovementType::Unrestricted},
                     {"Elastic", MovementType::Elastic},
                     {"Clamped", MovementType::Clamped}});
    reader.Read("inertia", m_inertia);
    reader.Read("decelerationRate", m_decelerationRate);
    reader.Read("elasticity", m_elasticity);
    reader.Read("scrollSensitivity", m_scrollSensitivity);
}

// The copy constructor takes the source's references as they are; this step passes them through
// the clone's map.
void ScrollRect::RemapReferences(const CloneMap& map) {
    Behaviour::RemapReferences(map);
    map.Remap(m_content);
    map.Remap(m_viewport);
}
