// Collider: joining and leaving the physics world, and the box overlap test.
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Physics.h"

// Tests two oriented boxes for overlap and keeps the shared list of joined colliders. Awake adds a
// collider to the list; OnDestroy, or the destructor if the collider is still joined, takes it
// out, and Physics is told of both. m_joined makes a repeated Join or Leave do nothing, and
// m_index holds the collider's slot in s_all so that removal needs no search.
bool OrientedBox::Overlaps(const OrientedBox& o) const {
    // Separating axes: the three faces of each box and the nine edge crossings.
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Dot(axis[i], o.axis[j]);
            // Nearly parallel edges have a cross product close to zero, where rounding could
            // report a false gap; the small addition prevents that.
            absR[i][j] = std::fabs(r[i][j]) + 1e-6f;
        }
    const Vector3 d = o.centre - centre;
    const float t[3] = {Dot(d, axis[0]), Dot(d, axis[1]), Dot(d, axis[2])};
    const float a[3] = {half.x, half.y, half.z};
    const float b[3] = {o.half.x, o.half.y, o.half.z};
    for (int i = 0; i < 3; ++i) {
        const float rb = b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2];
        // The comparison is strict, so boxes that just touch count as overlapping.
        if (std::fabs(t[i]) > a[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(tj) > ra + b[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
            const float rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
            const float tt = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(tt) > ra + rb) return false;
        }
    }
    return true;
}

Collider::~Collider() {
    Leave();
}

bool Collider::Counts() const {
    return m_joined && IsActiveAndEnabled();
}

void Collider::Join() {
    if (m_joined) return;
    m_index = s_all.size();
    s_all.push_back(this);
    m_joined = true;
    Physics::OnColliderJoined();
}

void Collider::Leave() {
    if (!m_joined) return;
    // The last collider fills the freed slot: removing A from [A, B, C] leaves [C, B], and C's
    // index becomes 0.
    Collider* last = s_all.back();
    s_all[m_index] = last;
    last->m_index = m_index;
    s_all.pop_back();
    m_joined = false;
    // Comes after the removal because OnColliderLeft drops the frame hook when it finds the list
    // empty.
    Physics::OnColliderLeft(this);
}

void Collider::Awake() {
    Join();
}

void Collider::OnDisable() {
    Physics::EndContacts(this);
}

void Collider::OnDestroy() {
    // Must come before Leave, which discards the remaining contacts without telling the listeners.
    Physics::EndContacts(this);
    Leave();
}

void Collider::ReadFields(FieldReader& reader) {
    Behaviour::ReadFields(reader);
    reader.Read("isTrigger", m_isTrigger);
    bool enabled = true;
    if (reader.Read("enabled", enabled)) SetEnabled(enabled);
}
