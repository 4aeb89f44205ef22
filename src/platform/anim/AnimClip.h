// AnimClip: the small procedural motions an animator state plays on its targets (bob, wave, walk, sit, ...).
#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/Math.h"

enum class AnimClipKind {
    None,
    Idle,
    Bob,
    Wave,
    Walk,
    Sit,
    Spin,
    Pop,
    Swing,
    Nod,
    Jump,
    Shake,
    Open,
    Close,
    Slide,
    Pulse
};

// "bob", "wave", ... ignoring case; nothing for an unknown name.
std::optional<AnimClipKind> ParseAnimClipKind(std::string_view name);
std::string_view AnimClipKindName(AnimClipKind kind);
// Whether a clip of this kind repeats unless the template says otherwise (sit, pop, open, close and
// slide play once and hold their last pose).
bool AnimClipLoopsByDefault(AnimClipKind kind);

// An offset from a target's rest pose: added position, added Euler angles, multiplied scale.
struct AnimPose {
    Vector3 position;
    Vector3 euler;
    Vector3 scale = Vector3::One();

    static AnimPose Blend(const AnimPose& a, const AnimPose& b, float t) {
        return {LerpUnclamped(a.position, b.position, t), LerpUnclamped(a.euler, b.euler, t),
                LerpUnclamped(a.scale, b.scale, t)};
    }
};

struct AnimClip {
    AnimClipKind kind = AnimClipKind::None;
    // Seconds of one pass at speed 1.
    float duration = 1.0f;
    bool loop = true;
    // 1 is each kind's natural size (a bob of 5 cm, a wave of 25 degrees, a door opening 90 degrees).
    float amplitude = 1.0f;
    // The direction moved along or turned about; zero picks the kind's own.
    Vector3 axis;

    // The pose at a normalised time (passes since the start; looping clips repeat, others hold at 1).
    AnimPose Sample(float normalisedTime) const;
};
