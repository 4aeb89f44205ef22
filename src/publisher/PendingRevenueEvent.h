// PendingRevenueEvent: one revenue event that several services must each receive once, kept in the store
// until every one of them has it, and the collection it is stored in.
#pragma once

#include <string>

#include "publisher/PendingEventCollection.h"

namespace KXGames::Bundles::Internal {

struct PendingRevenueEvent {
    static constexpr int REVENUE_PLATFORM_PRIMARY = 1;
    static constexpr int REVENUE_PLATFORM_ATTRIBUTION = 2;
    static constexpr int REVENUE_PLATFORM_SOCIAL = 4;
    static constexpr int REVENUE_PLATFORM_GAMESTATS = 8;
    static constexpr int kSchemaVersion = 2;
    // A stored record without a version was made before versions were kept.
    static constexpr int kUnversioned = 0;
    static constexpr const char* kKind = "revenue";

    int SchemaVersion = kSchemaVersion;
    int RequiredPlatforms = 0;
    std::string EventName;
    double TotalRevenue = 0.0;
    bool PrimarySent = false;
    bool AttributionSent = false;
    bool SocialSent = false;
    bool GameStatsSent = false;
    // The id every service receives this record under, the same after a restart, so that a copy sent
    // again after a kill is recognisable at the receiving end. Stored after the fields above.
    std::string EventId;

    bool Requires(int platform) const { return (RequiredPlatforms & platform) != 0; }
    bool Sent(int platform) const;
    void SetSent(int platform);
    // Every required service has it.
    bool Complete() const;

    // The stored fields, in their stored order.
    template <typename Self, typename Visit> static bool EachField(Self& r, Visit&& visit) {
        return visit("SchemaVersion", r.SchemaVersion) && visit("RequiredPlatforms", r.RequiredPlatforms) &&
               visit("EventName", r.EventName) && visit("TotalRevenue", r.TotalRevenue) &&
               visit("PrimarySent", r.PrimarySent) && visit("AttributionSent", r.AttributionSent) &&
               visit("SocialSent", r.SocialSent) && visit("GameStatsSent", r.GameStatsSent) &&
               visit("EventId", r.EventId);
    }
};

using PendingRevenueEventCollection = PendingEventCollection<PendingRevenueEvent>;

} // namespace KXGames::Bundles::Internal
