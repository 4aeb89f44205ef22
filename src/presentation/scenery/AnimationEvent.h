// AnimationEvent: hears a worker's animation events (finish, thrown bomb) and passes them on to the bottom
// level.
#pragma once

#include <string_view>

#include "platform/anim/Animator.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

// Sits on an animator's object. Template fields: {"type": "AnimationEvent", "offset": [-0.5, 0, -3]}.
class AnimationEvent : public Behaviour, public AnimationEventReceiver {
public:
    void ReadFields(FieldReader& reader) override;
    void OnAnimationEvent(std::string_view function) override;

    // Hides this object.
    void OnAnimFinish();
    // Sends OnAnimationFinish.
    void OnAnimationFinish();
    // A bomb from the "Particle" pool leaves the BombProxy under this object and lands at this object's
    // position + offset a second later; nothing happens without a BombProxy.
    void ThrowBomb();

    Vector3 offset{-0.5f, 0.0f, -3.0f};
};

// Event receivers of the theme animations that have nothing to do.
class SuperRandomAnim : public Behaviour {};
class PirateRandomAnim : public Behaviour {};
class NinjaRandomAnim : public Behaviour {};
