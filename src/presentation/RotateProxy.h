// RotateProxy: turns its object steadily, faster under the speed boost.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

// Template fields: {"type": "RotateProxy", "speed": [0, 90, 0]} (degrees per second about each axis).
class RotateProxy : public Behaviour {
public:
    RotateProxy() = default;
    RotateProxy(const RotateProxy& o) = default;

    void Update() override;
    void ReadFields(FieldReader& reader) override;

    Vector3 speed;
};
