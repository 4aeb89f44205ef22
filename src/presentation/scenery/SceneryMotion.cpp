// SceneryMotion: the few calls the floor sets make into the motion helpers (effects, path walkers, dissolves,
// pools, flights).
#include "presentation/scenery/SceneryMotion.h"

#include <algorithm>
#include <random>

#include "platform/anim/ParticleSystem.h"
#include "platform/anim/PathCreator.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "presentation/BezierMgr.h"
#include "presentation/DisProxy.h"
#include "presentation/FXProxy.h"
#include "presentation/InstantiateMgr.h"
#include "presentation/PathProxy.h"
#include "presentation/ScaleProxy.h"

namespace {

// Wraps the motion helpers in free functions that look up a component on the given object and pass
// the call on, so a missing object, and mostly a missing component, ends in a quiet no-op or a
// neutral result. CollectEffects and CollectScalePieces append to lists that callers keep and
// later feed to PlayEffects and ShrinkAway, which look the component up again. The state held here
// is one random engine, seeded from the device on first use and shared by Range, RangeInt and
// Seed.
std::mt19937& Rng() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

bool IsEffect(const GameObject* go) {
    return go->GetComponent<FXProxy>() != nullptr || go->GetComponent<ParticleSystem>() != nullptr;
}

// The parent's state is passed down one level at a time. For a bare system with a bare child, a
// plain object below that and another bare system under it, the first and last are listed: the
// plain object in between starts the count afresh.
void CollectEffectsBelow(Transform* t, bool includeInactive, bool parentIsEffect,
                         std::vector<ObjPtr<GameObject>>& out) {
    GameObject* go = t->GetGameObject();
    // Returning here drops the whole branch, not just this object.
    if (!includeInactive && !go->ActiveInHierarchy()) return;
    // An effect proxy always counts; a bare particle system only at the top of an effect.
    const bool proxy = go->GetComponent<FXProxy>() != nullptr;
    const bool isEffect = IsEffect(go);
    if (proxy || (isEffect && !parentIsEffect)) out.emplace_back(go);
    for (Transform* child : t->Children())
        CollectEffectsBelow(child, includeInactive, isEffect, out);
}

// One particle system answers for the whole effect: the object's own, or else the first found
// below it, hidden ones included. That lets an effect whose proxy sits above its systems be
// stopped and queried.
ParticleSystem* EffectOf(const GameObject* fx) {
    if (ParticleSystem* ps = fx->GetComponent<ParticleSystem>()) return ps;
    return fx->GetComponentInChildren<ParticleSystem>(true);
}

} // namespace

namespace SceneryMotion {

void CollectEffects(Transform* root, bool includeInactive, std::vector<ObjPtr<GameObject>>& out) {
    if (root == nullptr) return;
    // Looking one level above root gives a partial walk the same answer as a walk started higher
    // up.
    const GameObject* parent = root->Parent() != nullptr ? root->Parent()->GetGameObject() : nullptr;
    // An effect below another effect is played by it.
    const bool parentIsEffect = parent != nullptr && IsEffect(parent);
    CollectEffectsBelow(root, includeInactive, parentIsEffect, out);
}

void PlayEffect(GameObject* fx) {
    if (fx == nullptr) return;
    if (!fx->ActiveSelf()) fx->SetActive(true);
    // The proxy takes precedence over a particle system on the same object. Nothing is searched
    // below, so an object with neither is just shown.
    if (FXProxy* proxy = fx->GetComponent<FXProxy>()) {
        proxy->PlayFX();
    } else if (ParticleSystem* ps = fx->GetComponent<ParticleSystem>()) {
        ps->Play(true);
    }
}

void PlayEffects(const std::vector<ObjPtr<GameObject>>& effects) {
    for (const ObjPtr<GameObject>& fx : effects)
        PlayEffect(fx.Get());
}

void StopEffect(GameObject* fx) {
    if (fx == nullptr) return;
    if (ParticleSystem* ps = EffectOf(fx)) ps->Stop(true);
}

bool IsEffectPlaying(const GameObject* fx) {
    if (fx == nullptr) return false;
    const ParticleSystem* ps = EffectOf(fx);
    return ps != nullptr && ps->IsPlaying();
}

void FollowPath(GameObject* walker, PathCreator* path, float startDistance) {
    if (walker == nullptr || path == nullptr) return;
    PathProxy* follower = walker->GetComponent<PathProxy>();
    // An existing follower is reused, so a second call moves the walker to the new path instead of
    // adding a second follower.
    if (follower == nullptr) follower = walker->AddComponent<PathProxy>();
    follower->SetCreator(path, startDistance);
}

float TravelledDistance(const GameObject* walker) {
    const PathProxy* follower = walker != nullptr ? walker->GetComponent<PathProxy>() : nullptr;
    return follower != nullptr ? follower->dis : 0.0f;
}

// With a DisProxy, done is handed on to it; without one, done runs before this call returns. A
// null object returns without running it.
void Dissolve(GameObject* go, float target, std::function<void()> done) {
    if (go == nullptr) return;
    if (DisProxy* dis = go->GetComponent<DisProxy>()) {
        dis->SetDis(target, dis->disType, std::move(done));
        return;
    }
    // Without a dissolve on it the object simply goes.
    if (target <= 0.0f) go->SetActive(false);
    if (done) done();
}

void CollectScalePieces(Transform* root, std::vector<ObjPtr<GameObject>>& out) {
    if (root == nullptr) return;
    for (ScaleProxy* p : root->GetGameObject()->GetComponentsInChildren<ScaleProxy>(true))
        out.emplace_back(p->GetGameObject());
}

void ShrinkAway(GameObject* go) {
    if (go == nullptr) return;
    if (ScaleProxy* p = go->GetComponent<ScaleProxy>()) p->Hide();
}

GameObject* TakeFromPool(std::string_view group, std::string_view name) {
    return InstantiateMgr::Instance().GetFromObjectPool(group, name);
}

void RecoverToPool(GameObject* go) {
    if (go != nullptr) InstantiateMgr::Instance().RecoveryObject(go);
}

void Fly(Transform* item, Vector3 target, float height, float seconds, std::function<void()> done) {
    if (item == nullptr) return;
    BezierMgr::Instance().AddFollow(item, target, height, seconds, std::move(done));
}

float Range(float min, float max) {
    // An empty or reversed range gives min without drawing, so it leaves the engine's sequence
    // where it was.
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(Rng());
}

int RangeInt(int minInclusive, int maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Both ends can come up: RangeInt(1, 2) gives 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxInclusive)(Rng());
}

void Seed(std::uint32_t seed) {
    Rng().seed(seed);
}

} // namespace SceneryMotion
