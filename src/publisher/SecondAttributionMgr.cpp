// SecondAttributionMgr: events, ad revenue and purchases to the second attribution service.
#include "publisher/SecondAttributionMgr.h"

#include "platform/log/Log.h"
#include "publisher/PrimaryAnalyticsMgr.h"

namespace KXGames::Bundles::Internal {

// Starts the second attribution client once and passes events, ad revenue and purchases to it
// through AnalyticsManager. Init only asks for the start; OnClientStarted marks the client ready
// and registers this object with SDKBundle. Nothing is queued here: until then SendEvent answers
// false, and revenue and purchases are dropped.
void SecondAttributionMgr::Init() {
    if (m_started) return;
    m_started = true;
    if (AnalyticsService* service = AnalyticsManager::Service(AnalyticsChannel::SecondAttribution))
        service->Start();
}

// The order matters: m_ready is set before the registration because SendEvent refuses everything
// without it, and the version property goes ahead of the waiting events. A repeated call does
// nothing, so the property is sent once.
void SecondAttributionMgr::OnClientStarted() {
    if (m_ready) return;
    m_ready = true;
    AnalyticsManager::Send(AnalyticsChannel::SecondAttribution, "globalProperty", "app version",
                           {{"value", appVersion}});
    // What the game reported before waits in the facade, in order; it goes now.
    SDKBundle::SetAttributionClient(this);
}

// False means the client is not up yet or the event was refused; only the refusal is logged.
// Absent properties are sent as an empty list.
bool SecondAttributionMgr::SendEvent(std::string_view name,
                                     const std::optional<EventProperties>& properties) {
    if (!m_ready) return false;
    AnalyticsParams params;
    if (properties) {
        for (const auto& [key, value] : *properties)
            params.push_back({key, value});
    }
    if (AnalyticsManager::Send(AnalyticsChannel::SecondAttribution, "event", name, std::move(params)))
        return true;
    Log::ErrorF("SecondAttributionMgr: sendEvent failed: {} was not taken", name);
    return false;
}

// The revenue is passed on per impression, without a sum or threshold, and is labelled as USD.
void SecondAttributionMgr::OnAdRevenuePaid(HouseAdFormat, const HouseAdImpression& impression) {
    if (!m_ready) return;
    if (!AnalyticsManager::Send(AnalyticsChannel::SecondAttribution, "adRevenue", "ad_revenue",
                                {{"source", std::string(PrimaryAnalyticsMgr::PLATFORM)},
                                 {"currency", std::string("USD")},
                                 {"revenue", impression.revenue},
                                 {"ad_unit_id", impression.adUnit},
                                 {"network", impression.network},
                                 {"placement", impression.placement}})) {
        Log::Error("SecondAttributionMgr: OnPaidEvent failed: the impression was not taken");
    }
}

void SecondAttributionMgr::TrackPurchase(std::string_view productId, double price,
                                         std::string_view currency) {
    if (!m_ready) return;
    AnalyticsManager::Send(
        AnalyticsChannel::SecondAttribution, "purchase", "in_app_purchase",
        {{"product_id", std::string(productId)}, {"price", price}, {"currency", std::string(currency)}});
}

} // namespace KXGames::Bundles::Internal
