// The game's routine runner: timed routines started from anywhere run on one behaviour for the whole run.
#pragma once

#include <string_view>

#include "frame/SingletonBehaviour.h"
#include "platform/routine/RoutineRunner.h"

// Routines are moved into the runner when they start, so the handle StartRoutine returns is what
// stands for the routine afterwards: stop it by that handle or by the name it was started with.
class CoDelegator : public SingletonBehaviour<CoDelegator> {
public:
    static RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
    static bool StopRoutine(RoutineHandle handle);
    // Stops every routine started with the name; returns how many.
    static int StopRoutine(std::string_view name);
    static bool IsRunning(RoutineHandle handle);

    // The engine runner on this behaviour's object, attached on first need.
    RoutineRunner* Runner();

protected:
    void OnAwake() override;

private:
    ObjPtr<RoutineRunner> m_runner;
};
