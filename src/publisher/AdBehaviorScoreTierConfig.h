// A score tier of the ad-behaviour pacing: a band of scores and the cool-down multiplier it earns.
#pragma once

#include <string>
#include <vector>

struct AdBehaviorCdStageConfig {
    int triggerThreshold = -1;
    float cdMultiplier = 1.0f;
};

struct AdBehaviorScoreTierConfig {
    std::string tierName;
    int minScore = 0;
    // Negative: no upper bound.
    int maxScore = -1;
    float cdMultiplier = 1.0f;
    std::vector<AdBehaviorCdStageConfig> stagedMultipliers;
};
