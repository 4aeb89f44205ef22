// DoorProxy: opens its door (animator bool "isOpen") while characters tagged "AI" stand in its trigger.
#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjPtr.h"
#include "platform/physics/Collider.h"

class Animator;
class Transform;

class DoorProxy : public Behaviour, public TriggerListener {
public:
    DoorProxy() = default;
    DoorProxy(const DoorProxy& o) : Behaviour(o) {}

    void Awake() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

    ObjPtr<Animator> anim;
    std::vector<ObjPtr<Transform>> enterList;
};
