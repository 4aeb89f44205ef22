// KXCoDelegator: the publisher layer's routine runner.
#include "publisher/KXCoDelegator.h"

namespace KXGames::Bundles::Internal {

void KXCoDelegator::OnAwake() {
    DontDestroyOnLoad(GetGameObject());
    Runner();
}

RoutineRunner* KXCoDelegator::Runner() {
    if (RoutineRunner* runner = m_runner.Get()) return runner;
    GameObject* go = GetGameObject();
    RoutineRunner* runner = go->GetComponent<RoutineRunner>();
    if (runner == nullptr) runner = go->AddComponent<RoutineRunner>();
    m_runner = runner;
    return runner;
}

RoutineHandle KXCoDelegator::StartRoutine(Routine routine, std::string_view name) {
    return Instance().Runner()->StartRoutine(std::move(routine), name);
}

bool KXCoDelegator::StopRoutine(RoutineHandle handle) {
    return Instance().Runner()->StopRoutine(handle);
}

int KXCoDelegator::StopRoutine(std::string_view name) {
    return Instance().Runner()->StopRoutine(name);
}

bool KXCoDelegator::IsRunning(RoutineHandle handle) {
    return Instance().Runner()->IsRunning(handle);
}

} // namespace KXGames::Bundles::Internal
