// AdBehaviorScoreService: scores how the player treats adverts and turns that into the interstitial
// cool-down.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "frame/Singleton.h"
#include "publisher/AdBehaviorProfileData.h"
#include "publisher/PublisherSettings.h"

class AdBehaviorScoreService : public Singleton<AdBehaviorScoreService> {
public:
    static constexpr const char* PROFILE_KEY = "SDKBundle_AD_BEHAVIOR_PROFILE";
    // A click followed this soon by the app going away counts as leaving through the advert.
    static constexpr double kClickJumpWindowSeconds = 1.5;
    // A click jump still open at the next start is trusted only this long.
    static constexpr double kPendingJumpExpirySeconds = 600.0;

    // The settings the score reads (the ad service hands its own over at start).
    void SetSettings(const PublisherSettings& settings) { m_settings = settings; }
    // The player's living days, from the publisher's time keeper; 0 until one is attached.
    void SetLivingDaysSource(std::function<int()> source) { m_livingDays = std::move(source); }
    int CurrentLivingDays() const { return m_livingDays ? m_livingDays() : 0; }

    void AddLivingDaysAdRecord(LivingDaysAdActionType type);
    void RecalculateScore();
    static int AdActionToScore(int livingDays, LivingDaysAdActionType type);
    static int GetBaseScoreByLivingDays(int livingDays);

    void RecordAdPlay();
    void RecordAdCompleted();
    void LockLatestIncompleteSample();
    void UpdateAdCompletedRate();

    int GetCurrentInterstitialCooldown();
    const AdBehaviorScoreTierConfig* LookupScoreTier(int score) const;
    float ResolveScoreAdjustedCd(float base, const AdBehaviorScoreTierConfig* tier) const;

    void OnAdClicked(std::string_view format, std::string_view unitId, std::string_view network,
                     std::string_view placement, std::string_view creativeId);
    void OnAppPause();
    void OnNativeBackground();
    void OnForegroundReturn();
    void OnColdStart();

    void IncrementSessionInterstitialShown() { ++m_sessionInterstitialShownCount; }
    const AdBehaviorProfileData& Profile();
    void Save();

    AdBehaviorProfileData m_profile;
    bool m_isDirty = false;
    int m_sessionInterstitialShownCount = 0;

private:
    void EnsureLoaded();
    void ResolvePendingAdClickJump();
    double SecondsSinceClick() const;

    PublisherSettings m_settings;
    std::function<int()> m_livingDays;
    bool m_loaded = false;
};
