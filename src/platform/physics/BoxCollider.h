// BoxCollider: a box on its object, placed by the object's transform (so it turns and scales with it).
#pragma once

#include "platform/physics/Collider.h"

// Template fields: {"type": "BoxCollider", "center": [0, 0, 0], "size": [1, 1, 1], "isTrigger": false,
// "enabled": true}.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider& o) = default;

    Vector3 Center() const { return m_center; }
    void SetCenter(Vector3 c) { m_center = c; }
    Vector3 Size() const { return m_size; }
    void SetSize(Vector3 s) { m_size = s; }

    OrientedBox WorldBox() const override;
    float IntersectRay(Vector3 origin, Vector3 direction, float maxDistance) const override;
    void ReadFields(FieldReader& reader) override;

private:
    Vector3 m_center;
    Vector3 m_size = Vector3::One();
};
