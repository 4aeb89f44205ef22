// AttributionMgr: events, ad revenue and purchases to the first attribution service.
#include "publisher/AttributionMgr.h"

#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "publisher/KXLtvTracker.h"
#include "publisher/PrimaryAnalyticsMgr.h"
#include "publisher/SocialEventsMgr.h"

namespace KXGames::Bundles::Internal {

// Gates what is bound for the Attribution channel behind one flag, isInitialized. Init only asks
// the client to start; OnClientStarted raises the flag later and releases the records that waited
// for it. Until then LogEvent answers false and the ad revenue and purchase calls return without
// queueing, so a caller that needs an event to arrive keeps it and tries again, as KXLtvTracker
// does.
void AttributionMgr::Init() {
    if (m_started) return;
    // Set before the settings are looked at, so a start without a key is final too: a later Init
    // returns at once.
    m_started = true;
    AnalyticsService* service = AnalyticsManager::Service(AnalyticsChannel::Attribution);
    if (!AnalyticsManager::IsConfigured(AnalyticsChannel::Attribution) || service == nullptr) {
        // The shipped settings carry no key, so this is how the desktop game starts: worth a line, not a
        // warning at every start.
        Log::Info("AttributionMgr: no developer key is set; attribution stays off");
        return;
    }
    service->Start();
}

void AttributionMgr::OnClientStarted() {
    if (isInitialized) return;
    // Has to come before the flushes: KXLtvTracker::FlushPending asks for this flag through
    // AttributionDispatcher and would pass this service over if it were still false.
    isInitialized = true;
    AnalyticsManager::FlushMilestones(MilestoneFlush::All);
    PrimaryAnalyticsMgr::Instance().FlushPendingRevenueEvents();
    KXLtvTracker::FlushPending();
}

bool AttributionMgr::IsLimited(std::string_view name) {
    return name == "ad_Total_Reward_Showed" || name == "ad_Total_Interstitial_Showed";
}

bool AttributionMgr::LogEvent(std::string_view name, const std::map<std::string, std::string>& properties,
                              std::string_view eventId) {
    if (name.empty() || !isInitialized) return false;
    const std::string countKey = std::string(kLimitedCountPrefix) + std::string(name);
    PrefStore& store = PrefStore::Current();
    const bool limited = IsLimited(name);
    // With 49 stored the event still goes out and the count becomes 50; the next one is refused
    // here.
    if (limited && store.GetInt(countKey, 0) >= kLimitedEventMax) return false;
    AnalyticsParams params;
    for (const auto& [key, value] : properties)
        params.push_back({key, value});
    if (!AnalyticsManager::Send(AnalyticsChannel::Attribution, "event", name, std::move(params), eventId)) {
        Log::ErrorF("AttributionMgr: sendEvent failed: {} was not taken", name);
        return false;
    }
    // Counted only after the client took the event, so a refused one uses up none of the 50.
    if (limited) store.SetInt(countKey, store.GetInt(countKey, 0) + 1);
    return true;
}

void AttributionMgr::OnAdRevenuePaid(HouseAdFormat, const HouseAdImpression& impression) {
    if (!isInitialized) return;
    AnalyticsParams params = {
        {"network",
         impression.network.empty() ? std::string(PrimaryAnalyticsMgr::PLATFORM) : impression.network},
        {"source", std::string(PrimaryAnalyticsMgr::PLATFORM)},
        {"currency", std::string("USD")},
        {"revenue", impression.revenue},
        {"ad_unit", impression.adUnit},
        {"ad_type", impression.format},
        {"placement", impression.placement},
        {"ad_unit_id", impression.adUnit},
        {"revenue_precision", impression.precision},
    };
    // While no country is known the field is left out altogether rather than sent empty.
    if (!SocialEventsMgr::Instance().country.empty())
        params.push_back({"country", SocialEventsMgr::Instance().country});
    if (!AnalyticsManager::Send(AnalyticsChannel::Attribution, "adRevenue", "ad_revenue", std::move(params)))
        Log::Error("AttributionMgr: AdRevenue failed: the impression was not taken");
}

void AttributionMgr::TrackPurchase(std::string_view productId, double price, std::string_view currency,
                                   std::string_view transactionId) {
    if (!isInitialized) return;
    // The transaction id travels as a parameter; no delivery id is handed to Send.
    AnalyticsManager::Send(AnalyticsChannel::Attribution, "purchase", "in_app_purchase",
                           {{"product_id", std::string(productId)},
                            {"price", price},
                            {"currency", std::string(currency)},
                            {"quantity", std::int64_t{1}},
                            {"transaction_id", std::string(transactionId)}});
}

} // namespace KXGames::Bundles::Internal
