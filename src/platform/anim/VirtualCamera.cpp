// VirtualCamera: its state, its lens and picking the one that is seen.
#include "platform/anim/VirtualCamera.h"

#include "platform/engine/CloneMap.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

// Keeps a static list of the constructed cameras and picks the one to be seen. Construction adds a
// camera, destruction removes it, and each enabling gives it a higher stamp, which Best uses to
// settle equal priorities. Position and rotation are worked out on request from the targets, with
// the object's own transform as the fallback.
LensSettings LensSettings::Lerp(const LensSettings& a, const LensSettings& b, float t) {
    return {Mathf::LerpUnclamped(a.FieldOfView, b.FieldOfView, t),
            Mathf::LerpUnclamped(a.OrthographicSize, b.OrthographicSize, t),
            Mathf::LerpUnclamped(a.NearClipPlane, b.NearClipPlane, t),
            Mathf::LerpUnclamped(a.FarClipPlane, b.FarClipPlane, t)};
}

// The copy takes its own slot in the list; its stamp stays 0 until it is enabled.
VirtualCamera::VirtualCamera(const VirtualCamera& o)
    : Behaviour(o), m_priority(o.m_priority), m_lens(o.m_lens), m_follow(o.m_follow), m_lookAt(o.m_lookAt),
      m_followOffset(o.m_followOffset) {
    Track();
}

VirtualCamera::VirtualCamera() {
    Track();
}

void VirtualCamera::Track() {
    m_index = s_all.size();
    s_all.push_back(this);
}

// Removes without shifting the list: the last camera moves into this slot and its m_index is
// corrected. If this is the last one, it is written over itself before the pop.
VirtualCamera::~VirtualCamera() {
    VirtualCamera* last = s_all.back();
    s_all[m_index] = last;
    last->m_index = m_index;
    s_all.pop_back();
}

void VirtualCamera::OnEnable() {
    m_stamp = s_nextStamp++;
}

VirtualCamera* VirtualCamera::Best() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : s_all) {
        if (!v->IsLive()) continue;
        // With priorities 10 and 10 and stamps 3 and 7, the second wins; a camera of priority 11
        // beats both whatever its stamp.
        if (best == nullptr || v->m_priority > best->m_priority ||
            (v->m_priority == best->m_priority && v->m_stamp > best->m_stamp))
            best = v;
    }
    return best;
}

Vector3 VirtualCamera::StatePosition() const {
    // The offset is added along world axes and does not turn with the target.
    if (const Transform* f = m_follow.Get()) return f->Position() + m_followOffset;
    return GetTransform()->Position();
}

Quaternion VirtualCamera::StateRotation() const {
    if (const Transform* l = m_lookAt.Get()) {
        const Vector3 d = l->Position() - StatePosition();
        // A target practically at the camera's position gives no direction to face, so the
        // object's own rotation is used.
        if (d.SqrMagnitude() > 1e-10f) return Quaternion::LookRotation(d.Normalized());
    }
    return GetTransform()->Rotation();
}

void VirtualCamera::ReadFields(FieldReader& reader) {
    Behaviour::ReadFields(reader);
    reader.Read("priority", m_priority);
    reader.Read("fieldOfView", m_lens.FieldOfView);
    reader.Read("orthographicSize", m_lens.OrthographicSize);
    reader.Read("nearClipPlane", m_lens.NearClipPlane);
    reader.Read("farClipPlane", m_lens.FarClipPlane);
    reader.ReadRef("follow", m_follow);
    reader.ReadRef("lookAt", m_lookAt);
    reader.Read("followOffset", m_followOffset);
    bool enabled = true;
    if (reader.Read("enabled", enabled)) SetEnabled(enabled);
}

void VirtualCamera::RemapReferences(const CloneMap& map) {
    map.Remap(m_follow);
    map.Remap(m_lookAt);
}
