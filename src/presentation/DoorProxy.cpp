// DoorProxy: counting who is in the doorway.
#include "presentation/DoorProxy.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

// Keeps a list of the "AI" transforms inside the trigger: an enter opens the door, and the exit
// that empties the list closes it.
void DoorProxy::Awake() {
    anim = GetGameObject()->GetComponent<Animator>();
}

void DoorProxy::OnTriggerEnter(Collider* other) {
    if (other == nullptr || !other->GetGameObject()->CompareTag("AI")) return;
    if (Animator* a = anim.Get()) a->SetBool("isOpen", true);
    Transform* t = other->GetTransform();
    // Listed once per transform, so repeated enters do not need as many exits.
    if (std::find(enterList.begin(), enterList.end(), t) == enterList.end()) enterList.emplace_back(t);
}

void DoorProxy::OnTriggerExit(Collider* other) {
    if (other == nullptr || !other->GetGameObject()->CompareTag("AI")) return;
    Transform* t = other->GetTransform();
    // Entries whose character was destroyed inside go too, or they would hold the door open.
    std::erase_if(enterList, [t](const ObjPtr<Transform>& p) { return p.Unchecked() == t || !p; });
    if (enterList.empty())
        if (Animator* a = anim.Get()) a->SetBool("isOpen", false);
}
