// The saved ad-behaviour profile: the player's recent ad actions, completion samples and a pending click
// jump.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

enum class LivingDaysAdActionType : std::int32_t {
    None = 0,
    ClickRewardAdBtn = 2,
    GainRewardAd = 4,
    ClosedInterAd = 6,
    ClickAd = 8,
    AdQuitGame = 10,
    AdLeaveGame = 12,
};

enum class AdQuitConfidence : std::int32_t { None = 0, Low = 1, Medium = 2, High = 3 };

struct AdBehaviorActionRecord {
    std::int64_t timestampUtcTicks = 0;
    int livingDays = 0;
    LivingDaysAdActionType actionType = LivingDaysAdActionType::None;
};

struct AdCompletedSample {
    std::int64_t timestampUtcTicks = 0;
    bool completed = false;
    bool lockedIncomplete = false;
};

struct AdClickJumpCandidate {
    std::int64_t clickUtcTicks = 0;
    std::int64_t backgroundUtcTicks = 0;
    std::int64_t foregroundUtcTicks = 0;
    std::string sessionId;
    std::string adFormat;
    std::string adUnitId;
    std::string networkName;
    std::string placement;
    std::string creativeId;
    bool sawAppPauseAfterClick = false;
    bool sawNativeBackgroundAfterClick = false;
    bool sawForegroundReturn = false;
    AdQuitConfidence confidence = AdQuitConfidence::None;
};

struct AdBehaviorProfileData {
    std::vector<AdBehaviorActionRecord> livingDaysAdRecords;
    std::vector<AdCompletedSample> adCompletedSamples;
    int livingDaysAdActionScore = 0;
    float adCompletedRate = 1.0f;
    std::optional<AdClickJumpCandidate> pendingAdClickJump;
};

// The JSON text form, member names as the field names. Reading throws nlohmann's exceptions on a
// profile of the wrong shape.
void to_json(nlohmann::json& j, const AdBehaviorProfileData& p);
void from_json(const nlohmann::json& j, AdBehaviorProfileData& p);
