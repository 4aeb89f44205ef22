// RotateProxy: the turn per frame.
#include "presentation/RotateProxy.h"

#include "economy/WorldMgr.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/Transform.h"
#include "platform/time/Time.h"

// Adds speed times frame time times boost to the local Euler angles each frame: 90 degrees per
// second for 0.5 s at boost 2 turns 90 degrees.
void RotateProxy::Update() {
    Transform* t = GetTransform();
    t->SetLocalEulerAngles(t->LocalEulerAngles() +
                           speed * (Time::DeltaTime() * WorldMgr::Instance().GetBoost()));
}

void RotateProxy::ReadFields(FieldReader& reader) {
    Behaviour::ReadFields(reader);
    reader.Read("speed", speed);
}
