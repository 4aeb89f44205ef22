// FXProxy: finding and playing the effect.
#include "presentation/FXProxy.h"

#include "platform/anim/ParticleSystem.h"
#include "platform/engine/GameObject.h"

// Looks up the particle system, inactive children included, and keeps it for later calls; with
// none found, nothing plays.
void FXProxy::PlayFX() {
    if (!levelFX) {
        GameObject* go = GetGameObject();
        ParticleSystem* ps = go->GetComponent<ParticleSystem>();
        if (ps == nullptr) ps = go->GetComponentInChildren<ParticleSystem>(true);
        levelFX = ps;
    }
    if (ParticleSystem* ps = levelFX.Get()) ps->Play();
}
