// PendingLtvEvent: one lifetime-value tier waiting for the services that must receive it, and the
// collection it is stored in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace KXGames::Bundles::Internal {

struct PendingLtvEvent {
    static constexpr int PLATFORM_SOCIAL = 1;
    static constexpr int PLATFORM_ATTRIBUTION = 2;
    static constexpr int PLATFORM_GAMESTATS = 4;
    static constexpr int kSchemaVersion = 1;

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
};

struct PendingLtvEventCollection {
    std::vector<PendingLtvEvent> Events;

    static bool Parse(std::string_view text, PendingLtvEventCollection& out, std::string& error);
    std::string ToJson() const;
};

} // namespace KXGames::Bundles::Internal
