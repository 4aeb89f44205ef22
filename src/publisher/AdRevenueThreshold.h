// AdRevenueThreshold: one cumulative ad-revenue threshold of the primary analytics service.
#pragma once

#include <string>

namespace KXGames::Bundles::Internal {

struct AdRevenueThreshold {
    float Threshold = 0.0f;
    std::string EventName;
    std::string PrefsKey;
    // Dollars summed towards this threshold, kept in single precision between impressions.
    float AccumulatedRevenue = 0.0f;
};

} // namespace KXGames::Bundles::Internal
