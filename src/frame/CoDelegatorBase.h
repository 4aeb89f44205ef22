// The routine runner's body, shared by the game's runner and the publisher layer's: each derived class
// is its own singleton, so each keeps its own object and its own engine runner.
#pragma once

#include <string_view>
#include <utility>

#include "frame/SingletonBehaviour.h"
#include "platform/routine/RoutineRunner.h"

// `class CoDelegator : public CoDelegatorBase<CoDelegator>`. Routines are moved into the runner when they
// start, so the handle StartRoutine returns is what stands for the routine afterwards: stop it by that
// handle or by the name it was started with.
template <typename T> class CoDelegatorBase : public SingletonBehaviour<T> {
public:
    static RoutineHandle StartRoutine(Routine routine, std::string_view name = {}) {
        return T::Instance().Runner()->StartRoutine(std::move(routine), name);
    }
    static bool StopRoutine(RoutineHandle handle) { return T::Instance().Runner()->StopRoutine(handle); }
    // Stops every routine started with the name; returns how many.
    static int StopRoutine(std::string_view name) { return T::Instance().Runner()->StopRoutine(name); }
    static bool IsRunning(RoutineHandle handle) { return T::Instance().Runner()->IsRunning(handle); }

    // The engine runner on this behaviour's object, attached on first need.
    RoutineRunner* Runner() {
        if (RoutineRunner* runner = m_runner.Get()) return runner;
        GameObject* go = this->GetGameObject();
        RoutineRunner* runner = go->GetComponent<RoutineRunner>();
        if (runner == nullptr) runner = go->AddComponent<RoutineRunner>();
        m_runner = runner;
        return runner;
    }

protected:
    CoDelegatorBase() = default;
    void OnAwake() override { Runner(); }

private:
    ObjPtr<RoutineRunner> m_runner;
};
