// KXGames::AdManager: the publisher's ad service behind the game's ads facade: interstitial pacing, the
// rewarded requests and their callbacks, the ad counts and the banner.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/IAdService.h"
#include "frame/SingletonBehaviour.h"
#include "publisher/PublisherSettings.h"

class AdsHandler;

namespace KXGames {

class AdManager : public SingletonBehaviour<AdManager>, public IAdService {
public:
    static constexpr const char* PLAYER_AD_COUNT = "PLAYER_AD_COUNT";
    static constexpr const char* PLAYER_INTERSTITIAL_AD_COUNT = "PLAYER_INTERSTITIAL_AD_COUNT";
    static constexpr const char* AD_IS_FIRST_OPEN = "AD_IS_FIRST_OPEN";
    static constexpr const char* REMOVE_NO_KEY = "REMOVE_NO_KEY";
    // Between earning a reward and running the caller's success action.
    static constexpr float delayRewardTime = 0.1f;
    static constexpr float kBannerRetrySeconds = 1.0f;

    AdManager();
    ~AdManager() override;
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    // Once, by the publisher's start-up: counts and flags, the score's cold start, the pacing, the adapter.
    void Init(const PublisherSettings& settings);
    const PublisherSettings& Settings() const { return m_settings; }
    // What the mediation is told before it starts: whether the player agreed to personalised adverts,
    // and whether their data must not be sold (a restricted, young player).
    void SetPrivacy(bool hasUserConsent, bool doNotSell);
    bool HasUserConsent() const { return m_hasUserConsent; }
    bool DoNotSell() const { return m_doNotSell; }
    bool Started() const { return m_started; }
    AdsHandler& Handler() { return *m_handler; }

    // IAdService, for the game's facade.
    bool IsRewardADReady() override;
    bool IsInterstitialCanShow() override;
    void ShowRewardAD(std::string_view name, std::function<void()> done,
                      std::function<void()> failed) override;
    void ShowInterstitialAD() override { ShowInterstitialAD(""); }
    void ShowBannerAD() override;
    void HideBannerAD() override;

    void ShowInterstitialAD(std::string_view name);
    void DestoryannerAD();
    bool IsBannerADReady() const;
    void RemoveAds() override;
    void ResetInterTime();
    float GetCurrentInterstitialInterval();

    bool IsRemoveAD() const { return m_isRemoveAD; }
    void SetIsRemoveAD(bool value);
    bool IsFirstOpen() const { return m_isFirstOpen; }
    void SetIsFirstOpen(bool value);
    int RewardAdCount() const { return m_rewardAdCount; }
    void SetRewardAdCount(int value);
    int InterstitialAdCount() const { return m_intertitialAdCount; }
    void SetInterstitialAdCount(int value);

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;

    float curInterTime = 0.0f;
    float interIntervalTime = 0.0f;
    float cutdownOpenTime = 0.0f;
    bool isReadyInterTime = false;
    std::string AdName;
    std::function<void()> rewardDoneCallBack;
    std::function<void()> rewardFailedCallBack;
    std::vector<int> adCountList = {1, 5, 10, 15, 20};
    bool IsPlayingAD = false;
    bool waitToShowBanner = false;
    float curWaitBannerTime = 0.0f;

    // Game seconds at which each interstitial started, this run (what a long run reports).
    const std::vector<double>& InterstitialShownAt() const { return m_interShownAt; }
    // This run's rewarded adverts shown (an interstitial in their place included) and paid.
    int RewardedShownThisRun() const { return m_rewardShownRun; }
    int RewardedEarnedThisRun() const { return m_rewardEarnedRun; }

protected:
    void OnAwake() override;

private:
    bool Tiering() const { return m_settings.ScoreTiering(); }
    bool ShouldUseInterForHighEcpm() const;
    void RestartPacing();
    void ReportShowing(std::string_view name);
    void LogAdCount(std::string_view kind, int count);
    void OnInterClose();
    void OnInterFailedToShow();
    void OnRVClose();
    void OnRVRewardUser();
    void OnRVFailedToShow();

    PublisherSettings m_settings;
    std::unique_ptr<AdsHandler> m_handler;
    bool m_started = false;
    bool m_hasUserConsent = false;
    bool m_doNotSell = false;
    int m_rewardAdCount = 0;
    int m_intertitialAdCount = 0;
    bool m_isFirstOpen = true;
    bool m_isRemoveAD = false;
    // Success actions waiting out delayRewardTime.
    struct PendingReward {
        float left = 0.0f;
        std::function<void()> done;
    };
    std::vector<PendingReward> m_pendingRewards;
    std::vector<double> m_interShownAt;
    int m_rewardShownRun = 0;
    int m_rewardEarnedRun = 0;
};

} // namespace KXGames
