// AgeSignalsMgr: requests the signals, brings the answer over through the dispatcher, times it out.
#include "publisher/AgeSignalsMgr.h"

#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "publisher/MainThreadDispatcher.h"

namespace KXGames::Bundles::Internal {

// Runs one age-signals request at a time and keeps its outcome for the advert restriction.
// StartRequest numbers the request, and the service's answer travels through the dispatcher to
// OnSuccess or OnFailure, which accept it only if its number is still the active one. The routine
// polls the same flags and calls ForceComplete when time runs out. Init must have succeeded first;
// if no service could be made, it may be called again.
void AgeSignalsMgr::Init(const AgeSignalsSettings& settings) {
    if (IsInitialized) return;
    m_service = serviceForTests ? serviceForTests() : std::make_unique<AgeSignalsService>(settings);
    IsInitialized = m_service != nullptr;
    if (!IsInitialized) Log::Error("[AgeSignalsMgr] The age signals service could not be made");
}

bool AgeSignalsMgr::StartRequest() {
    if (!IsInitialized) {
        Log::Warning("[AgeSignalsMgr] Not initialised; no age signals request");
        return false;
    }
    if (IsRequesting) {
        Log::Info("[AgeSignalsMgr] An age signals request is already running");
        return false;
    }
    IsRequesting = true;
    IsCompleted = false;
    const int sequence = ++m_sequence;
    // The callbacks carry this number rather than a pointer to the manager, which may be gone by
    // the time the queue runs; hence the HasInstance checks.
    m_activeSequence = sequence;
    // The service answers on its own thread: nothing is touched there but the dispatcher's queue.
    m_service->RequestAgeSignals(
        [sequence](AgeSignalsResult result) {
            MainThreadDispatcher::Enqueue([sequence, result = std::move(result)] {
                if (AgeSignalsMgr::HasInstance()) AgeSignalsMgr::Instance().OnSuccess(sequence, result);
            });
        },
        [sequence](AgeSignalsError error) {
            MainThreadDispatcher::Enqueue([sequence, error = std::move(error)] {
                if (AgeSignalsMgr::HasInstance()) AgeSignalsMgr::Instance().OnFailure(sequence, error);
            });
        });
    return true;
}

Routine AgeSignalsMgr::RequestAgeSignalsRoutine(float timeout) {
    // When a request is already running, the routine ends at once and does not wait for that one.
    if (!StartRequest()) co_return;
    const int sequence = m_activeSequence;
    const double started = Time::RealtimeAsDouble();
    while (IsRequesting && m_activeSequence == sequence) {
        co_await WaitForSecondsRealtime{kCheckSeconds};
        // Checked again after the pause, because the answer may have arrived meanwhile, or a newer
        // request begun that this routine must not time out.
        if (!IsRequesting || m_activeSequence != sequence) break;
        // The limit is tested only at each half-second check, so a timeout of 1.2 s takes effect
        // at about 1.5 s.
        if (Time::RealtimeAsDouble() - started >= static_cast<double>(timeout)) {
            Log::Warning("Age signals request timed out");
            ForceComplete();
        }
    }
}

void AgeSignalsMgr::ForceComplete() {
    if (!IsRequesting || IsCompleted) return;
    // Whatever the service still says for this request is now too late.
    ++m_sequence;
    // If request 1 times out, both numbers become 2: its late answer no longer matches, and the
    // next request takes 3.
    m_activeSequence = m_sequence;
    Finish({TIMEOUT_ERROR_CODE, "Age signals request timed out"});
}

void AgeSignalsMgr::OnSuccess(int sequence, const AgeSignalsResult& result) {
    if (sequence != m_activeSequence || !IsRequesting) {
        Log::Info("[AgeSignalsMgr] A late age signals answer was ignored");
        return;
    }
    // All state is settled before the events fire, so a listener sees the finished result and may
    // start a new request from its handler.
    IsRequesting = false;
    IsCompleted = true;
    HasSuccessfulFetch = true;
    LastFetchFailed = false;
    CurrentResult = result;
    LastError.reset();
    OnAgeSignalsSuccessEvent.Invoke(result);
    OnAgeSignalsComplete.Invoke();
    AgeSignalsCallBackEvent.Invoke();
}

void AgeSignalsMgr::OnFailure(int sequence, const AgeSignalsError& error) {
    if (sequence != m_activeSequence || !IsRequesting) {
        Log::Info("[AgeSignalsMgr] A late age signals error was ignored");
        return;
    }
    if (error.errorCode == AgeSignalsError::SDK_VERSION_OUTDATED)
        Log::Warning("[AgeSignalsMgr] The age signals library is outdated");
    Finish(error);
}

// The shared end of a reported failure and a timeout. Listeners get the error event first, then
// the same two completion events as after a success.
void AgeSignalsMgr::Finish(const AgeSignalsError& error) {
    IsRequesting = false;
    IsCompleted = true;
    LastFetchFailed = true;
    // A result fetched earlier still decides the restriction; without one there is none.
    if (!HasSuccessfulFetch) CurrentResult.reset();
    LastError = error;
    Log::InfoF("[AgeSignalsMgr] Age signals failed: {} {}", error.errorCode, error.errorMessage);
    OnAgeSignalsErrorEvent.Invoke(error);
    OnAgeSignalsComplete.Invoke();
    AgeSignalsCallBackEvent.Invoke();
}

bool AgeSignalsMgr::ShouldRestrictAds() const {
    if (!CurrentResult) return false;
    const auto status = CurrentResult->Status();
    if (!status) return false;
    if (CurrentResult->IsSupervised()) return true;
    // A declared upper age of 12 restricts adverts and 13 does not; a missing upper age does not
    // restrict either.
    return *status == VerificationStatus::Declared && CurrentResult->ageUpper &&
           *CurrentResult->ageUpper < 13;
}

} // namespace KXGames::Bundles::Internal
