// KXSDKBundleBehaviour: the publisher layer's start-up: consent, tracking, age signals, then analytics
// and adverts, with a watchdog so that none of it can hold the services back for good.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "frame/SingletonBehaviour.h"
#include "platform/routine/RoutineRunner.h"
#include "publisher/KXEvent.h"
#include "publisher/PublisherSettings.h"

namespace KXGames::Bundles::Internal {

enum class KXLogLevel { ERROR = 0, WARNING = 1, DEBUG = 2 };

// The game never waits for this: the steps answer over frames while the game plays. The services
// start once, after all three steps are settled or when the watchdog has waited waitCallBackTime.
class KXSDKBundleBehaviour : public SingletonBehaviour<KXSDKBundleBehaviour> {
public:
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

    bool IsAdult() const;
    bool ShouldRestrictAds() const;
    bool ConsentCompleted() const { return _consentCompleted; }
    bool AttCompleted() const { return _attCompleted; }
    bool AgeSignalsCompleted() const { return _ageSignalsCompleted; }
    bool SdkInitStarted() const { return _sdkInitStarted; }
    std::optional<bool> IsInitialized() const { return _isInitialized; }
    // Game seconds since start at which the services started (negative: not yet).
    double ServicesStartedAt() const { return m_startedAt; }

    PublisherSettings _Settings;
    Internal::KXLogLevel KXLogLevel = Internal::KXLogLevel::DEBUG;
    bool isWaitCallBack = false;
    float curWaitCallBackTime = 0.0f;
    float waitCallBackTime = 60.0f;
    bool enableAgeSignals = true;
    float ageSignalsTimeout = 5.0f;

    // Where the consent-form service keeps its answer: beside the save.
    static std::filesystem::path ConsentFolder();

protected:
    void OnAwake() override;

private:
    void StartConsentFlow();
    void OnConsentCallBack();
    void BeginAgeSignals();
    void OnAgeSignalsCallBack();
    void TryInitSDK();
    void InitSDK();
    void ForceStart();
    std::string StatusLine() const;

    bool _consentCompleted = false;
    bool _attCompleted = false;
    bool _ageSignalsCompleted = false;
    bool _sdkInitStarted = false;
    std::optional<bool> _isInitialized;
    int m_consentSubscription = 0;
    int m_ageSubscription = 0;
    RoutineHandle m_ageRoutine;
    double m_startedAt = -1.0;
};

} // namespace KXGames::Bundles::Internal
