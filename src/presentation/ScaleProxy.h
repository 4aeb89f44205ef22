// ScaleProxy: pops its object in from nothing each time it is shown, and shrinks it away on Hide.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/tween/Tweens.h"

// Template fields: {"type": "ScaleProxy", "ScaleTime": 0.2, "targetScale": [1, 1, 1]}; without a
// target scale the object's own scale when it first wakes is used.
class ScaleProxy : public Behaviour {
public:
    ScaleProxy() = default;
    ScaleProxy(const ScaleProxy& o)
        : Behaviour(o), ScaleTime(o.ScaleTime), targetScale(o.targetScale), m_hasTarget(o.m_hasTarget) {}

    // Tweens the scale to 0 if the object is shown; the object stays shown.
    void Hide();

    void Awake() override;
    void OnEnable() override;
    void ReadFields(FieldReader& reader) override;

    float ScaleTime = 0.2f;
    Vector3 targetScale = Vector3::One();

private:
    bool m_hasTarget = false;
    // Only its own tween is replaced: moves others run on the same transform are left alone.
    TweenRef m_tween;
};
