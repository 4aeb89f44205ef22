// AttributionMgr: the first attribution service: events once its client has started, two of them
// limited to 50 a player, ad revenue and purchases.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "frame/Singleton.h"
#include "publisher/AnalyticsManager.h"

namespace KXGames::Bundles::Internal {

class AttributionMgr : public Singleton<AttributionMgr> {
public:
    static constexpr int kLimitedEventMax = 50;
    // Our own: how often a limited event was sent, per name.
    static constexpr const char* kLimitedCountPrefix = "KX_ATTRIBUTION_SENT_";

    // Without a developer key it warns and stays unready; otherwise its client starts.
    void Init();
    // The client has started (main thread): milestones of every channel and the pending records go.
    void OnClientStarted();
    bool isInitialized = false;

    // Refused (false) for an empty name, before isInitialized, and for a limited event sent 50 times.
    bool LogEvent(std::string_view name, const std::map<std::string, std::string>& properties = {},
                  std::string_view eventId = {});
    void OnAdRevenuePaid(HouseAdFormat format, const HouseAdImpression& impression);
    void TrackPurchase(std::string_view productId, double price, std::string_view currency,
                       std::string_view transactionId);
    static bool IsLimited(std::string_view name);

private:
    friend class Singleton<AttributionMgr>;
    AttributionMgr() = default;
    bool m_started = false;
};

} // namespace KXGames::Bundles::Internal
