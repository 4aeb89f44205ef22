// AgeSignalsMgr: the age-signals step: one request at a time to the store's service, its answer brought
// to the main thread, a time limit, and whether adverts must be restricted.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "frame/Singleton.h"
#include "platform/routine/Routine.h"
#include "platform/services/AgeSignalsService.h"
#include "publisher/KXEvent.h"

namespace KXGames::Bundles::Internal {

// Every answer is matched to the request it belongs to by sequence number: one that comes after the
// request was forced to an end, or after a newer request began, is dropped.
class AgeSignalsMgr : public Singleton<AgeSignalsMgr> {
public:
    static constexpr int TIMEOUT_ERROR_CODE = -200;
    static constexpr float kCheckSeconds = 0.5f;

    // Makes the store service's manager once (a test may put its own service in first).
    void Init(const AgeSignalsSettings& settings);
    // Starts a request and waits for it, checking twice a second; past `timeout` real seconds a request
    // still running is forced to an end.
    Routine RequestAgeSignalsRoutine(float timeout);
    // Ends the running request as timed out (only while one runs).
    void ForceComplete();
    bool ShouldRestrictAds() const;

    std::optional<AgeSignalsResult> CurrentResult;
    std::optional<AgeSignalsError> LastError;
    bool IsInitialized = false;
    bool IsRequesting = false;
    bool IsCompleted = false;
    bool HasSuccessfulFetch = false;
    bool LastFetchFailed = false;

    KXEvent<> OnAgeSignalsComplete;
    KXEvent<const AgeSignalsResult&> OnAgeSignalsSuccessEvent;
    KXEvent<const AgeSignalsError&> OnAgeSignalsErrorEvent;
    KXEvent<> AgeSignalsCallBackEvent;

    // For tests: makes the service the next Init uses in place of the settings' one.
    using ServiceMaker = std::unique_ptr<IAgeSignalsService> (*)();
    static inline ServiceMaker serviceForTests = nullptr;

private:
    friend class Singleton<AgeSignalsMgr>;
    AgeSignalsMgr() = default;

    bool StartRequest();
    void OnSuccess(int sequence, const AgeSignalsResult& result);
    void OnFailure(int sequence, const AgeSignalsError& error);
    void Finish(const AgeSignalsError& error);

    std::unique_ptr<IAgeSignalsService> m_service;
    int m_sequence = 0;
    int m_activeSequence = 0;
};

} // namespace KXGames::Bundles::Internal
