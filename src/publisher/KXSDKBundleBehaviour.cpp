// KXSDKBundleBehaviour: runs the three start-up steps in order and starts the services once.
#include "publisher/KXSDKBundleBehaviour.h"

#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "frame/CoDelegator.h"
#include "frame/GameStateMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/time/Time.h"
#include "publisher/AdManager.h"
#include "publisher/AgeSignalsMgr.h"
#include "publisher/AnalyticsManager.h"
#include "publisher/ConsentMgr.h"
#include "publisher/DeveloperOverlay.h"
#include "publisher/KXCoDelegator.h"
#include "publisher/KXSDKTime.h"
#include "publisher/MainThreadDispatcher.h"
#include "publisher/Tracking.h"

namespace KXGames::Bundles::Internal {

namespace {
// Status lines start after 30 seconds of waiting and follow every 10, so with the default limit of
// 60 a few appear before the forced start.
constexpr float kStatusAfterSeconds = 30.0f;
constexpr float kStatusEverySeconds = 10.0f;
} // namespace

// An empty path means there is no save file on disk to put the consent answer beside.
std::filesystem::path KXSDKBundleBehaviour::ConsentFolder() {
    const PrefStore& store = PrefStore::Current();
    if (store.InMemoryOnly() || store.DatabasePath().empty()) return {};
    return store.DatabasePath().parent_path();
}

namespace {

// The overlay goes over the main screen once it is up, like every other window of the layer.
Routine ShowOverlayOnMain() {
    co_await WaitUntil{[] { return GameStateMgr::Instance().curState == GameState::Main; }};
    DeveloperOverlay::Show();
}

} // namespace

// Order matters: the settings are loaded before the consent flow reads them, the routine runner
// exists before BeginAgeSignals starts a routine on it, and KXSDKTime hands its clocks to
// AnalyticsManager before InitSDK initializes that.
void KXSDKBundleBehaviour::OnAwake() {
    try {
        DontDestroyOnLoad(GetGameObject());
        _Settings = PublisherSettings::Load();
        // The layer's own routine runner and the dispatcher that brings other threads' answers over.
        if (!KXCoDelegator::HasInstance()) GameObject::Create("CoDelegator")->AddComponent<KXCoDelegator>();
        MainThreadDispatcher::Instance();
        KXSDKTime::Instance();
        Log::InfoF("[KXSDKBundle] Start-up, log level {}", static_cast<int>(KXLogLevel));
        if (_Settings.developerMode) CoDelegator::StartRoutine(ShowOverlayOnMain(), "DeveloperOverlay");
        StartConsentFlow();
    } catch (const std::exception& e) {
        Log::ErrorF("[KXSDKBundle] Start-up failed: {}", e.what());
    }
}

void KXSDKBundleBehaviour::StartConsentFlow() {
    // Set before consent starts, so the watchdog in Update already counts if no answer comes.
    isWaitCallBack = true;
    curWaitCallBackTime = 0.0f;
    ConsentMgr& consent = ConsentMgr::Instance();
    // Subscribed before Init, so that an answer given during Init is not missed.
    m_consentSubscription = consent.ConsentCallBackEvent.Add([this] { OnConsentCallBack(); });
    try {
        consent.Init(_Settings.consent, _Settings.developerMode, ConsentFolder());
    } catch (const std::exception& e) {
        Log::ErrorF("[KXSDKBundle] Consent failed to start: {}", e.what());
        // Unsubscribed first, so that if abandoning the flow raises the event, the handler does
        // not run a second time besides the direct call below.
        consent.ConsentCallBackEvent.Remove(m_consentSubscription);
        consent.AbandonPendingConsentFlow(std::string("consent_init_failed: ") + e.what());
        OnConsentCallBack();
    }
}

void KXSDKBundleBehaviour::OnConsentCallBack() {
    // The watchdog starts again from zero, which gives the age signals step a full wait of its
    // own.
    curWaitCallBackTime = 0.0f;
    _consentCompleted = true;
    ConsentMgr::Instance().ConsentCallBackEvent.Remove(m_consentSubscription);
    // No tracking authorisation to ask for here.
    Log::Info("[KXSDKBundle] Tracking authorisation skipped: legacy_non_ios");
    _attCompleted = true;
    // Once a start has been attempted, a late consent answer is only logged; it does not start the
    // services again.
    if (_sdkInitStarted || _isInitialized.has_value()) {
        Log::InfoF("[KXSDKBundle] Consent settled after the services started: {}",
                   ConsentStatusName(ConsentMgr::Instance().Status()));
        return;
    }
    BeginAgeSignals();
}

// Goes straight on to TryInitSDK when age signals are settled or switched off. Otherwise the
// answer arrives later through OnAgeSignalsCallBack.
void KXSDKBundleBehaviour::BeginAgeSignals() {
    if (!_consentCompleted || !_attCompleted) return;
    if (_ageSignalsCompleted) {
        Log::Info("[KXSDKBundle] Age signals already settled");
        TryInitSDK();
        return;
    }
    if (!enableAgeSignals) {
        _ageSignalsCompleted = true;
        TryInitSDK();
        return;
    }
    AgeSignalsMgr& age = AgeSignalsMgr::Instance();
    age.Init(_Settings.ageSignals);
    // Subscribed before the routine starts, so a quick answer is heard. The routine's handle is
    // kept so that ForceStart can stop it.
    m_ageSubscription = age.AgeSignalsCallBackEvent.Add([this] { OnAgeSignalsCallBack(); });
    m_ageRoutine = KXCoDelegator::StartRoutine(age.RequestAgeSignalsRoutine(ageSignalsTimeout), "AgeSignals");
}

void KXSDKBundleBehaviour::OnAgeSignalsCallBack() {
    AgeSignalsMgr& age = AgeSignalsMgr::Instance();
    age.AgeSignalsCallBackEvent.Remove(m_ageSubscription);
    // The try covers only the logging, so a failure there cannot keep the step from being marked
    // as settled.
    try {
        const auto& r = age.CurrentResult;
        Log::InfoF("[KXSDKBundle] Age signals: status {}, ages {}-{}, ads restricted {}",
                   r && r->userStatus ? std::to_string(*r->userStatus) : "none",
                   r && r->ageLower ? std::to_string(*r->ageLower) : "?",
                   r && r->ageUpper ? std::to_string(*r->ageUpper) : "?", age.ShouldRestrictAds());
    } catch (const std::exception& e) {
        Log::ErrorF("[KXSDKBundle] Age signals answer failed: {}", e.what());
    }
    _ageSignalsCompleted = true;
    TryInitSDK();
}

// The normal way into InitSDK, which goes ahead only when the three steps are settled and no start
// was attempted. ForceStart does not pass through here.
void KXSDKBundleBehaviour::TryInitSDK() {
    if (_isInitialized.has_value()) {
        Log::Info("[KXSDKBundle] The services were already started");
        return;
    }
    if (_sdkInitStarted) {
        Log::Info("[KXSDKBundle] The services are starting");
        return;
    }
    if (!_consentCompleted || !_attCompleted || !_ageSignalsCompleted) {
        Log::Info("[KXSDKBundle] Not every start-up step is settled");
        return;
    }
    InitSDK();
}

void KXSDKBundleBehaviour::InitSDK() {
    // The flags are set before the work begins, so a callback arriving during it cannot start the
    // services twice. _isInitialized is empty before the first attempt, false while starting or
    // after a failure, and true once started.
    _sdkInitStarted = true;
    _isInitialized = false;
    isWaitCallBack = false;
    m_startedAt = Time::TimeAsDouble();
    try {
        AnalyticsManager::Initialize();
        KXGames::AdManager& ads = KXGames::AdManager::Instance();
        // Consent to personalised adverts only when the player gave it (or needs not) and no age signal
        // restricts them; a player who declined is not reported as having agreed.
        ConsentMgr& consent = ConsentMgr::Instance();
        const bool restricted = ShouldRestrictAds();
        // A player who answered but declined personalised adverts has status Obtained and still
        // gives false. With NotRequired and an age restriction, agreed is true but SetPrivacy
        // receives false, true. A forced start without a consent answer also gives false.
        const bool agreed =
            consent.Status() == ConsentStatus::NotRequired ||
            (consent.Status() == ConsentStatus::Obtained && consent.Service().AcceptedPersonalised());
        // Privacy is set before Init, so the advert layer has it when it starts.
        ads.SetPrivacy(agreed && !restricted, restricted);
        ads.Init(_Settings);
        _isInitialized = true;
        Log::InfoF("[KXSDKBundle] Services started at {:.1f} s, consent {}", m_startedAt,
                   ConsentStatusName(consent.Status()));
    } catch (const std::exception& e) {
        Log::ErrorF("[KXSDKBundle] The services failed to start: {}", e.what());
        _isInitialized = false;
        _sdkInitStarted = false;
    }
}

void KXSDKBundleBehaviour::Update() {
    if (!isWaitCallBack) return;
    const float before = curWaitCallBackTime;
    // Unscaled time, so slowing or stopping game time does not hold back the watchdog.
    curWaitCallBackTime += Time::UnscaledDeltaTime();
    // Logs on the frame that crosses a ten-second mark: from 39.9 to 40.1 the floors are 3 and 4,
    // so a line is written; from 40.1 to 40.2 both are 4 and nothing is.
    if (curWaitCallBackTime >= kStatusAfterSeconds &&
        std::floor(before / kStatusEverySeconds) != std::floor(curWaitCallBackTime / kStatusEverySeconds)) {
        Log::Info(StatusLine());
    }
    if (curWaitCallBackTime >= waitCallBackTime) ForceStart();
}

std::string KXSDKBundleBehaviour::StatusLine() const {
    return fmt::format("[KXSDKBundle] Waiting: consent {}, tracking {} ({}), age signals {}, {:.0f} s",
                       _consentCompleted, _attCompleted, ATTStateName(Tracking::State()),
                       _ageSignalsCompleted, curWaitCallBackTime);
}

// Cuts off the open steps before starting, so their late answers do not come back into the
// start-up sequence. It then marks them as settled and calls InitSDK directly.
void KXSDKBundleBehaviour::ForceStart() {
    Log::WarningF("[KXSDKBundle] No answer after {:.0f} s; the services start anyway", waitCallBackTime);
    ConsentMgr::Instance().ConsentCallBackEvent.Remove(m_consentSubscription);
    if (Tracking::State() == ATTState::Requesting) Tracking::ForceCompleteATT();
    // HasInstance is asked first because consent may still be open, in which case the age signals
    // step has not begun and there is nothing to stop.
    if (!_ageSignalsCompleted && AgeSignalsMgr::HasInstance()) {
        AgeSignalsMgr& age = AgeSignalsMgr::Instance();
        // Removed before ForceComplete, so completing the step does not lead through
        // OnAgeSignalsCallBack to a start of its own.
        age.AgeSignalsCallBackEvent.Remove(m_ageSubscription);
        if (m_ageRoutine.Valid()) KXCoDelegator::StopRoutine(m_ageRoutine);
        age.ForceComplete();
    }
    _consentCompleted = true;
    _attCompleted = true;
    _ageSignalsCompleted = true;
    isWaitCallBack = false;
    InitSDK();
}

// Back in the foreground: the analytics layer tries again what failed to start.
void KXSDKBundleBehaviour::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) AnalyticsManager::OnApplicationResume();
}

void KXSDKBundleBehaviour::OnApplicationPause(bool paused) {
    // Focus and pause both lead here, so a single return to the game can call OnApplicationResume
    // twice.
    if (!paused) AnalyticsManager::OnApplicationResume();
}

// Without an answer the player does not count as an adult. A declared range of 13 to 17 gives
// false, as does a declared age without a lower bound; a declared lower bound of 18 gives true.
bool KXSDKBundleBehaviour::IsAdult() const {
    if (!AgeSignalsMgr::HasInstance()) return false;
    const auto& r = AgeSignalsMgr::Instance().CurrentResult;
    if (!r) return false;
    return r->IsVerifiedAdult() || (r->IsDeclared() && r->ageLower && *r->ageLower >= 18);
}

// With no age signals manager there is no restriction, which is also the case when
// enableAgeSignals is off and nothing else created one.
bool KXSDKBundleBehaviour::ShouldRestrictAds() const {
    return AgeSignalsMgr::HasInstance() && AgeSignalsMgr::Instance().ShouldRestrictAds();
}

} // namespace KXGames::Bundles::Internal
