// SecondAttributionMgr: the second attribution service: the game's attribution events through the
// facade, ad revenue and purchases.
#pragma once

#include <string_view>

#include "frame/SDKBundle.h"
#include "frame/Singleton.h"
#include "publisher/AnalyticsManager.h"

namespace KXGames::Bundles::Internal {

class SecondAttributionMgr : public Singleton<SecondAttributionMgr>, public IAttributionClient {
public:
    // Its client started with the app version as a global property; the facade's events go to it once
    // the client is up.
    void Init();
    void OnClientStarted();
    bool IsReady() const { return m_ready; }

    bool SendEvent(std::string_view name, const std::optional<EventProperties>& properties) override;
    void OnAdRevenuePaid(HouseAdFormat format, const HouseAdImpression& impression);
    void TrackPurchase(std::string_view productId, double price, std::string_view currency);

    // The version the "app version" property carries.
    static inline std::string appVersion = "1.0.0";

private:
    friend class Singleton<SecondAttributionMgr>;
    SecondAttributionMgr() = default;
    bool m_started = false;
    bool m_ready = false;
};

} // namespace KXGames::Bundles::Internal
