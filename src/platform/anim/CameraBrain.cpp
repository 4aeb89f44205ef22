// CameraBrain: noticing the switch, the blend, and writing the camera.
#include "platform/anim/CameraBrain.h"

#include "platform/engine/Engine.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"

// Shortly before each frame is rendered, takes the best virtual camera and writes its position,
// rotation and lens to this object's transform and Camera. The frame hook, held from OnEnable to
// OnDisable, drives ManualUpdate. When the best camera changes, the view either cuts or starts a
// blend from the pose shown at that moment. Later frames mix that fixed start with the target's
// current state, weighted by Curve, until the blend time has passed.
float CameraBlend::Curve(float t) const {
    t = Mathf::Clamp01(t);
    switch (style) {
    case CameraBlendStyle::Cut:
        return 1.0f;
    case CameraBlendStyle::Linear:
        return t;
    case CameraBlendStyle::EaseInOut:
        // A quarter of the way through the time this gives 0.0625 * 2.5, about 0.16 of the
        // distance.
        return t * t * (3.0f - 2.0f * t);
    case CameraBlendStyle::EaseIn:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case CameraBlendStyle::EaseOut:
        return t * t;
    }
    return t;
}

Camera* CameraBrain::OutputCamera() const {
    return GetGameObject() != nullptr ? GetGameObject()->GetComponent<Camera>() : nullptr;
}

void CameraBrain::OnEnable() {
    // Zero means no hook is held, so enabling twice registers only one. The hook captures this, so
    // OnDisable has to remove it.
    if (m_hook == 0)
        m_hook = Engine::Instance().AddFrameHook([this] { ManualUpdate(Time::DeltaTime()); },
                                                 FrameHookPoint::BeforeRender);
}

void CameraBrain::OnDisable() {
    if (m_hook != 0) Engine::Instance().RemoveFrameHook(m_hook);
    m_hook = 0;
}

CameraBrain::CamState CameraBrain::Current() const {
    CamState s;
    s.position = GetTransform()->Position();
    s.rotation = GetTransform()->Rotation();
    if (const Camera* c = OutputCamera()) {
        s.lens = {c->FieldOfView(), c->OrthographicSize(), c->NearClipPlane(), c->FarClipPlane()};
    }
    return s;
}

void CameraBrain::Apply(const CamState& s) {
    GetTransform()->SetPosition(s.position);
    GetTransform()->SetRotation(s.rotation);
    if (Camera* c = OutputCamera()) {
        c->SetFieldOfView(s.lens.FieldOfView);
        c->SetOrthographicSize(s.lens.OrthographicSize);
        c->SetNearClipPlane(s.lens.NearClipPlane);
        c->SetFarClipPlane(s.lens.FarClipPlane);
    }
}

void CameraBrain::ManualUpdate(float dt) {
    VirtualCamera* best = VirtualCamera::Best();
    // With no virtual camera the view stays where it is, and a running blend waits without
    // advancing.
    if (best == nullptr) return;
    if (best != m_active.Get()) {
        // Read before m_active is overwritten; a first camera has no earlier one to blend from, so
        // it cuts.
        const bool hadOne = static_cast<bool>(m_active);
        m_active = best;
        // Requiring a positive time also keeps the division by m_blend.time below valid.
        if (hadOne && m_defaultBlend.style != CameraBlendStyle::Cut && m_defaultBlend.time > 0.0f) {
            m_from = Current();
            m_blend = m_defaultBlend;
            m_elapsed = 0.0f;
            m_blending = true;
            // The switch frame shows the start of the blend.
            dt = 0.0f;
        } else {
            m_blending = false;
        }
    }
    // Read again on each call, so a blend keeps heading for a target that moves.
    const CamState target{best->StatePosition(), best->StateRotation(), best->Lens()};
    if (!m_blending) {
        Apply(target);
        return;
    }
    m_elapsed += dt;
    const float k = m_blend.Curve(m_elapsed / m_blend.time);
    Apply(CamState{LerpUnclamped(m_from.position, target.position, k),
                   Quaternion::Slerp(m_from.rotation, target.rotation, k),
                   LensSettings::Lerp(m_from.lens, target.lens, k)});
    // Tested after Apply: Curve clamps its input, so the last blended frame already lands on the
    // target.
    if (m_elapsed >= m_blend.time) m_blending = false;
}

void CameraBrain::ReadFields(FieldReader& reader) {
    Behaviour::ReadFields(reader);
    reader.ReadEnum<CameraBlendStyle>("defaultBlend", m_defaultBlend.style,
                                      {{"cut", CameraBlendStyle::Cut},
                                       {"linear", CameraBlendStyle::Linear},
                                       {"easeInOut", CameraBlendStyle::EaseInOut},
                                       {"easeIn", CameraBlendStyle::EaseIn},
                                       {"easeOut", CameraBlendStyle::EaseOut}});
    reader.Read("blendTime", m_defaultBlend.time);
}
