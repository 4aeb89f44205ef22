// ScaleProxy: the pop-in and the shrink.
#include "presentation/ScaleProxy.h"

#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"

// Grows an object from zero to its target scale on each enable and shrinks it on Hide, both
// through one tween reference, so a new move replaces the last. Awake must read the scale before
// OnEnable zeroes it.
void ScaleProxy::Awake() {
    if (!m_hasTarget) targetScale = GetTransform()->LocalScale();
    m_hasTarget = true;
}

void ScaleProxy::OnEnable() {
    Transform* t = GetTransform();
    m_tween.Kill();
    t->SetLocalScale(Vector3::Zero());
    m_tween = Tweens::Scale(t, targetScale, ScaleTime);
}

void ScaleProxy::Hide() {
    if (!GetGameObject()->ActiveInHierarchy()) return;
    m_tween.Kill();
    m_tween = Tweens::Scale(GetTransform(), Vector3::Zero(), ScaleTime);
}

void ScaleProxy::ReadFields(FieldReader& reader) {
    Behaviour::ReadFields(reader);
    reader.Read("ScaleTime", ScaleTime);
    // A target given in the template keeps Awake from overwriting it.
    if (reader.Read("targetScale", targetScale)) m_hasTarget = true;
}
