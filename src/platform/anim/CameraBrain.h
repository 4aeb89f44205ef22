// CameraBrain: moves the real camera on its object to the live virtual camera, by a cut or a timed blend.
#pragma once

#include "platform/anim/VirtualCamera.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjPtr.h"

class Camera;

// The shapes of a blend, as virtual-camera rigs name them: EaseInOut starts and ends gently; EaseIn
// leaves the old view at full pace and settles gently into the new one; EaseOut leaves gently and
// arrives at full pace.
enum class CameraBlendStyle { Cut, Linear, EaseInOut, EaseIn, EaseOut };

struct CameraBlend {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2.0f;
    // The fraction of the way at a fraction 0..1 of the time.
    float Curve(float t) const;
};

// Template fields: {"type": "CameraBrain", "defaultBlend": "cut" | "linear" | "easeInOut" | "easeIn" |
// "easeOut", "blendTime": 2}.
// It runs once a frame after every LateUpdate (before the frame is drawn), on scaled time, so whatever
// moved the virtual cameras this frame is seen this frame. The switch itself is noticed at that moment:
// a blend starts from what the camera showed, so a switch in the middle of a blend carries on smoothly.
class CameraBrain : public Behaviour {
public:
    CameraBrain() = default;
    CameraBrain(const CameraBrain& o) : Behaviour(o), m_defaultBlend(o.m_defaultBlend) {}

    const CameraBlend& DefaultBlend() const { return m_defaultBlend; }
    void SetDefaultBlend(CameraBlend blend) { m_defaultBlend = blend; }
    VirtualCamera* ActiveVirtualCamera() const { return m_active.Get(); }
    bool IsBlending() const { return m_blending; }
    Camera* OutputCamera() const;

    // One evaluation over dt seconds (the frame hook calls it with the frame time).
    void ManualUpdate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void ReadFields(FieldReader& reader) override;

private:
    struct CamState {
        Vector3 position;
        Quaternion rotation;
        LensSettings lens;
    };
    CamState Current() const;
    void Apply(const CamState& s);

    CameraBlend m_defaultBlend;
    ObjPtr<VirtualCamera> m_active;
    bool m_blending = false;
    CamState m_from;
    float m_elapsed = 0.0f;
    CameraBlend m_blend;
    int m_hook = 0;
};
