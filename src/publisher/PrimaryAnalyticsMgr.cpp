// PrimaryAnalyticsMgr: events to the primary service, revenue thresholds and the pending revenue records.
#include "publisher/PrimaryAnalyticsMgr.h"

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "publisher/AttributionDispatcher.h"
#include "publisher/AttributionMgr.h"
#include "publisher/SocialEventsMgr.h"

namespace KXGames::Bundles::Internal {

namespace {

// The order in which FlushPendingRevenueEvents offers a record to the services. A platform that a
// record requires but that is absent here would never be sent, and the record would stay pending.
constexpr int kPlatforms[] = {
    PendingRevenueEvent::REVENUE_PLATFORM_PRIMARY, PendingRevenueEvent::REVENUE_PLATFORM_ATTRIBUTION,
    PendingRevenueEvent::REVENUE_PLATFORM_SOCIAL, PendingRevenueEvent::REVENUE_PLATFORM_GAMESTATS};

// Maps the channel of a delivery confirmation to its bit in the revenue record; 0 is no bit and
// tells OnDelivered to ignore the channel.
int PlatformOf(AnalyticsChannel channel) {
    switch (channel) {
    case AnalyticsChannel::Primary:
        return PendingRevenueEvent::REVENUE_PLATFORM_PRIMARY;
    case AnalyticsChannel::Attribution:
        return PendingRevenueEvent::REVENUE_PLATFORM_ATTRIBUTION;
    case AnalyticsChannel::Social:
        return PendingRevenueEvent::REVENUE_PLATFORM_SOCIAL;
    case AnalyticsChannel::GameStats:
        return PendingRevenueEvent::REVENUE_PLATFORM_GAMESTATS;
    default:
        return 0;
    }
}

// One parameter set shared by all the per-impression events, so they report the same value for the
// same impression.
AnalyticsParams ImpressionParams(const HouseAdImpression& impression) {
    return {
        {"ad_platform", std::string(PrimaryAnalyticsMgr::PLATFORM)},
        {"ad_source", impression.network},
        {"ad_unit_name", impression.adUnit},
        {"ad_format", impression.format},
        {"value", impression.revenue},
        {"currency", std::string("USD")},
    };
}

} // namespace

void PrimaryAnalyticsMgr::Init() {
    // A second call would reload the sums and start the service again.
    if (m_started) return;
    m_started = true;
    m_thresholds = {
        {0.01f, "Total_Ads_Revenue_001", "AD_REVENUE_001"},
        {0.02f, "Total_Ads_Revenue_002", "AD_REVENUE_002"},
        {0.03f, "Total_Ads_Revenue_003", "AD_REVENUE_003"},
        {0.05f, "Total_Ads_Revenue_005", "AD_REVENUE_005"},
        {0.1f, "Total_Ads_Revenue_01", "AD_REVENUE_01"},
    };
    // Each threshold resumes the sum saved under its own key. Sums and pending records are
    // restored before the service starts, so a dependency answer that comes during Start finds
    // them in place.
    PrefStore& store = PrefStore::Current();
    for (AdRevenueThreshold& t : m_thresholds)
        t.AccumulatedRevenue = store.GetFloat(t.PrefsKey, 0.0f);
    LoadPendingRevenueEvents();
    if (AnalyticsService* service = AnalyticsManager::Service(AnalyticsChannel::Primary)) {
        service->Start();
    } else {
        Log::Info("PrimaryAnalyticsMgr: no client; its events wait");
    }
}

void PrimaryAnalyticsMgr::OnDependencyCheck(bool ok, std::string_view status) {
    if (ok) {
        // Must come before the calls below: TrackEvent would put the queued map events back in the
        // queue, and ServiceReady would hold back the primary service's pending records.
        isInit = true;
        DeliverQueued();
        AnalyticsManager::FlushMilestones(MilestoneFlush::Primary);
        FlushPendingRevenueEvents();
    } else {
        Log::ErrorF("PrimaryAnalyticsMgr: Could not resolve all dependencies: {}", status);
    }
    // The game-statistics service starts either way; without the primary one it only lacks its group.
    AnalyticsManager::StartGameStats();
}

// True means the service took the event, not that it was delivered; confirmation comes later
// through OnDelivered. A refusal is logged and the event is not queued again here.
bool PrimaryAnalyticsMgr::SendNow(std::string_view name, AnalyticsParams parameters, std::string_view id) {
    if (AnalyticsManager::Send(AnalyticsChannel::Primary, "event", name, std::move(parameters), id))
        return true;
    Log::ErrorF("PrimaryAnalyticsMgr: LogEvent failed: {} was not taken", name);
    return false;
}

// Before the service is ready the name is copied into a queue and true is returned, so true can
// mean queued as well as taken.
bool PrimaryAnalyticsMgr::Log_Event(std::string_view name) {
    if (name.empty()) return false;
    if (!isInit) {
        m_plainEvents.emplace_back(name);
        return true;
    }
    return SendNow(name, {});
}

bool PrimaryAnalyticsMgr::Log_Event(std::string_view name, std::string_view param, AnalyticsValue value) {
    if (name.empty()) return false;
    if (param.empty()) {
        Log::ErrorF("PrimaryAnalyticsMgr: {} has a value but no parameter name", name);
        return false;
    }
    // Goes through the list overload, so an early event waits in m_listEvents rather than among
    // the plain names.
    return Log_Event(name, AnalyticsParams{{std::string(param), std::move(value)}});
}

bool PrimaryAnalyticsMgr::Log_Event(std::string_view name, const AnalyticsParams& parameters) {
    if (name.empty()) return false;
    if (!isInit) {
        m_listEvents.push_back({std::string(name), parameters});
        return true;
    }
    return SendNow(name, parameters);
}

// Sends one event per map entry, each with a single parameter: {level: 3, mode: easy} sends the
// name twice. An empty map sends it once without parameters.
bool PrimaryAnalyticsMgr::TrackEvent(std::string_view name,
                                     const std::map<std::string, std::string>& parameters) {
    if (name.empty()) return false;
    if (!isInit) {
        m_mapEvents.push_back({std::string(name), parameters});
        return true;
    }
    if (parameters.empty()) return SendNow(name, {});
    bool all = true;
    // SendNow stands left of && so that a refused entry does not stop the remaining ones from
    // being sent.
    for (const auto& [key, value] : parameters)
        all = SendNow(name, {{key, value}}) && all;
    return all;
}

void PrimaryAnalyticsMgr::SetUserProperty(std::string_view name, std::string_view value) {
    // Unlike events, a property set before the service is ready is dropped, not queued.
    if (!isInit || name.empty()) return;
    AnalyticsManager::Send(AnalyticsChannel::Primary, "userProperty", name, {{"value", std::string(value)}});
}

void PrimaryAnalyticsMgr::TrackPurchase(PurchaseData purchase) {
    if (!isInit) {
        m_purchases.push_back(std::move(purchase));
        return;
    }
    DeliverPurchase(purchase);
}

// Sends two events with different amounts: "purchase" carries Value in the purchase's own
// currency, and "Total_Revenue" carries DefaultPrice labelled as USD.
void PrimaryAnalyticsMgr::DeliverPurchase(const PurchaseData& purchase) {
    SendNow("purchase", {
                            {"transaction_id", purchase.TransactionId},
                            {"affiliation", std::string(kAffiliation)},
                            {"currency", purchase.Currency},
                            {"value", purchase.Value},
                            {"tax", std::string()},
                            {"shipping", std::string()},
                            {"coupon", std::string()},
                        });
    SendNow("Total_Revenue", {{"value", purchase.DefaultPrice}, {"currency", std::string("USD")}});
}

// Called from OnDependencyCheck once isInit is set. The queues are moved to locals first, so the
// loops walk lists that no later call can alter.
void PrimaryAnalyticsMgr::DeliverQueued() {
    // The lists in their fixed order, each in arrival order.
    std::deque<PurchaseData> purchases = std::move(m_purchases);
    std::deque<std::string> plain = std::move(m_plainEvents);
    std::deque<MapEvent> maps = std::move(m_mapEvents);
    std::deque<ListEvent> lists = std::move(m_listEvents);
    // A moved-from deque holds an unspecified state, so each is cleared to make QueuedEvents count
    // from zero.
    m_purchases.clear();
    m_plainEvents.clear();
    m_mapEvents.clear();
    m_listEvents.clear();
    for (const PurchaseData& p : purchases)
        DeliverPurchase(p);
    for (const std::string& name : plain)
        SendNow(name, {});
    for (const MapEvent& e : maps)
        TrackEvent(e.name, e.parameters);
    for (ListEvent& e : lists)
        SendNow(e.name, std::move(e.parameters));
}

std::size_t PrimaryAnalyticsMgr::QueuedEvents() const {
    return m_purchases.size() + m_plainEvents.size() + m_mapEvents.size() + m_listEvents.size();
}

void PrimaryAnalyticsMgr::OnAdRevenuePaid(HouseAdFormat format, const HouseAdImpression& impression) {
    // Impressions paid before the service is ready are neither sent nor added to the threshold
    // sums.
    if (!isInit) return;
    const int days = AnalyticsManager::LivingDays();
    // The last day of the limit still counts as young. Older players skip "ad_impression" and the
    // threshold sums below, but still send the other events.
    const bool young = days <= GRT_USER_LIFETIME_MAX_DAYS;
    const AnalyticsParams params = ImpressionParams(impression);
    if (young) SendNow("ad_impression", params);
    SendNow("Ad_Impression_Revenue", params);
    const double hours = AnalyticsManager::HoursSinceFirstOpen();
    // The 48-hour event is nested, so it needs the same minimum revenue. At 50 hours an impression
    // of 0.02 sends both events, and one of 0.005 sends neither.
    if (hours >= 24.0 && impression.revenue >= 0.01) {
        SendNow("KX_Ad_After24H_001", params);
        if (hours >= 48.0) SendNow("KX_Ad_After48H_001", params);
    }
    if (format != HouseAdFormat::Banner) {
        const double played = AnalyticsManager::ActivePlaySeconds();
        // The steps add up: 9000 seconds of play sends the 1H and 2H events but not the 3H one.
        if (played >= 3600.0) SendNow("KX_Ad_Play1H", params);
        if (played >= 7200.0) SendNow("KX_Ad_Play2H", params);
        if (played >= 10800.0) SendNow("KX_Ad_Play3H", params);
    }
    if (!young) return;
    PrefStore& store = PrefStore::Current();
    // Each threshold keeps its own sum. From zero, an impression of 0.04 passes 0.01, 0.02 and
    // 0.03, while the 0.05 and 0.1 entries save 0.04 and wait.
    for (AdRevenueThreshold& t : m_thresholds) {
        const double sum = impression.revenue + static_cast<double>(t.AccumulatedRevenue);
        if (sum >= static_cast<double>(t.Threshold)) {
            // Nothing is carried over: 0.004 saved plus 0.008 gives 0.012, which is reported whole
            // against 0.01, and the sum restarts at 0. The reset is written before
            // AddPendingRevenueEvent because that call flushes the store, saving the reset along
            // with the new record.
            t.AccumulatedRevenue = 0.0f;
            store.SetFloat(t.PrefsKey, 0.0f);
            AddPendingRevenueEvent(t.EventName, sum);
            SendNow("Total_Revenue", {{"value", sum}, {"currency", std::string("USD")}});
        } else {
            t.AccumulatedRevenue = static_cast<float>(sum);
            store.SetFloat(t.PrefsKey, t.AccumulatedRevenue);
        }
    }
    store.Save();
}

// Runs once, as a second read would append the same records to m_pending again. Init and every
// user that adds or flushes records call it first.
void PrimaryAnalyticsMgr::LoadPendingRevenueEvents() {
    if (m_pendingLoaded) return;
    m_pendingLoaded = true;
    std::vector<PendingRevenueEvent> read = PendingRevenueEventCollection::Load(PENDING_REVENUE_KEY);
    if (read.empty()) return;
    PrefStore& store = PrefStore::Current();
    bool changed = false;
    int sequence = store.GetInt(kRevenueSequenceKey, 0);
    for (PendingRevenueEvent& r : read) {
        // Covers versions 0 and 1. Their RequiredPlatforms is replaced by the services that apply
        // now, while their sent flags are kept, so services already served are not sent the record
        // again.
        if (r.SchemaVersion <= 1) {
            r.SchemaVersion = PendingRevenueEvent::kSchemaVersion;
            r.RequiredPlatforms = ApplicablePlatforms();
            changed = true;
        }
        if (r.EventId.empty()) {
            // Continues the stored counter: at 7, two records without an id get the prefixes
            // "rev-8-" and "rev-9-", and 9 is saved. The id must be stored, or a restart would
            // give the record another one.
            r.EventId = fmt::format("rev-{}-{}", ++sequence, r.EventName);
            changed = true;
        }
        m_pending.push_back(std::move(r));
    }
    if (changed) {
        store.SetInt(kRevenueSequenceKey, sequence);
        StorePending();
    }
}

// Builds the mask a record keeps from then on: 9 with neither optional service, 11 with
// attribution, 13 with social, 15 with both.
int PrimaryAnalyticsMgr::ApplicablePlatforms() const {
    int platforms =
        PendingRevenueEvent::REVENUE_PLATFORM_PRIMARY | PendingRevenueEvent::REVENUE_PLATFORM_GAMESTATS;
    if (AnalyticsManager::IsConfigured(AnalyticsChannel::Attribution))
        platforms |= PendingRevenueEvent::REVENUE_PLATFORM_ATTRIBUTION;
    if (AnalyticsManager::IsConfigured(AnalyticsChannel::Social))
        platforms |= PendingRevenueEvent::REVENUE_PLATFORM_SOCIAL;
    return platforms;
}

void PrimaryAnalyticsMgr::StorePending() {
    PendingRevenueEventCollection::Store(PENDING_REVENUE_KEY, m_pending);
}

void PrimaryAnalyticsMgr::AddPendingRevenueEvent(const std::string& name, double sum) {
    // Loading comes first because StorePending rewrites the whole list; without it the stored
    // records would be overwritten by the new one alone.
    LoadPendingRevenueEvents();
    PrefStore& store = PrefStore::Current();
    const int sequence = store.GetInt(kRevenueSequenceKey, 0) + 1;
    store.SetInt(kRevenueSequenceKey, sequence);
    PendingRevenueEvent r;
    r.RequiredPlatforms = ApplicablePlatforms();
    r.EventName = name;
    r.TotalRevenue = sum;
    r.EventId = fmt::format("rev-{}-{}", sequence, name);
    m_pending.push_back(std::move(r));
    // Stored before any service is offered the record, so a kill during sending still leaves it to
    // be sent again under the same id. This flush also saves the raised sequence number.
    StorePending();
    FlushPendingRevenueEvents();
}

// A service that is not ready is skipped, not failed; its flag stays unset and a later flush tries
// again.
bool PrimaryAnalyticsMgr::ServiceReady(int platform) const {
    switch (platform) {
    case PendingRevenueEvent::REVENUE_PLATFORM_PRIMARY:
        return isInit;
    case PendingRevenueEvent::REVENUE_PLATFORM_ATTRIBUTION:
        return AttributionDispatcher::IsInitialized();
    case PendingRevenueEvent::REVENUE_PLATFORM_SOCIAL:
        return SocialEventsMgr::Instance().IsReady();
    case PendingRevenueEvent::REVENUE_PLATFORM_GAMESTATS:
        return AnalyticsManager::IsGameStatsReady();
    default:
        return false;
    }
}

// Returns whether the service took the event, which only marks it in flight; the sent flag waits
// for OnDelivered. The event id goes along to all four services.
bool PrimaryAnalyticsMgr::DeliverTo(int platform, const PendingRevenueEvent& r) {
    switch (platform) {
    case PendingRevenueEvent::REVENUE_PLATFORM_PRIMARY:
        return SendNow(r.EventName,
                       {{"ad_platform", std::string(PLATFORM)},
                        {"value", r.TotalRevenue},
                        {"currency", std::string("USD")}},
                       r.EventId);
    case PendingRevenueEvent::REVENUE_PLATFORM_ATTRIBUTION:
        // The parameters here are text, and "{}" formats the double in the shortest form that
        // reads back as the same value.
        return AttributionDispatcher::LogEvent(
            r.EventName,
            {{"ad_platform", PLATFORM}, {"value", fmt::format("{}", r.TotalRevenue)}, {"currency", "USD"}},
            r.EventId);
    case PendingRevenueEvent::REVENUE_PLATFORM_SOCIAL:
        return SocialEventsMgr::Instance().LogPurchase(
            static_cast<float>(r.TotalRevenue), "USD",
            AnalyticsParams{{"ad_platform", std::string(PLATFORM)}}, r.EventId);
    case PendingRevenueEvent::REVENUE_PLATFORM_GAMESTATS:
        // This service gets only the name and id, not the sum.
        return AnalyticsManager::DispatchUserValueEvent(r.EventName, r.EventId);
    default:
        return false;
    }
}

void PrimaryAnalyticsMgr::FlushPendingRevenueEvents() {
    LoadPendingRevenueEvents();
    // From the newest back, as the records were always walked; a flag is set only when the service
    // confirms it has the event (OnDelivered), so a kill before that sends it again under its id.
    for (std::size_t i = m_pending.size(); i-- > 0;) {
        // A copy, because a confirmation that reaches OnDelivered during a delivery can erase from
        // m_pending and leave a reference dangling.
        const PendingRevenueEvent r = m_pending[i];
        for (int platform : kPlatforms) {
            if (!r.Requires(platform) || r.Sent(platform) || !ServiceReady(platform)) continue;
            // Taken but not yet confirmed: without this test, each new threshold record would make
            // the flush send the older ones again.
            if (m_inFlight.count({r.EventId, platform}) != 0) continue;
            // A refused event is not marked, so the next flush offers it again.
            if (DeliverTo(platform, r)) m_inFlight.insert({r.EventId, platform});
        }
    }
}

void PrimaryAnalyticsMgr::OnDelivered(AnalyticsChannel channel, const std::string& id) {
    const int platform = PlatformOf(channel);
    // Only revenue ids start with "rev-"; a tier id such as "ltv-..." is left alone.
    if (platform == 0 || id.rfind("rev-", 0) != 0) return;
    // Cleared before the records are searched, so the pair is released even if no record matches.
    m_inFlight.erase({id, platform});
    bool changed = false;
    for (PendingRevenueEvent& r : m_pending) {
        if (r.EventId != id || !r.Requires(platform) || r.Sent(platform)) continue;
        r.SetSent(platform);
        changed = true;
    }
    // A repeated confirmation finds the flag already set and ends here without writing the store.
    if (!changed) return;
    // Complete records leave the list before it is stored; when the last one goes, Store deletes
    // the key.
    std::erase_if(m_pending, [](const PendingRevenueEvent& r) { return r.Complete(); });
    StorePending();
}

} // namespace KXGames::Bundles::Internal
