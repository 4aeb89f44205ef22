// Collider: the base of the shapes that ray casts hit and triggers notice; BoxCollider is the one shape.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

class Collider;

// Behaviours that implement this hear trigger contacts of colliders on their own object: when a
// collider of their object starts or stops overlapping another while either of the two is a trigger.
// `other` is the other object's collider; its object's tag says what came in.
class TriggerListener {
public:
    virtual ~TriggerListener() = default;
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
};

// A box in world space: centre, the three unit axes and the half sizes along them.
struct OrientedBox {
    Vector3 centre;
    Vector3 axis[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    Vector3 half;
    bool Overlaps(const OrientedBox& o) const;
};

// A collider joins the world when its object first becomes active and leaves it when destroyed; it
// counts while enabled on an active object. Switching it off or hiding its object ends its trigger
// contacts with an exit on both sides, so nothing stays "inside" something that has gone.
class Collider : public Behaviour {
public:
    Collider() = default;
    Collider(const Collider& o) : Behaviour(o), m_isTrigger(o.m_isTrigger) {}
    ~Collider() override;

    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool on) { m_isTrigger = on; }
    // The shape in world space.
    virtual OrientedBox WorldBox() const = 0;
    // The distance along a unit ray to the first hit within maxDistance, or a negative number.
    virtual float IntersectRay(Vector3 origin, Vector3 direction, float maxDistance) const = 0;

    bool Counts() const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ReadFields(FieldReader& reader) override;

    static const std::vector<Collider*>& All() { return s_all; }

private:
    void Join();
    void Leave();
    bool m_isTrigger = false;
    bool m_joined = false;
    std::size_t m_index = 0;
    static inline std::vector<Collider*> s_all;
};
