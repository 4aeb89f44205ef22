// The game's routine runner.
#include "frame/CoDelegator.h"

// Starts, stops and queries routines by passing static calls through the singleton to the engine
// runner on its object. Waking attaches that runner early, and Runner() finds or adds it on demand
// for a later call.
void CoDelegator::OnAwake() {
    Runner();
}

RoutineRunner* CoDelegator::Runner() {
    if (RoutineRunner* runner = m_runner.Get()) return runner;
    GameObject* go = GetGameObject();
    // A runner already on the object is reused rather than doubled.
    RoutineRunner* runner = go->GetComponent<RoutineRunner>();
    if (runner == nullptr) runner = go->AddComponent<RoutineRunner>();
    m_runner = runner;
    return runner;
}

RoutineHandle CoDelegator::StartRoutine(Routine routine, std::string_view name) {
    return Instance().Runner()->StartRoutine(std::move(routine), name);
}

bool CoDelegator::StopRoutine(RoutineHandle handle) {
    return Instance().Runner()->StopRoutine(handle);
}

int CoDelegator::StopRoutine(std::string_view name) {
    return Instance().Runner()->StopRoutine(name);
}

bool CoDelegator::IsRunning(RoutineHandle handle) {
    return Instance().Runner()->IsRunning(handle);
}
