// PublisherSettings: the publisher's configuration from "settings/publisher.json": ad pacing, the
// ad-behaviour tiers and the house-ad network.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AgeSignalsService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/ConsentFormService.h"
#include "platform/services/HouseAdNetwork.h"
#include "publisher/AdBehaviorScoreTierConfig.h"

// The desktop build takes the publisher's Android switches and tiers. Every key is optional; a value of
// the wrong kind or out of range keeps its default and logs a warning naming the key.
struct PublisherSettings {
    bool enableOpenIntervalTime = true;
    float firstOpenInterstitialIntervalTime = 60.0f;
    float OpenInterstitialIntervalTime = 60.0f;
    float interstitialIntervalTime = 30.0f;
    bool enableAndroidInterstitialAsReward = true;
    bool enableIOSInterstitialAsReward = true;
    bool enableAndroidAdBehaviorScoreTiering = false;
    bool enableIOSAdBehaviorScoreTiering = false;
    int livingDaysAdScoreCalculateDays = 7;
    int livingDaysAdActionRecordMaxCount = 100;
    int livingDaysAdActionRecordMinCount = 3;
    int adCompletedRecordCount = 20;
    float highToleranceAdCompletedRate = 0.6f;
    float lowToleranceCdMultiplier = 1.5f;
    float adBehaviorMaxCdMultiplier = 3.0f;
    float adBehaviorFinalMaxCdMultiplier = 4.0f;
    std::vector<AdBehaviorScoreTierConfig> androidAdBehaviorScoreTierConfigs = DefaultTiers();
    std::vector<AdBehaviorScoreTierConfig> iosAdBehaviorScoreTierConfigs = DefaultTiers();
    HouseAdSettings houseAds = DefaultHouseAds();
    // "analytics": each outside analytics service's client by its file name ("primary", "social",
    // "attribution", "second_attribution", "gamestats"). The top level's endpoint, queue and retry
    // values go to every service that sets none of its own; no endpoint means the files beside the save.
    std::map<std::string, AnalyticsServiceSettings> analytics = DefaultAnalytics();
    // Developer mode: the consent form at every start, in the consent area whatever the region.
    bool developerMode = false;
    ConsentFormSettings consent;
    AgeSignalsSettings ageSignals;

    // This platform's switches and tiers.
    bool InterstitialAsReward() const { return enableAndroidInterstitialAsReward; }
    bool ScoreTiering() const { return enableAndroidAdBehaviorScoreTiering; }
    const std::vector<AdBehaviorScoreTierConfig>& ScoreTiers() const {
        return androidAdBehaviorScoreTierConfigs;
    }

    static std::vector<AdBehaviorScoreTierConfig> DefaultTiers();
    static HouseAdSettings DefaultHouseAds();
    static std::map<std::string, AnalyticsServiceSettings> DefaultAnalytics();

    // The shipped file (or the text a test put in its place); defaults when it is missing or unreadable.
    static PublisherSettings Load();
    static PublisherSettings Parse(std::string_view text, std::string_view source);

    static constexpr const char* kPath = "settings/publisher.json";
    // For tests: this text stands in for the shipped file until cleared.
    static inline std::optional<std::string> textForTests;
};
