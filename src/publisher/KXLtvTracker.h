// KXLtvTracker: lifetime ad revenue and its nine tiers, each sent once per player to every service.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "publisher/AnalyticsManager.h"
#include "publisher/PendingLtvEvent.h"

namespace KXGames::Bundles::Internal {

class KXLtvTracker {
public:
    KXLtvTracker() = delete;

    static constexpr const char* TOTAL_KEY = "KX_LTV_TOTAL_AD_REVENUE";
    static constexpr const char* PENDING_KEY = "KX_LTV_PENDING_EVENTS";
    static constexpr const char* DONE_PREFIX = "KX_LTV_DONE_";

    struct Tier {
        const char* EventName;
        float Threshold;
        int MaxLivingDays;
    };
    static const std::vector<Tier>& Tiers();

    static void Init();
    static void OnAdRevenuePaid(HouseAdFormat format, const HouseAdImpression& impression);
    // The tiers the total has reached that are neither done nor waiting become records, then go.
    static void CheckTiers(double total);
    static void FlushPending();
    static void OnDelivered(AnalyticsChannel channel, const std::string& id);

    static const std::vector<PendingLtvEvent>& Pending() { return s_pending; }
    static void ResetForTests();

private:
    static void Load();
    static void Store();

    static inline std::vector<PendingLtvEvent> s_pending;
    static inline bool s_loaded = false;
    static inline bool s_started = false;
    static inline std::set<std::pair<std::string, int>> s_inFlight;
};

} // namespace KXGames::Bundles::Internal
