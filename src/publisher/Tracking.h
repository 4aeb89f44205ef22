// Tracking: the operating system's tracking authorisation. This platform has none to ask for.
#pragma once

#include <functional>
#include <string_view>

#include "platform/routine/RoutineRunner.h"
#include "publisher/KXEvent.h"

namespace KXGames::Bundles::Internal {

enum class ATTState { NotInitialized = 0, Requesting = 1, Completed = 2, Failed = 3, Timeout = 4 };
std::string_view ATTStateName(ATTState state);

// Nothing here ever asks: the state stays NotInitialized and every query answers false. A request in
// progress (none on this platform) can still be forced to an end by the start-up's watchdog.
class Tracking {
public:
    Tracking() = delete;

    static ATTState State() { return s_state; }
    static bool isTrackingAllow() { return false; }
    static bool IsAdvertisingTrackingAuthorized() { return false; }
    static bool TryIsAdvertisingTracking(bool& authorized) {
        authorized = false;
        return false;
    }

    static void ForceCompleteATT();
    static KXEvent<>& CompletionHandlers() { return s_completion; }

    // For tests and an in-process restart.
    static void Reset();

private:
    static inline ATTState s_state = ATTState::NotInitialized;
    static inline bool s_processing = false;
    static inline int s_retryCount = 0;
    static inline RoutineHandle s_routine;
    static inline KXEvent<> s_completion;
};

} // namespace KXGames::Bundles::Internal
