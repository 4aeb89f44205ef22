// AnimClip: the shapes of the procedural motions.
#include "platform/anim/AnimClip.h"

#include <array>
#include <cmath>

#include "platform/engine/FieldReader.h"

namespace {

// Holds the table that ties clip names to kinds, and the formulas that turn a kind and a moment
// into a pose. Sample reduces the normalised time to a phase u from 0 to 1, picks an axis and
// works out one kind's motion from u alone, so nothing is kept between calls. The result is an
// offset from the rest pose; amplitude scales the motion, and an amplitude of 0 leaves the target
// at rest.
struct KindName {
    std::string_view name;
    AnimClipKind kind;
};
// Both lookups below walk this table. A new enumerator needs a row here, or no template can name
// it and AnimClipKindName gives "none" for it.
constexpr std::array<KindName, 16> kKinds{{{"none", AnimClipKind::None},
                                           {"idle", AnimClipKind::Idle},
                                           {"bob", AnimClipKind::Bob},
                                           {"wave", AnimClipKind::Wave},
                                           {"walk", AnimClipKind::Walk},
                                           {"sit", AnimClipKind::Sit},
                                           {"spin", AnimClipKind::Spin},
                                           {"pop", AnimClipKind::Pop},
                                           {"swing", AnimClipKind::Swing},
                                           {"nod", AnimClipKind::Nod},
                                           {"jump", AnimClipKind::Jump},
                                           {"shake", AnimClipKind::Shake},
                                           {"open", AnimClipKind::Open},
                                           {"close", AnimClipKind::Close},
                                           {"slide", AnimClipKind::Slide},
                                           {"pulse", AnimClipKind::Pulse}}};

Vector3 DefaultAxis(AnimClipKind kind) {
    switch (kind) {
    case AnimClipKind::Wave:
    case AnimClipKind::Walk:
        return Vector3::Forward();
    case AnimClipKind::Swing:
    case AnimClipKind::Nod:
        return Vector3::Right();
    case AnimClipKind::Shake:
        return Vector3::Right();
    case AnimClipKind::Sit:
        return Vector3::Down();
    default:
        return Vector3::Up();
    }
}

float Smooth(float u) {
    return Mathf::SmoothStep(0.0f, 1.0f, u);
}

} // namespace

std::optional<AnimClipKind> ParseAnimClipKind(std::string_view name) {
    for (const KindName& k : kKinds)
        if (FieldReader::EqualsIgnoreCase(k.name, name)) return k.kind;
    return std::nullopt;
}

std::string_view AnimClipKindName(AnimClipKind kind) {
    for (const KindName& k : kKinds)
        if (k.kind == kind) return k.name;
    return "none";
}

bool AnimClipLoopsByDefault(AnimClipKind kind) {
    switch (kind) {
    case AnimClipKind::Sit:
    case AnimClipKind::Pop:
    case AnimClipKind::Open:
    case AnimClipKind::Close:
    case AnimClipKind::Slide:
        return false;
    default:
        return true;
    }
}

AnimPose AnimClip::Sample(float normalisedTime) const {
    AnimPose pose;
    if (kind == AnimClipKind::None) return pose;
    // A loop keeps the fraction of the pass, so 2.25 gives 0.25, and floor makes a clip played
    // backwards wrap too: -0.25 gives 0.75. Other clips stop at 0 or 1.
    const float u = loop ? normalisedTime - std::floor(normalisedTime) : Mathf::Clamp01(normalisedTime);
    const float s = std::sin(2.0f * Mathf::PI * u);
    const float a = amplitude;
    const Vector3 ax = axis.SqrMagnitude() > 0.0f ? axis.Normalized() : DefaultAxis(kind);
    switch (kind) {
    case AnimClipKind::None:
        break;
    case AnimClipKind::Idle:
        pose.scale = {1.0f, 1.0f + 0.03f * a * s, 1.0f};
        break;
    case AnimClipKind::Bob:
        pose.position = ax * (0.05f * a * s);
        break;
    case AnimClipKind::Wave:
        pose.euler = ax * (25.0f * a * s);
        break;
    case AnimClipKind::Walk:
        // The absolute sine lifts the target twice a pass, once for each sway to a side.
        pose.position = Vector3::Up() * (0.04f * a * std::fabs(s));
        pose.euler = ax * (6.0f * a * s);
        break;
    case AnimClipKind::Sit:
        pose.position = ax * (0.25f * a * Smooth(u));
        break;
    case AnimClipKind::Spin:
        // A loop wraps without a jump only when the amplitude is a whole number: at 0.5 the turn
        // goes from 180 degrees straight back to 0.
        pose.euler = ax * (360.0f * a * u);
        break;
    case AnimClipKind::Pop: {
        // Grows past its size, then settles.
        const float k = u < 0.6f ? 1.15f * Smooth(u / 0.6f) : 1.15f - 0.15f * Smooth((u - 0.6f) / 0.4f);
        // With amplitude 1 the scale starts at 0, reaches 1.15 at u = 0.6 and ends at 1; with 0.5
        // it starts at 0.5 and peaks at 1.075.
        pose.scale = Vector3::One() * (1.0f + (k - 1.0f) * a);
        break;
    }
    case AnimClipKind::Swing:
        pose.euler = ax * (30.0f * a * s);
        break;
    case AnimClipKind::Nod:
        // The negative half of the sine is cut off, so the target rests for the second half of a
        // pass.
        pose.euler = ax * (12.0f * a * std::max(0.0f, s));
        break;
    case AnimClipKind::Jump:
        // 4u(1 - u) is 0 at both ends and 1 at u = 0.5, where the height is 0.3 times the
        // amplitude.
        pose.position = Vector3::Up() * (0.3f * a * 4.0f * u * (1.0f - u));
        break;
    case AnimClipKind::Shake:
        pose.position = ax * (0.03f * a * std::sin(12.0f * Mathf::PI * u));
        break;
    case AnimClipKind::Open:
        pose.euler = ax * (90.0f * a * Smooth(u));
        break;
    case AnimClipKind::Close:
        // Starts at the angle where Open ends and turns back to the rest pose, so a door's rest
        // pose is its shut one.
        pose.euler = ax * (90.0f * a * (1.0f - Smooth(u)));
        break;
    case AnimClipKind::Slide:
        pose.position = ax * (a * Smooth(u));
        break;
    case AnimClipKind::Pulse:
        pose.scale = Vector3::One() * (1.0f + 0.08f * a * s);
        break;
    }
    return pose;
}
