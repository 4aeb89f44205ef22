// BoxCollider: the box in world space and the ray against it.
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/engine/FieldReader.h"
#include "platform/engine/Transform.h"

// Places a local centre and size in the world as an oriented box, and clips a ray against that box
// one axis at a time. The ray test calls WorldBox afresh, so it follows the transform as it stands
// at that moment.
OrientedBox BoxCollider::WorldBox() const {
    const Transform* t = GetTransform();
    OrientedBox box;
    box.centre = t->TransformPoint(m_center);
    const Quaternion q = t->Rotation();
    box.axis[0] = q * Vector3::Right();
    box.axis[1] = q * Vector3::Up();
    box.axis[2] = q * Vector3::Forward();
    const Vector3 s = Vector3::Scale(t->LossyScale(), m_size);
    // A mirrored scale would give negative half sizes without fabs: scale -2 and size 3 give 3.
    box.half = {std::fabs(s.x) * 0.5f, std::fabs(s.y) * 0.5f, std::fabs(s.z) * 0.5f};
    return box;
}

float BoxCollider::IntersectRay(Vector3 origin, Vector3 direction, float maxDistance) const {
    // Slabs along the box's own axes; the ray's parameter is the same in every frame.
    const OrientedBox box = WorldBox();
    const Vector3 rel = origin - box.centre;
    const float half[3] = {box.half.x, box.half.y, box.half.z};
    // Starting at 0 rejects boxes behind the origin and makes a ray that begins inside return 0.
    float tMin = 0.0f;
    float tMax = maxDistance;
    for (int i = 0; i < 3; ++i) {
        const float o = Dot(rel, box.axis[i]);
        const float d = Dot(direction, box.axis[i]);
        // A ray parallel to a slab misses if it starts outside it; otherwise this axis sets no
        // limit, and the division below is avoided.
        if (std::fabs(d) < 1e-8f) {
            if (std::fabs(o) > half[i]) return -1.0f;
            continue;
        }
        float t1 = (-half[i] - o) / d;
        float t2 = (half[i] - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return -1.0f;
    }
    return tMin;
}

void BoxCollider::ReadFields(FieldReader& reader) {
    Collider::ReadFields(reader);
    reader.Read("center", m_center);
    reader.Read("size", m_size);
}
