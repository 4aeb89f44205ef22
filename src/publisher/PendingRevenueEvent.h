// PendingRevenueEvent: one revenue event that several services must each receive once, kept in the store
// until every one of them has it, and the collection it is stored in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace KXGames::Bundles::Internal {

struct PendingRevenueEvent {
    static constexpr int REVENUE_PLATFORM_PRIMARY = 1;
    static constexpr int REVENUE_PLATFORM_ATTRIBUTION = 2;
    static constexpr int REVENUE_PLATFORM_SOCIAL = 4;
    static constexpr int REVENUE_PLATFORM_GAMESTATS = 8;
    static constexpr int kSchemaVersion = 2;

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
};

struct PendingRevenueEventCollection {
    std::vector<PendingRevenueEvent> Events;

    // {"Events":[{...}]} with the keys in field order. False, with why, for text that is not such a
    // collection (nothing of it is taken then).
    static bool Parse(std::string_view text, PendingRevenueEventCollection& out, std::string& error);
    std::string ToJson() const;
};

} // namespace KXGames::Bundles::Internal
