// PrimaryAnalyticsMgr: the primary analytics service: early events kept until its dependency check has
// passed, the cumulative ad-revenue thresholds, and the pending revenue records every service must get.
#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/Singleton.h"
#include "publisher/AdRevenueThreshold.h"
#include "publisher/AnalyticsManager.h"
#include "publisher/PendingRevenueEvent.h"

namespace KXGames::Bundles::Internal {

struct PurchaseData {
    std::string TransactionId;
    std::string Currency;
    std::string Value;
    double DefaultPrice = 0.0;
};

class PrimaryAnalyticsMgr : public Singleton<PrimaryAnalyticsMgr> {
public:
    static constexpr const char* PENDING_REVENUE_KEY = "KX_GRT_PENDING_REVENUE_EVENTS";
    // Our own: the number behind each revenue record's id, so that no two records share one.
    static constexpr const char* kRevenueSequenceKey = "KX_GRT_PENDING_REVENUE_SEQ";
    static constexpr int GRT_USER_LIFETIME_MAX_DAYS = 31;
    // The mediation service's name, sent as "ad_platform".
    static constexpr const char* PLATFORM = "HouseAds";
    static constexpr const char* kAffiliation = "Google Play";

    // Thresholds, saved sums and pending records read; the dependency check started.
    void Init();
    // The dependency check's answer, on the main thread.
    void OnDependencyCheck(bool ok, std::string_view status);
    bool isInit = false;

    // Bare; with one parameter; with a list of parameters (one event). Before the service is ready they
    // wait, in arrival order. False: refused (an empty name, a value without a parameter name).
    bool Log_Event(std::string_view name);
    bool Log_Event(std::string_view name, std::string_view param, AnalyticsValue value);
    bool Log_Event(std::string_view name, const AnalyticsParams& parameters);
    // One event per entry of the map, each with that entry as text.
    bool TrackEvent(std::string_view name, const std::map<std::string, std::string>& parameters);
    void SetUserProperty(std::string_view name, std::string_view value);
    void TrackPurchase(PurchaseData purchase);

    void OnAdRevenuePaid(HouseAdFormat format, const HouseAdImpression& impression);

    // Gives every waiting record to each required service that is ready and has not got it.
    void FlushPendingRevenueEvents();
    // A service has the event with this id: the record's flag is set (and the record done with once
    // every flag is).
    void OnDelivered(AnalyticsChannel channel, const std::string& id);

    const std::vector<AdRevenueThreshold>& Thresholds() const { return m_thresholds; }
    const std::vector<PendingRevenueEvent>& PendingRevenueEvents() const { return m_pending; }
    std::size_t QueuedEvents() const;

private:
    friend class Singleton<PrimaryAnalyticsMgr>;
    PrimaryAnalyticsMgr() = default;

    struct ListEvent {
        std::string name;
        AnalyticsParams parameters;
    };
    struct MapEvent {
        std::string name;
        std::map<std::string, std::string> parameters;
    };

    bool SendNow(std::string_view name, AnalyticsParams parameters, std::string_view id = {});
    void DeliverPurchase(const PurchaseData& purchase);
    void DeliverQueued();
    void LoadPendingRevenueEvents();
    void StorePending();
    void AddPendingRevenueEvent(const std::string& name, double sum);
    int ApplicablePlatforms() const;
    bool ServiceReady(int platform) const;
    bool DeliverTo(int platform, const PendingRevenueEvent& record);

    std::vector<AdRevenueThreshold> m_thresholds;
    std::vector<PendingRevenueEvent> m_pending;
    bool m_pendingLoaded = false;
    bool m_started = false;
    // Handed to a service and not yet confirmed by it (record id, platform): not given again this run.
    std::set<std::pair<std::string, int>> m_inFlight;

    std::deque<PurchaseData> m_purchases;
    std::deque<std::string> m_plainEvents;
    std::deque<MapEvent> m_mapEvents;
    std::deque<ListEvent> m_listEvents;
};

} // namespace KXGames::Bundles::Internal
