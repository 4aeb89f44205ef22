// SocialEventsMgr: app events and purchases to the social service, kept (200 of each kind) until it is up.
#include "publisher/SocialEventsMgr.h"

#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "publisher/KXLtvTracker.h"
#include "publisher/PrimaryAnalyticsMgr.h"

namespace KXGames::Bundles::Internal {

// Sends app events, purchases and ad revenue to the social service, holding events and purchases
// in memory until its client is up. Init and each resume lead to TryInit, which starts the client
// or finds it ready. OnClientInitialised then empties the queues, and from there on everything is
// sent directly. m_requested, m_attempting and m_ready keep a start from being made too early,
// twice at once or again after success.
void SocialEventsMgr::Init() {
    m_requested = true;
    TryInit();
}

// This is the retry after a failed start: OnClientFailed clears m_attempting, so TryInit may start
// the client again. Before Init it does nothing.
void SocialEventsMgr::OnApplicationResume() {
    if (m_requested && !m_ready) TryInit();
}

void SocialEventsMgr::TryInit() {
    AnalyticsService* service = AnalyticsManager::Service(AnalyticsChannel::Social);
    if (service == nullptr || !AnalyticsManager::IsConfigured(AnalyticsChannel::Social)) return;
    if (service->IsReady()) {
        OnClientInitialised();
        return;
    }
    if (m_attempting) return;
    // Set before Start, so that an answer arriving during that call can clear it and is not
    // overwritten afterwards.
    m_attempting = true;
    service->Start();
}

// m_ready must be set before the queues are emptied, or LogEvent would put each event back into
// its queue. The early return keeps the activation event from being sent twice.
void SocialEventsMgr::OnClientInitialised() {
    m_attempting = false;
    if (m_ready) return;
    m_ready = true;
    // Automatic app events off, advertiser tracking on, and the activation of the app.
    AnalyticsManager::Send(AnalyticsChannel::Social, "activateApp", "fb_mobile_activate_app");
    // Purchases first, from the oldest, up to the first one the service refuses.
    while (!m_purchases.empty()) {
        if (!SendPurchase(m_purchases.front())) break;
        // Removed only once it has been taken, so a refused purchase stays at the front.
        m_purchases.pop_front();
    }
    // The queues are moved out and then cleared, because a moved-from deque has no guaranteed
    // content. Arrival order holds within each kind, but every bare event goes before those with
    // parameters.
    std::deque<std::string> plain = std::move(m_plain);
    std::deque<ParamEvent> withParams = std::move(m_withParams);
    m_plain.clear();
    m_withParams.clear();
    for (const std::string& name : plain)
        LogEvent(name);
    for (const ParamEvent& e : withParams)
        LogEvent(e.name, e.parameters);
    AnalyticsManager::FlushMilestones(MilestoneFlush::Social);
    PrimaryAnalyticsMgr::Instance().FlushPendingRevenueEvents();
    KXLtvTracker::FlushPending();
}

// The waiting events and purchases stay queued for the next attempt.
void SocialEventsMgr::OnClientFailed(std::string_view status) {
    m_attempting = false;
    Log::ErrorF("SocialEventsMgr: initialisation failed: {}", status);
}

bool SocialEventsMgr::LogEvent(std::string_view name) {
    return LogEvent(name, AnalyticsParams{});
}

bool SocialEventsMgr::LogEvent(std::string_view name, std::string_view param, AnalyticsValue value) {
    return LogEvent(name, AnalyticsParams{{std::string(param), std::move(value)}});
}

// The other overloads end up here. True means sent or kept, so a caller cannot tell the two apart.
// A full queue refuses the newcomer and keeps the older events; bare events and those with
// parameters are counted separately, so one kind cannot crowd out the other.
bool SocialEventsMgr::LogEvent(std::string_view name, const AnalyticsParams& parameters) {
    if (name.empty()) return false;
    if (!m_ready) {
        const bool plain = parameters.empty();
        if ((plain ? m_plain.size() : m_withParams.size()) >= kMaxStored) {
            Log::WarningF("SocialEventsMgr: {} not kept: {} events wait already", name, kMaxStored);
            return false;
        }
        if (plain) {
            m_plain.emplace_back(name);
        } else {
            m_withParams.push_back({std::string(name), parameters});
        }
        return true; // kept until the client is up
    }
    if (AnalyticsManager::Send(AnalyticsChannel::Social, "appEvent", name, parameters)) return true;
    Log::ErrorF("SocialEventsMgr: LogAppEvent failed: {} was not taken", name);
    return false;
}

// The app id and the currency are checked before anything is stored, so a purchase that lacks
// either never waits in the queue. As with events, true may mean only that it was kept.
bool SocialEventsMgr::LogPurchase(float amount, std::string_view currency,
                                  std::optional<AnalyticsParams> parameters, std::string_view eventId) {
    if (!AnalyticsManager::IsConfigured(AnalyticsChannel::Social)) {
        Log::Error("SocialEventsMgr: LogPurchase without a social app id");
        return false;
    }
    if (currency.empty()) {
        Log::Error("SocialEventsMgr: LogPurchase without a currency");
        return false;
    }
    StoredPurchaseEvent purchase{amount, std::string(currency), std::move(parameters), std::string(eventId)};
    if (m_ready) return SendPurchase(purchase);
    if (m_purchases.size() >= kMaxStored) {
        Log::WarningF("SocialEventsMgr: purchase not kept: {} purchases wait already", kMaxStored);
        return false;
    }
    m_purchases.push_back(std::move(purchase));
    return true;
}

// Amount and currency come first and the caller's parameters are appended after them. The event id
// is handed over separately, not as a parameter.
bool SocialEventsMgr::SendPurchase(const StoredPurchaseEvent& purchase) {
    AnalyticsParams params = {{"amount", static_cast<double>(purchase.Amount)},
                              {"currency", purchase.Currency}};
    if (purchase.Parameters)
        params.insert(params.end(), purchase.Parameters->begin(), purchase.Parameters->end());
    if (AnalyticsManager::Send(AnalyticsChannel::Social, "purchase", "fb_mobile_purchase", std::move(params),
                               purchase.EventId)) {
        return true;
    }
    Log::Error("SocialEventsMgr: LogPurchase failed: the purchase was not taken");
    return false;
}

// The sum of ad revenue at which a purchase is reported, by country code. The comparison is exact,
// so "us" falls through to 0.01 like any country not listed.
double SocialEventsMgr::PurchaseThreshold(std::string_view c) {
    if (c == "US") return 0.05;
    if (c == "GB" || c == "DE") return 0.03;
    if (c == "BR" || c == "FR") return 0.02;
    return 0.01;
}

// Reports each impression and also adds its revenue to a saved sum, which is reported as one
// purchase when it reaches the country's threshold. Day 31 still counts, day 32 does not. For US,
// a saved 0.04 plus 0.012 gives 0.052, which passes 0.05, so 0.052 is reported and the sum
// restarts at 0.
void SocialEventsMgr::OnAdRevenuePaid(HouseAdFormat, const HouseAdImpression& impression) {
    if (!m_ready || AnalyticsManager::LivingDays() > PrimaryAnalyticsMgr::GRT_USER_LIFETIME_MAX_DAYS) return;
    LogEvent("AdImpression", AnalyticsParams{
                                 {"ad_platform", std::string(PrimaryAnalyticsMgr::PLATFORM)},
                                 {"ad_source", impression.network},
                                 {"ad_unit_name", impression.adUnit},
                                 {"ad_format", impression.format},
                                 {"value", impression.revenue},
                                 {"currency", std::string("USD")},
                             });
    PrefStore& store = PrefStore::Current();
    double sum = static_cast<double>(store.GetFloat(kPurchaseSumKey, 0.0f)) + impression.revenue;
    // The sum is cleared only if LogPurchase took it; otherwise it is saved as it is and the next
    // impression tries again with the larger amount.
    if (sum >= PurchaseThreshold(country) && LogPurchase(static_cast<float>(sum), "USD")) sum = 0.0;
    store.SetFloat(kPurchaseSumKey, static_cast<float>(sum));
    store.Save();
}

} // namespace KXGames::Bundles::Internal
