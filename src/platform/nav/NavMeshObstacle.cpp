// NavMeshObstacle: the footprint on the floor and the rectangle tests the agents plan with.
#include "platform/nav/NavMeshObstacle.h"

#include <cmath>

#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

// Describes each obstacle as a turned rectangle on the floor, with a centre, two perpendicular
// axes and half sizes, and tests points and segments in that rectangle's own frame. Obstacles
// enter a shared list on construction and leave it on destruction; Counts tells whether one
// matters at the moment, and Footprint is worked out afresh from the transform on each call.
bool FloorRect::Contains(Vector2 p, float margin) const {
    const Vector2 d = p - centre;
    return std::fabs(Dot(d, u)) < half.x - margin && std::fabs(Dot(d, v)) < half.y - margin;
}

bool FloorRect::Blocks(Vector2 a, Vector2 b) const {
    // Clip the segment against the slightly shrunk rectangle in its own frame (Liang-Barsky).
    constexpr float kSlack = 1e-3f;
    const Vector2 da = a - centre;
    const Vector2 db = b - centre;
    const float p0[2] = {Dot(da, u), Dot(da, v)};
    const float p1[2] = {Dot(db, u), Dot(db, v)};
    const float h[2] = {half.x - kSlack, half.y - kSlack};
    if (h[0] <= 0.0f || h[1] <= 0.0f) return false;
    float t0 = 0.0f;
    float t1 = 1.0f;
    for (int k = 0; k < 2; ++k) {
        const float d = p1[k] - p0[k];
        // Parallel to this pair of sides: the segment either misses the slab entirely or is not
        // limited by it.
        if (std::fabs(d) < 1e-9f) {
            if (std::fabs(p0[k]) >= h[k]) return false;
            continue;
        }
        // The fractions of the segment where it crosses the two sides. From -3 to 3 against a half
        // size of about 1, they are near 1/3 and 2/3.
        float e0 = (-h[k] - p0[k]) / d;
        float e1 = (h[k] - p0[k]) / d;
        if (e0 > e1) std::swap(e0, e1);
        t0 = std::max(t0, e0);
        t1 = std::min(t1, e1);
        // An empty or single-point overlap does not block, so a segment may touch a corner.
        if (t0 >= t1) return false;
    }
    return true;
}

void FloorRect::Corners(Vector2 out[4], float push) const {
    const float hx = half.x + push;
    const float hy = half.y + push;
    out[0] = centre + u * hx + v * hy;
    out[1] = centre - u * hx + v * hy;
    out[2] = centre - u * hx - v * hy;
    out[3] = centre + u * hx - v * hy;
}

NavMeshObstacle::NavMeshObstacle() {
    Track();
}

NavMeshObstacle::NavMeshObstacle(const NavMeshObstacle& o)
    : Component(o), m_enabled(o.m_enabled), m_center(o.m_center), m_size(o.m_size) {
    Track();
}

void NavMeshObstacle::Track() {
    m_index = s_all.size();
    s_all.push_back(this);
}

NavMeshObstacle::~NavMeshObstacle() {
    NavMeshObstacle* last = s_all.back();
    // The last entry fills the gap and takes over its index, which avoids a search but changes the
    // list's order. If this object is the last one, it just replaces itself.
    s_all[m_index] = last;
    last->m_index = m_index;
    s_all.pop_back();
}

bool NavMeshObstacle::Counts() const {
    const GameObject* go = GetGameObject();
    return m_enabled && go != nullptr && go->ActiveInHierarchy();
}

FloorRect NavMeshObstacle::Footprint() const {
    const Transform* t = GetTransform();
    FloorRect r;
    const Vector3 c = t->TransformPoint(m_center);
    r.centre = {c.x, c.z};
    const Vector3 right = t->Rotation() * Vector3::Right();
    Vector2 u{right.x, right.z};
    // When the right axis points straight up or down it has no direction on the floor, so world x
    // stands in before normalising.
    if (u.SqrMagnitude() < 1e-8f) u = {1.0f, 0.0f};
    u = u.Normalized();
    r.u = u;
    r.v = {-u.y, u.x};
    const Vector3 s = Vector3::Scale(t->LossyScale(), m_size);
    // A mirrored scale gives a negative product, hence fabs: size 2 at scale -1.5 gives a half
    // size of 1.5.
    r.half = {std::fabs(s.x) * 0.5f, std::fabs(s.z) * 0.5f};
    return r;
}

void NavMeshObstacle::ReadFields(FieldReader& reader) {
    Component::ReadFields(reader);
    reader.Read("center", m_center);
    reader.Read("size", m_size);
    reader.Read("enabled", m_enabled);
}
