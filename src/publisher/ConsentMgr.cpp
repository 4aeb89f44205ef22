// ConsentMgr: asks the consent-form service, shows its form when due, and reports the step once.
#include "publisher/ConsentMgr.h"

#include <chrono>

#include "frame/TimeMgr.h"
#include "platform/log/Log.h"

namespace KXGames::Bundles::Internal {

// Runs the consent question as a chain of callbacks: the information update comes first, then the
// form if it is still needed, and each way to finish meets in ReportCompletion. There
// _completionInvoked lets the event fire once per Init, while _isFlowAbandoned makes late answers
// end without firing it. Handlers must be added to ConsentCallBackEvent before Init, which can
// fire it before returning.
void ConsentMgr::Init(const ConsentFormSettings& settings, bool developerMode,
                      const std::filesystem::path& folder) {
    _completionInvoked = false;
    _isFlowAbandoned = false;
    ATTDecision = ATTConsentDecision::Pending;
    ATTDecisionReason = "not_evaluated";
    CanEnableAdvertiserTracking = false;
    IsConsentUpdateCompleted = false;
    IsConsentFormPending = false;
    m_developerMode = developerMode;
    Log::InfoF("[ConsentMgr] Init on desktop, {}", developerMode ? "developer mode" : "release mode");

    m_service.Open(folder, settings);
    // A developer sees the form at every start.
    if (developerMode) m_service.Reset();
    // A returning player's answer settles the step at once; the update below changes nothing of it.
    if (CanRequestAds()) ReportCompletion();
    InitializeConsent();
}

void ConsentMgr::InitializeConsent() {
    using namespace std::chrono;
    const auto today = floor<days>(TimeMgr::Now());
    const auto from = sys_days{year{kGatherFromYear} / month{kGatherFromMonth} / day{kGatherFromDay}};
    // Both sides are whole UTC days: on 13 January 2024 the flow completes here without asking, on
    // the 14th it goes on to the request. Developer mode asks whatever the date.
    if (!m_developerMode && today < from) {
        OnConsentComplete(std::nullopt);
        return;
    }
    // The user is not tagged as under the age of consent; a developer is put in the consent area.
    m_service.RequestConsentInfoUpdate(
        false, m_developerMode, [this](std::optional<std::string> error) { OnConsentInfoUpdated(error); });
}

void ConsentMgr::OnConsentInfoUpdated(const std::optional<std::string>& error) {
    IsConsentUpdateCompleted = true;
    if (_isFlowAbandoned) {
        Log::Info("[ConsentMgr] Consent information answered after the flow was abandoned; ignored");
        return;
    }
    // A failed update completes the step as well, so whoever waits for the event is not held up by
    // it.
    if (error) {
        OnConsentComplete(error);
        return;
    }
    if (CanRequestAds()) {
        OnConsentComplete(std::nullopt);
        return;
    }
    // Raised before the call because the callback clears it: were the form to finish inside the
    // call, raising it afterwards would leave it set.
    IsConsentFormPending = true;
    m_service.LoadAndShowConsentFormIfRequired(
        [this](std::optional<std::string> formError) { OnConsentFormDismissed(formError); });
}

void ConsentMgr::OnConsentFormDismissed(const std::optional<std::string>& error) {
    IsConsentFormPending = false;
    if (_isFlowAbandoned) {
        Log::Info("[ConsentMgr] Consent form dismissed after the flow was abandoned; ignored");
        return;
    }
    OnConsentComplete(error);
}

void ConsentMgr::OnConsentComplete(const std::optional<std::string>& error) {
    if (_isFlowAbandoned) return;
    // These values are the same for an answer and for an error, so ShouldRequestATT and
    // IsExplicitlyDenied both answer false afterwards.
    ATTDecision = ATTConsentDecision::Pending;
    ATTDecisionReason = "legacy_independent";
    CanEnableAdvertiserTracking = false;
    if (error) Log::ErrorF("Failed to gather consent with error: {}", *error);
    if (!_completionInvoked) ReportCompletion();
}

void ConsentMgr::ReportCompletion() {
    if (_completionInvoked) return;
    // Set before the handlers run, so one that leads back here cannot fire the event a second
    // time.
    _completionInvoked = true;
    Log::InfoF("[ConsentMgr] Consent settled: {}", ConsentStatusName(Status()));
    ConsentCallBackEvent.Invoke();
}

void ConsentMgr::AbandonPendingConsentFlow(std::string_view reason) {
    // Once the step is reported there is nothing left to abandon, and the flags stay as they are.
    if (_completionInvoked || _isFlowAbandoned) return;
    _isFlowAbandoned = true;
    IsConsentFormPending = false;
    Log::InfoF("[ConsentMgr] Consent flow abandoned: {}", reason);
}

} // namespace KXGames::Bundles::Internal
