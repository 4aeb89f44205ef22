// Graphic: the base of everything an interface canvas draws (Image, Text): colour and raycast target.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/ui/Rect.h"

class RectTransform;
class Canvas;

class Graphic : public Behaviour {
public:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    ~Graphic() override = default;

    Color GetColor() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    // Only the alpha channel (fades).
    float Alpha() const { return m_color.a; }
    void SetAlpha(float a) { m_color.a = a; }

    // Whether the event system's hit test stops at this element.
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }

    // A colour multiplier that a Button sets on its target while pressed or not interactable.
    Color StateTint() const { return m_stateTint; }
    void SetStateTint(Color c) { m_stateTint = c; }

    RectTransform* GetRectTransform() const;
    // True when the local point (in this object's space) hits the element. The whole rectangle
    // counts, transparent parts included, as on the phone.
    virtual bool RaycastLocal(Vector2 localPoint) const;

    void ReadFields(FieldReader& reader) override;

protected:
    Color m_color = Color::White();
    Color m_stateTint = Color::White();
    bool m_raycastTarget = true;
};
