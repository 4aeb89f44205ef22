// AnimationEvent: hears a worker's animation events (finish, thrown bomb) and passes them on to the bottom
// level.
#include "presentation/scenery/AnimationEvent.h"

#include "frame/Send.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "presentation/scenery/SceneryMarkers.h"
#include "presentation/scenery/SceneryMotion.h"

// Turns named animation events into actions: hiding this object, sending a message or throwing a
// pooled bomb. Names must match exactly, and an unknown one is ignored.
void AnimationEvent::ReadFields(FieldReader& reader) {
    Behaviour::ReadFields(reader);
    reader.Read("offset", offset);
}

void AnimationEvent::OnAnimationEvent(std::string_view function) {
    if (function == "OnAnimFinish") {
        OnAnimFinish();
    } else if (function == "OnAnimationFinish") {
        OnAnimationFinish();
    } else if (function == "ThrowBomb") {
        ThrowBomb();
    }
}

void AnimationEvent::OnAnimFinish() {
    GetGameObject()->SetActive(false);
}

void AnimationEvent::OnAnimationFinish() {
    Send::SendMsg(SendType::OnAnimationFinish);
}

void AnimationEvent::ThrowBomb() {
    const BombProxy* hand = GetGameObject()->GetComponentInChildren<BombProxy>(true);
    // Checked before the pool is asked, so no bomb is taken out that would never fly and return.
    if (hand == nullptr) return;
    GameObject* bomb = SceneryMotion::TakeFromPool("Particle", "Bomb");
    if (bomb == nullptr) return;
    Transform* t = bomb->GetTransform();
    t->SetPosition(hand->GetTransform()->Position());
    t->SetRotation(hand->GetTransform()->Rotation());
    bomb->SetActive(true);
    // The bomb may be destroyed in flight, so the landing callback holds an ObjPtr instead of a
    // raw pointer.
    ObjPtr<GameObject> flying(bomb);
    // The offset is added along world axes, whatever way this object faces: from (2, 0, 5) the
    // default lands at (1.5, 0, 2).
    SceneryMotion::Fly(t, GetTransform()->Position() + offset, 0.5f, 1.0f, [flying] {
        SceneryMotion::RecoverToPool(flying.Get());
        Send::SendMsg(SendType::ShowBombFX);
    });
}
