// VirtualCamera: a placement and lens the camera brain moves the real camera to; the highest priority live
// one wins.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjPtr.h"

class Transform;

struct LensSettings {
    float FieldOfView = 60.0f;
    float OrthographicSize = 5.0f;
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.0f;

    static LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t);
};

// Template fields: {"type": "VirtualCamera", "priority": 10, "fieldOfView": 60, "orthographicSize": 5,
// "nearClipPlane": 0.3, "farClipPlane": 1000, "follow": "../Player", "lookAt": "../Player",
// "followOffset": [0, 2, -5]}.
// Live means enabled on an object active in the hierarchy. Among live cameras of equal priority the one
// made live last wins, so switching one off and another on hands the view over.
class VirtualCamera : public Behaviour {
public:
    VirtualCamera();
    VirtualCamera(const VirtualCamera& o);
    ~VirtualCamera() override;

    int Priority() const { return m_priority; }
    void SetPriority(int p) { m_priority = p; }
    LensSettings& Lens() { return m_lens; }
    const LensSettings& Lens() const { return m_lens; }
    void SetLens(const LensSettings& lens) { m_lens = lens; }

    // With a follow target the camera sits at the target + followOffset; with a look-at target it faces it.
    Transform* Follow() const { return m_follow.Get(); }
    void SetFollow(Transform* t) { m_follow = t; }
    Transform* LookAt() const { return m_lookAt.Get(); }
    void SetLookAt(Transform* t) { m_lookAt = t; }
    Vector3 FollowOffset() const { return m_followOffset; }
    void SetFollowOffset(Vector3 v) { m_followOffset = v; }

    // Where the camera should be this frame.
    Vector3 StatePosition() const;
    Quaternion StateRotation() const;

    bool IsLive() const { return IsActiveAndEnabled(); }
    std::uint64_t ActivationStamp() const { return m_stamp; }

    // The live camera of highest priority, latest activation breaking ties; null when none is live.
    static VirtualCamera* Best();

    void OnEnable() override;
    void ReadFields(FieldReader& reader) override;
    void RemapReferences(const CloneMap& map) override;

private:
    int m_priority = 10;
    LensSettings m_lens;
    ObjPtr<Transform> m_follow;
    ObjPtr<Transform> m_lookAt;
    Vector3 m_followOffset;
    std::uint64_t m_stamp = 0;
    std::size_t m_index = 0;
    static inline std::vector<VirtualCamera*> s_all;
    static inline std::uint64_t s_nextStamp = 1;
    void Track();
};
