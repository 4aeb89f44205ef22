// SceneryMotion: the few calls the floor sets make into the motion helpers (effects, path walkers, dissolves,
// pools, flights).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/ObjPtr.h"

class GameObject;
class PathCreator;
class Transform;

// Every call the sets make into the shared motion pieces goes through here, so swapping one of those
// pieces touches one function. Everything runs on the main thread.
namespace SceneryMotion {

// The effects under root (root included), depth first: objects that carry an effect proxy, and bare
// particle effects whose parent carries none (an effect built of several systems counts once).
void CollectEffects(Transform* root, bool includeInactive, std::vector<ObjPtr<GameObject>>& out);
// Shows the effect if hidden and plays it from the start.
void PlayEffect(GameObject* fx);
void PlayEffects(const std::vector<ObjPtr<GameObject>>& effects);
void StopEffect(GameObject* fx);
bool IsEffectPlaying(const GameObject* fx);

// Sets the walker going along the path from a travelled distance (placed there at once) with a path
// follower of its own.
void FollowPath(GameObject* walker, PathCreator* path, float startDistance);
// How far the walker has travelled along its path; 0 when it follows none.
float TravelledDistance(const GameObject* walker);

// Dissolves the object's renderers away (to 0) or in (to 1) over a second of boosted time, then hides
// it and calls done.
void Dissolve(GameObject* go, float target, std::function<void()> done = {});
// The pop-in scale pieces under root (inactive ones included).
void CollectScalePieces(Transform* root, std::vector<ObjPtr<GameObject>>& out);
// A pop-in scale piece shrinks to nothing (it stays shown).
void ShrinkAway(GameObject* go);

// Pool group/name ("Particle"/"Bomb"): an idle instance, hidden; and its return.
GameObject* TakeFromPool(std::string_view group, std::string_view name);
void RecoverToPool(GameObject* go);
// An arc flight of the item to target, lifted by height at its middle, over seconds of real time.
void Fly(Transform* item, Vector3 target, float height, float seconds, std::function<void()> done);

// Uniform random numbers of the sets; tests seed them.
float Range(float min, float max);
int RangeInt(int minInclusive, int maxInclusive);
void Seed(std::uint32_t seed);

} // namespace SceneryMotion
