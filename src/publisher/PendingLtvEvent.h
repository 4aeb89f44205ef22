// PendingLtvEvent: one lifetime-value tier waiting for the services that must receive it, and the
// collection it is stored in.
#pragma once

#include <string>

#include "publisher/PendingEventCollection.h"

namespace KXGames::Bundles::Internal {

struct PendingLtvEvent {
    static constexpr int PLATFORM_SOCIAL = 1;
    static constexpr int PLATFORM_ATTRIBUTION = 2;
    static constexpr int PLATFORM_GAMESTATS = 4;
    static constexpr int kSchemaVersion = 1;
    // Tier records have had their version from the first.
    static constexpr int kUnversioned = kSchemaVersion;
    static constexpr const char* kKind = "ltv";

    int SchemaVersion = kSchemaVersion;
    int RequiredPlatforms = 0;
    std::string EventName;
    double TotalLtv = 0.0;
    bool SocialSent = false;
    bool AttributionSent = false;
    bool GameStatsSent = false;
    // The id each service receives the tier under ("ltv-" + name: a tier is sent once per player).
    std::string EventId;

    bool Requires(int platform) const { return (RequiredPlatforms & platform) != 0; }
    bool Sent(int platform) const;
    void SetSent(int platform);
    bool Complete() const;

    // The stored fields, in their stored order.
    template <typename Self, typename Visit> static bool EachField(Self& r, Visit&& visit) {
        return visit("SchemaVersion", r.SchemaVersion) && visit("RequiredPlatforms", r.RequiredPlatforms) &&
               visit("EventName", r.EventName) && visit("TotalLtv", r.TotalLtv) &&
               visit("SocialSent", r.SocialSent) && visit("AttributionSent", r.AttributionSent) &&
               visit("GameStatsSent", r.GameStatsSent) && visit("EventId", r.EventId);
    }
};

using PendingLtvEventCollection = PendingEventCollection<PendingLtvEvent>;

} // namespace KXGames::Bundles::Internal
