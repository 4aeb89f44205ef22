// FXProxy: plays the particle effect on its object when a level-up asks for it.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjPtr.h"

class ParticleSystem;

class FXProxy : public Behaviour {
public:
    FXProxy() = default;
    FXProxy(const FXProxy& o) : Behaviour(o) {}

    // Finds the effect on first use (on the object, else below it) and plays it.
    void PlayFX();

    ObjPtr<ParticleSystem> levelFX;
};
