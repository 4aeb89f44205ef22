// ConsentMgr: the privacy-consent step of the publisher's start-up, through the consent-form service.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "frame/Singleton.h"
#include "platform/services/ConsentFormService.h"
#include "publisher/KXEvent.h"

namespace KXGames::Bundles::Internal {

enum class ATTConsentDecision { Pending = 0, RequestATT = 1, ExplicitlyDenied = 2 };

// The step completes once per flow, whatever happens: an answer already kept, the region needing no
// form, the form answered, or an error. The service keeps the consent state; this only reports that
// the question is settled.
class ConsentMgr : public Singleton<ConsentMgr> {
public:
    // The consent rule took effect on this day (UTC); before it the flow completes without asking.
    static constexpr int kGatherFromYear = 2024;
    static constexpr unsigned kGatherFromMonth = 1;
    static constexpr unsigned kGatherFromDay = 14;

    // Called once when the consent step completes.
    KXEvent<> ConsentCallBackEvent;

    // Starts the flow: `folder` is where the service keeps its answer (empty: memory only).
    void Init(const ConsentFormSettings& settings, bool developerMode, const std::filesystem::path& folder);
    void AbandonPendingConsentFlow(std::string_view reason);

    ConsentFormService& Service() { return m_service; }
    ConsentStatus Status() const { return m_service.GetConsentStatus(); }
    bool CanRequestAds() const {
        return Status() == ConsentStatus::Obtained || Status() == ConsentStatus::NotRequired;
    }
    bool ShouldRequestATT() const { return ATTDecision == ATTConsentDecision::RequestATT; }
    bool IsExplicitlyDenied() const { return ATTDecision == ATTConsentDecision::ExplicitlyDenied; }
    bool ShouldDeferATTForConsentForm() const {
        return IsConsentFormPending && Status() == ConsentStatus::Required;
    }
    bool CompletionInvoked() const { return _completionInvoked; }
    bool IsFlowAbandoned() const { return _isFlowAbandoned; }

    ATTConsentDecision ATTDecision = ATTConsentDecision::Pending;
    std::string ATTDecisionReason = "not_evaluated";
    bool CanEnableAdvertiserTracking = false;
    bool IsConsentUpdateCompleted = false;
    bool IsConsentFormPending = false;
    // The consent-gated tracking mode: off in this game.
    static constexpr bool IsConsentGateEnabled = false;

private:
    friend class Singleton<ConsentMgr>;
    ConsentMgr() = default;

    void InitializeConsent();
    void OnConsentInfoUpdated(const std::optional<std::string>& error);
    void OnConsentFormDismissed(const std::optional<std::string>& error);
    void OnConsentComplete(const std::optional<std::string>& error);
    void ReportCompletion();

    ConsentFormService m_service;
    bool m_developerMode = false;
    bool _completionInvoked = false;
    bool _isFlowAbandoned = false;
};

} // namespace KXGames::Bundles::Internal
