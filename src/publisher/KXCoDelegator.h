// KXCoDelegator: the publisher layer's own routine runner, so its timed steps never share the game's.
#pragma once

#include <string_view>

#include "frame/SingletonBehaviour.h"
#include "platform/routine/RoutineRunner.h"

namespace KXGames::Bundles::Internal {

// The layer's runner lives on an object of its own ("CoDelegator"), kept across scene changes; the
// engine here has no editor to hide it from.
class KXCoDelegator : public SingletonBehaviour<KXCoDelegator> {
public:
    static RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
    static bool StopRoutine(RoutineHandle handle);
    static int StopRoutine(std::string_view name);
    static bool IsRunning(RoutineHandle handle);

    RoutineRunner* Runner();

protected:
    void OnAwake() override;

private:
    ObjPtr<RoutineRunner> m_runner;
};

} // namespace KXGames::Bundles::Internal
