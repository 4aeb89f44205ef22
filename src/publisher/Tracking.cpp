// Tracking: the tracking-authorisation state and its forced end.
#include "publisher/Tracking.h"

#include <exception>

#include "platform/log/Log.h"
#include "publisher/KXCoDelegator.h"

namespace KXGames::Bundles::Internal {

// Turns authorisation states into text and ends a request that is marked as in progress. The
// outcome is kept in static members, and the completion handlers are told last.
std::string_view ATTStateName(ATTState state) {
    switch (state) {
    case ATTState::NotInitialized:
        return "NotInitialized";
    case ATTState::Requesting:
        return "Requesting";
    case ATTState::Completed:
        return "Completed";
    case ATTState::Failed:
        return "Failed";
    case ATTState::Timeout:
        return "Timeout";
    }
    return "NotInitialized";
}

// With no request in progress this does nothing, so the handlers are not invoked. Flag and state
// are settled before Invoke: a handler that calls back in returns at the first check, and one that
// reads State() sees Completed.
void Tracking::ForceCompleteATT() {
    if (!s_processing) return;
    if (s_routine.Valid() && KXCoDelegator::HasInstance()) KXCoDelegator::StopRoutine(s_routine);
    s_routine = {};
    s_processing = false;
    s_retryCount = 0;
    s_state = ATTState::Completed;
    try {
        s_completion.Invoke();
    } catch (const std::exception& e) {
        Log::ErrorF("[Tracking] A completion handler failed: {}", e.what());
    }
}

void Tracking::Reset() {
    s_state = ATTState::NotInitialized;
    s_processing = false;
    s_retryCount = 0;
    s_routine = {};
    s_completion.Clear();
}

} // namespace KXGames::Bundles::Internal
