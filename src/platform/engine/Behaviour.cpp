// Behaviour: enabling and disabling, with the callbacks the engine owes.
#include "platform/engine/Behaviour.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

// Carries changes of the enabled flag to the engine: the flag is stored at once, while OnEnable
// and OnDisable go out only for an awoken behaviour on an active object.
Behaviour::~Behaviour() {
    if (m_registered) Engine::Instance().OnBehaviourRemoved(this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    GameObject* go = GetGameObject();
    if (go == nullptr || !go->ActiveInHierarchy() || !m_awoken) return;
    if (enabled)
        Engine::Instance().Enable(this);
    else
        Engine::Instance().Disable(this);
}

bool Behaviour::IsActiveAndEnabled() const {
    GameObject* go = GetGameObject();
    return m_enabled && go != nullptr && go->ActiveInHierarchy();
}

// Reached when a type has no override, so the engine calls it once and then passes it over.
void Behaviour::Update() {
    m_hasUpdate = false;
    Engine::Instance().RefreshCalls(this);
}

void Behaviour::LateUpdate() {
    m_hasLateUpdate = false;
    Engine::Instance().RefreshCalls(this);
}
