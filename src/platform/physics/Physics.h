// Physics: ray casts against the colliders of the scene and the per-frame trigger contacts.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/ObjPtr.h"

class Camera;
class Collider;
class Transform;

struct Ray {
    Vector3 origin;
    // Kept unit length by the constructor.
    Vector3 direction = Vector3::Forward();

    Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    float distance = 0.0f;
    Transform* GetTransform() const;
};

enum class QueryTriggerInteraction { Collide, Ignore };

namespace Physics {

// Every layer but "Ignore Raycast" (2).
inline constexpr std::uint32_t DefaultRaycastLayers = ~(1u << 2);
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// The nearest collider along the ray within maxDistance on the layers of the mask; ties go to the
// collider that joined first. Colliders the ray starts inside are hit at distance 0.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Infinity,
                                  std::uint32_t layerMask = DefaultRaycastLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
             std::uint32_t layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
// The ray from a camera through a screen pixel (origin bottom-left); nothing when the camera has no object.
std::optional<Ray> ScreenPointToRay(const Camera& camera, Vector2 screen);

// The trigger pass: compares this frame's overlaps with the last frame's and tells both sides of each
// new and each ended contact. The engine runs it once a frame after input, before Update, while any
// collider exists; tests may call it directly.
void UpdateTriggers();
// Contacts in force (pairs), for tests.
std::size_t ContactCount();

// Collider side.
void OnColliderJoined();
void OnColliderLeft(Collider* c);
// Ends every contact of the collider at once, telling both sides.
void EndContacts(Collider* c);

} // namespace Physics
