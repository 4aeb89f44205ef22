// AnalyticsManager: makes and starts the five service clients, runs the game-statistics service, and
// routes each paid impression and delivery report to the managers.
#include "publisher/AnalyticsManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fmt/format.h>

#include "frame/SDKBundle.h"
#include "frame/TimeMgr.h"
#include "platform/log/Log.h"
#include "publisher/AnalyticsPump.h"
#include "publisher/AttributionDispatcher.h"
#include "publisher/AttributionMgr.h"
#include "publisher/KXLtvTracker.h"
#include "publisher/PrimaryAnalyticsMgr.h"
#include "publisher/SecondAttributionMgr.h"
#include "publisher/SocialEventsMgr.h"

namespace KXGames::Bundles::Internal {

namespace {

// Owns one service per channel and stands between them and the managers that decide what to
// report. Configure builds the services and ties their ready, failure and delivery callbacks to
// the managers; Initialize then starts the managers, and Update drives the services and retries
// what waits. Send refuses an event unless its service is ready, so callers must keep or queue
// what it turns down. Game statistics have a gate of their own: a ready service counts only after
// StartGameStats, which needs Configure to have run first.
constexpr double kPriceMul = 0.8; // PRICE_MUL: gross store prices to net revenue

std::size_t Index(AnalyticsChannel channel) {
    return static_cast<std::size_t>(channel);
}

// The facade's custom events, once the game-statistics service is up.
class GameStatsClient final : public IGameStatsClient {
public:
    bool SendCustomEvent(std::string_view name) override {
        return AnalyticsManager::Send(AnalyticsChannel::GameStats, "custom", name);
    }
};
// Static because SDKBundle is handed a bare pointer to it, which must stay valid after the ready
// handler returns.
GameStatsClient s_gameStatsClient;

// The facade's purchases, to the four services in their order.
class PurchaseClient final : public IPurchaseClient {
public:
    void TrackPurchase(const PurchaseReport& p) override {
        // Whole cents, rounded down after the net factor: a price of 4.99 gives 499 * 0.8 = 399.2,
        // sent as 399. The other services get the unrounded net price.
        const long long cents = static_cast<long long>(std::floor(p.localizedPrice * 100.0 * kPriceMul));
        AnalyticsManager::SendBusinessEvent(p.isoCurrencyCode, cents, p.itemType, p.productId, p.cartType);
        PrimaryAnalyticsMgr::Instance().TrackPurchase({p.transactionId, p.isoCurrencyCode,
                                                       fmt::format("{}", p.localizedPrice * kPriceMul),
                                                       static_cast<double>(p.defaultPrice) * kPriceMul});
        SecondAttributionMgr::Instance().TrackPurchase(p.productId, p.localizedPrice * kPriceMul,
                                                       p.isoCurrencyCode);
        AttributionDispatcher::TrackPurchase(p.productId, p.localizedPrice * kPriceMul, p.isoCurrencyCode,
                                             p.transactionId);
    }
};
PurchaseClient s_purchaseClient;

} // namespace

// These names are also the keys FromSettings looks up and those Summary writes, so changing one
// cuts a service off from its settings.
const char* AnalyticsChannelName(AnalyticsChannel channel) {
    switch (channel) {
    case AnalyticsChannel::Primary:
        return "primary";
    case AnalyticsChannel::Social:
        return "social";
    case AnalyticsChannel::Attribution:
        return "attribution";
    case AnalyticsChannel::SecondAttribution:
        return "second_attribution";
    case AnalyticsChannel::GameStats:
        return "gamestats";
    }
    return "unknown";
}

AnalyticsSetup AnalyticsSetup::Default(const std::filesystem::path& saveDir) {
    AnalyticsSetup setup;
    setup.saveDir = saveDir;
    // Every service answers a moment after it is asked, as real clients do: early events must wait.
    const float delays[kAnalyticsChannels] = {1.0f, 1.5f, 1.0f, 0.5f, 0.5f};
    for (std::size_t i = 0; i < kAnalyticsChannels; ++i) {
        setup.services[i].name = AnalyticsChannelName(static_cast<AnalyticsChannel>(i));
        setup.services[i].readyDelaySeconds = delays[i];
    }
    setup.socialConfigured = true;
    setup.attributionConfigured = true;
    return setup;
}

AnalyticsSetup AnalyticsSetup::FromSettings(const std::map<std::string, AnalyticsServiceSettings>& analytics,
                                            const std::filesystem::path& saveDir) {
    AnalyticsSetup setup;
    setup.saveDir = saveDir;
    // Gives an empty string both for a missing service and for a missing key, so the tests below
    // treat either as not configured.
    const auto key = [&analytics](const char* service, const char* name) {
        auto s = analytics.find(service);
        if (s == analytics.end()) return std::string();
        auto k = s->second.keys.find(name);
        return k == s->second.keys.end() ? std::string() : k->second;
    };
    for (std::size_t i = 0; i < kAnalyticsChannels; ++i) {
        // A service absent from the settings leaves its slot as it was default-made; Configure
        // builds nothing for a slot whose name is empty.
        auto it = analytics.find(AnalyticsChannelName(static_cast<AnalyticsChannel>(i)));
        if (it != analytics.end()) setup.services[i] = it->second;
    }
    const std::string appId = key("social", "appId");
    // An id made only of blanks counts as missing.
    setup.socialConfigured = appId.find_first_not_of(" \t\r\n") != std::string::npos;
    setup.attributionConfigured = !key("attribution", "devKey").empty();
    return setup;
}

// Replaces all the services. The old ones go first, so without a save folder every slot stays
// empty and Send returns false for each channel.
void AnalyticsManager::Configure(AnalyticsSetup setup) {
    for (auto& service : s_services)
        service.reset();
    s_socialConfigured = setup.socialConfigured;
    s_attributionConfigured = setup.attributionConfigured;
    if (setup.saveDir.empty()) {
        Log::Warning("Analytics: no save folder; nothing is delivered this run");
        return;
    }
    for (std::size_t i = 0; i < kAnalyticsChannels; ++i) {
        if (setup.services[i].name.empty()) continue;
        const auto channel = static_cast<AnalyticsChannel>(i);
        auto service = std::make_unique<AnalyticsService>(setup.services[i], setup.saveDir);
        // The channel is captured by value because the callback outlives this turn of the loop.
        service->onDelivered = [channel](const std::string& id) { OnDelivered(channel, id); };
        // Only the primary and social managers are told of a failure; for the other channels it
        // passes without action here.
        service->onFailed = [channel](std::string_view status) {
            if (channel == AnalyticsChannel::Primary)
                PrimaryAnalyticsMgr::Instance().OnDependencyCheck(false, status);
            if (channel == AnalyticsChannel::Social) SocialEventsMgr::Instance().OnClientFailed(status);
        };
        service->onReady = [channel] {
            switch (channel) {
            case AnalyticsChannel::Primary:
                PrimaryAnalyticsMgr::Instance().OnDependencyCheck(true, "Available");
                break;
            case AnalyticsChannel::Social:
                SocialEventsMgr::Instance().OnClientInitialised();
                break;
            case AnalyticsChannel::Attribution:
                AttributionMgr::Instance().OnClientStarted();
                break;
            case AnalyticsChannel::SecondAttribution:
                SecondAttributionMgr::Instance().OnClientStarted();
                break;
            case AnalyticsChannel::GameStats:
                // A ready report that comes before StartGameStats does nothing; StartGameStats
                // runs this handler itself if the service is ready by then.
                if (s_gameStatsStarted) {
                    // Cached custom events in arrival order, then milestones and the pending records.
                    SDKBundle::SetGameStatsClient(&s_gameStatsClient);
                    FlushBusinessEvents();
                    FlushMilestones(MilestoneFlush::GameStats);
                    PrimaryAnalyticsMgr::Instance().FlushPendingRevenueEvents();
                    KXLtvTracker::FlushPending();
                }
                break;
            }
        };
        s_services[i] = std::move(service);
    }
}

// Runs once; later calls return at once. It does not start the game-statistics service, which
// waits for StartGameStats.
void AnalyticsManager::Initialize() {
    if (s_initialized) return;
    s_initialized = true;
    Log::Info("Analytics: starting the services");
    AnalyticsPump::Instance();
    PrimaryAnalyticsMgr::Instance().Init();
    SocialEventsMgr::Instance().Init();
    SecondAttributionMgr::Instance().Init();
    AttributionDispatcher::Init();
    KXLtvTracker::Init();
    SDKBundle::SetPurchaseClient(&s_purchaseClient);
}

void AnalyticsManager::Update(float dt) {
    // The services tick first, so one that becomes ready in this frame can take the waiting events
    // below in the same frame.
    for (auto& service : s_services) {
        if (service) service->Tick(dt);
    }
    if (SDKBundle::PendingCustomEvents() + SDKBundle::PendingAttributionEvents() > 0) SDKBundle::Redeliver();
    if (!s_businessQueue.empty()) FlushBusinessEvents();
}

void AnalyticsManager::OnApplicationResume() {
    if (s_initialized) SocialEventsMgr::Instance().OnApplicationResume();
}

void AnalyticsManager::Flush(double timeoutSeconds) {
    // One wait for all five: a quit with an endpoint down must not wait five times over.
    using Clock = std::chrono::steady_clock;
    // With 2 s allowed and 1.5 s spent on the first service, the second gets 0.5 s. Once the time
    // is used up, the rest are still flushed, with a wait of 0.
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(timeoutSeconds));
    for (auto& service : s_services) {
        if (!service || !service->IsStarted()) continue;
        const double left = std::chrono::duration<double>(end - Clock::now()).count();
        service->Flush(std::max(0.0, left));
    }
}

// Once the slots are empty, Send returns false for every channel, so anything to be delivered must
// be flushed before this.
void AnalyticsManager::Close() {
    for (auto& service : s_services)
        service.reset();
}

void AnalyticsManager::OnAdRevenuePaid(HouseAdFormat format, const HouseAdImpression& impression) {
    // Impressions paid before Initialize are dropped, not queued.
    if (!s_initialized) return;
    PrimaryAnalyticsMgr::Instance().OnAdRevenuePaid(format, impression);
    SocialEventsMgr::Instance().OnAdRevenuePaid(format, impression);
    KXLtvTracker::OnAdRevenuePaid(format, impression);
    AttributionMgr::Instance().OnAdRevenuePaid(format, impression);
    SecondAttributionMgr::Instance().OnAdRevenuePaid(format, impression);
}

AnalyticsService* AnalyticsManager::Service(AnalyticsChannel channel) {
    return s_services[Index(channel)].get();
}

bool AnalyticsManager::IsConfigured(AnalyticsChannel channel) {
    if (channel == AnalyticsChannel::Social) return s_socialConfigured;
    if (channel == AnalyticsChannel::Attribution) return s_attributionConfigured;
    return true;
}

// The id comes back through OnDelivered, where its prefix picks the manager to tell, so an event
// whose delivery must be confirmed needs an id starting with "rev-" or "ltv-".
bool AnalyticsManager::Send(AnalyticsChannel channel, std::string_view kind, std::string_view name,
                            AnalyticsParams params, std::string_view id) {
    AnalyticsService* service = Service(channel);
    // Nothing is stored here: false means the event was not taken and is still the caller's to
    // keep.
    if (service == nullptr || !service->IsReady()) return false;
    AnalyticsEvent event;
    event.id = std::string(id);
    event.kind = std::string(kind);
    event.name = std::string(name);
    event.parameters = std::move(params);
    return service->Send(std::move(event));
}

void AnalyticsManager::StartGameStats() {
    if (s_gameStatsStarted) return;
    // Set before the service starts, because the ready handler checks it and would otherwise skip
    // the flushes.
    s_gameStatsStarted = true;
    AnalyticsService* service = Service(AnalyticsChannel::GameStats);
    if (service == nullptr) return;
    service->Start();
    // Covers a service that is already ready, whose earlier report the handler would have ignored
    // while the flag was unset.
    if (service->IsReady()) service->onReady();
}

bool AnalyticsManager::IsGameStatsReady() {
    AnalyticsService* service = Service(AnalyticsChannel::GameStats);
    return s_gameStatsStarted && service != nullptr && service->IsReady();
}

// The name becomes part of the event name, so "x" is sent as "user_value_achieved:x". False tells
// the caller that the event was not taken.
bool AnalyticsManager::DispatchUserValueEvent(std::string_view name, std::string_view eventId) {
    if (Send(AnalyticsChannel::GameStats, "custom", fmt::format("user_value_achieved:{}", name), {}, eventId))
        return true;
    Log::ErrorF("AnalyticsManager: DispatchUserValueEvent failed: {} was not taken", name);
    return false;
}

bool AnalyticsManager::SendBusinessEvent(std::string_view currency, long long amountCents,
                                         std::string_view itemType, std::string_view itemId,
                                         std::string_view cartType) {
    AnalyticsParams params = {{"currency", std::string(currency)},
                              {"amount", static_cast<std::int64_t>(amountCents)},
                              {"itemType", std::string(itemType)},
                              {"itemId", std::string(itemId)},
                              {"cartType", std::string(cartType)}};
    // A purchase made before the service is up waits for it, as the custom events do.
    if (!IsGameStatsReady() || !s_businessQueue.empty()) {
        s_businessQueue.push_back(std::move(params));
        return true;
    }
    return Send(AnalyticsChannel::GameStats, "business", "business", std::move(params));
}

void AnalyticsManager::FlushBusinessEvents() {
    while (IsGameStatsReady() && !s_businessQueue.empty()) {
        // A copy is sent and the entry is erased only once it is taken, so a refused purchase
        // stays first in line and Update tries it again.
        if (!Send(AnalyticsChannel::GameStats, "business", "business", s_businessQueue.front())) return;
        s_businessQueue.erase(s_businessQueue.begin());
    }
}

// Like the other queries below, this reads a hook set from outside and falls back to zero while
// none is set.
int AnalyticsManager::LivingDays() {
    return livingDays ? livingDays() : 0;
}

double AnalyticsManager::HoursSinceFirstOpen() {
    if (!preciseFirstOpenUtc) return 0.0;
    const double now = static_cast<double>(TimeMgr::GetTimeStamp(true));
    // Both times are in seconds: a first open 7200 s ago gives 2.0 hours. If the clock now stands
    // before the first open, the result is negative.
    return (now - preciseFirstOpenUtc()) / 3600.0;
}

double AnalyticsManager::ActivePlaySeconds() {
    return activePlaySeconds ? activePlaySeconds() : 0.0;
}

void AnalyticsManager::FlushMilestones(MilestoneFlush which) {
    if (flushMilestones) flushMilestones(which);
}

void AnalyticsManager::OnDelivered(AnalyticsChannel channel, const std::string& id) {
    // A search limited to position 0 tests for a prefix, so "rev-" later in an id does not match.
    // Ids with neither prefix need no follow-up and are ignored.
    if (id.rfind("rev-", 0) == 0) {
        PrimaryAnalyticsMgr::Instance().OnDelivered(channel, id);
    } else if (id.rfind("ltv-", 0) == 0) {
        KXLtvTracker::OnDelivered(channel, id);
    }
}

nlohmann::json AnalyticsManager::Summary() {
    nlohmann::json ready = nlohmann::json::array();
    nlohmann::json delivered = nlohmann::json::object();
    for (std::size_t i = 0; i < kAnalyticsChannels; ++i) {
        const auto channel = static_cast<AnalyticsChannel>(i);
        const AnalyticsService* service = s_services[i].get();
        // Game statistics are listed as ready only once started through StartGameStats, matching
        // what SendBusinessEvent goes by.
        const bool isReady = channel == AnalyticsChannel::GameStats
                                 ? IsGameStatsReady()
                                 : service != nullptr && service->IsReady();
        if (isReady) ready.push_back(AnalyticsChannelName(channel));
        delivered[AnalyticsChannelName(channel)] = service != nullptr ? service->Counters().delivered : 0;
    }
    nlohmann::json s;
    s["servicesReady"] = ready;
    s["delivered"] = delivered;
    s["pending"] = {
        {"revenue", PrimaryAnalyticsMgr::HasInstance()
                        ? PrimaryAnalyticsMgr::Instance().PendingRevenueEvents().size()
                        : 0},
        {"ltv", KXLtvTracker::Pending().size()},
    };
    return s;
}

void AnalyticsManager::ResetForTests() {
    // The services go before the managers, because their callbacks reach the managers through
    // Instance().
    for (auto& service : s_services)
        service.reset();
    s_socialConfigured = false;
    s_attributionConfigured = false;
    s_initialized = false;
    s_gameStatsStarted = false;
    s_businessQueue.clear();
    PrimaryAnalyticsMgr::ResetInstance();
    SocialEventsMgr::ResetInstance();
    AttributionMgr::ResetInstance();
    SecondAttributionMgr::ResetInstance();
    KXLtvTracker::ResetForTests();
    AnalyticsPump::ResetInstance();
    SDKBundle::ResetForTests();
}

} // namespace KXGames::Bundles::Internal
