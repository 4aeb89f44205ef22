// KXLtvTracker: the lifetime ad revenue, its tiers and their pending records.
#include "publisher/KXLtvTracker.h"

#include <fmt/format.h>

#include "platform/prefs/PrefStore.h"
#include "publisher/AttributionDispatcher.h"
#include "publisher/SocialEventsMgr.h"

namespace KXGames::Bundles::Internal {

namespace {

// Adds up ad revenue in the preference store and turns each tier newly reached into a record that
// several services must receive. CheckTiers makes the records, FlushPending offers them to the
// services that are ready, and OnDelivered marks a service as served and drops a record once all
// it requires are. The pending list is stored, but s_inFlight, which holds what a client took and
// has not confirmed, lives in memory only. An unconfirmed record is therefore offered again after
// a restart, under the same id. Impressions are ignored until Init has run.
constexpr int kPlatforms[] = {PendingLtvEvent::PLATFORM_SOCIAL, PendingLtvEvent::PLATFORM_ATTRIBUTION,
                              PendingLtvEvent::PLATFORM_GAMESTATS};

// Zero stands for a channel that has no part in these records; OnDelivered stops on it.
int PlatformOf(AnalyticsChannel channel) {
    switch (channel) {
    case AnalyticsChannel::Social:
        return PendingLtvEvent::PLATFORM_SOCIAL;
    case AnalyticsChannel::Attribution:
        return PendingLtvEvent::PLATFORM_ATTRIBUTION;
    case AnalyticsChannel::GameStats:
        return PendingLtvEvent::PLATFORM_GAMESTATS;
    default:
        return 0;
    }
}

bool Ready(int platform) {
    switch (platform) {
    case PendingLtvEvent::PLATFORM_SOCIAL:
        return SocialEventsMgr::Instance().IsReady();
    case PendingLtvEvent::PLATFORM_ATTRIBUTION:
        return AttributionDispatcher::IsInitialized();
    case PendingLtvEvent::PLATFORM_GAMESTATS:
        return AnalyticsManager::IsGameStatsReady();
    default:
        return false;
    }
}

// True means only that the client took the record. The service counts as served when OnDelivered
// comes back with the same id.
bool Deliver(int platform, const PendingLtvEvent& r) {
    switch (platform) {
    case PendingLtvEvent::PLATFORM_SOCIAL:
        // Straight to the client, so that the copy carries the record's id.
        return AnalyticsManager::Send(AnalyticsChannel::Social, "appEvent", r.EventName,
                                      {{"value", r.TotalLtv}, {"currency", std::string("USD")}}, r.EventId);
    case PendingLtvEvent::PLATFORM_ATTRIBUTION:
        return AttributionDispatcher::LogEvent(
            r.EventName, {{"value", fmt::format("{}", r.TotalLtv)}, {"currency", "USD"}}, r.EventId);
    case PendingLtvEvent::PLATFORM_GAMESTATS:
        return AnalyticsManager::DispatchUserValueEvent(r.EventName, r.EventId);
    default:
        return false;
    }
}

} // namespace

// Each tier is an event name, a revenue threshold and the last living day on which it can be
// reached. Living days start at 0, so a limit of 1 covers the first two days and 2 the first
// three.
const std::vector<KXLtvTracker::Tier>& KXLtvTracker::Tiers() {
    static const std::vector<Tier> tiers = {
        {"kx_ltv_1d_5", 0.05f, 1},  {"kx_ltv_1d_10", 0.10f, 1}, {"kx_ltv_1d_15", 0.15f, 1},
        {"kx_ltv_1d_20", 0.20f, 1}, {"kx_ltv_1d_30", 0.30f, 1}, {"kx_ltv_1d_40", 0.40f, 1},
        {"kx_ltv_1d_50", 0.50f, 1}, {"kx_ltv_1d_60", 0.60f, 1}, {"kx_ltv_2d_15", 0.15f, 2},
    };
    return tiers;
}

void KXLtvTracker::Init() {
    s_started = true;
}

void KXLtvTracker::OnAdRevenuePaid(HouseAdFormat, const HouseAdImpression& impression) {
    if (!s_started) return;
    PrefStore& store = PrefStore::Current();
    const float total = store.GetFloat(TOTAL_KEY, 0.0f) + static_cast<float>(impression.revenue);
    store.SetFloat(TOTAL_KEY, total);
    store.Save();
    CheckTiers(total);
}

void KXLtvTracker::Load() {
    // The stored list is read once; from then on s_pending is the working copy and Store writes it
    // back whole.
    if (s_loaded) return;
    s_loaded = true;
    for (PendingLtvEvent& r : PendingLtvEventCollection::Load(PENDING_KEY)) {
        // A record stored before ids were kept goes under its tier's id.
        if (r.EventId.empty()) r.EventId = "ltv-" + r.EventName;
        s_pending.push_back(std::move(r));
    }
}

void KXLtvTracker::Store() {
    PendingLtvEventCollection::Store(PENDING_KEY, s_pending);
}

void KXLtvTracker::CheckTiers(double total) {
    const int days = AnalyticsManager::LivingDays();
    // A negative day count would pass the day limit of every tier, so it stops here.
    if (days < 0) return;
    Load();
    PrefStore& store = PrefStore::Current();
    bool added = false;
    for (const Tier& tier : Tiers()) {
        // A total of 0.16 on day 1 reaches the 5, 10 and 15 tiers and kx_ltv_2d_15; on day 2 only
        // the last is still open.
        if (days > tier.MaxLivingDays || static_cast<double>(tier.Threshold) > total) continue;
        // This mark covers finished records and the search below those still under way; together
        // they keep a tier from getting a second record.
        if (store.GetInt(std::string(DONE_PREFIX) + tier.EventName, 0) == 1) continue;
        const bool waiting = std::any_of(s_pending.begin(), s_pending.end(), [&](const PendingLtvEvent& r) {
            return r.EventName == tier.EventName;
        });
        if (waiting) continue;
        PendingLtvEvent r;
        // The services are fixed when the record is made; one configured later is not added to it.
        r.RequiredPlatforms = PendingLtvEvent::PLATFORM_GAMESTATS;
        if (AnalyticsManager::IsConfigured(AnalyticsChannel::Social))
            r.RequiredPlatforms |= PendingLtvEvent::PLATFORM_SOCIAL;
        if (AnalyticsManager::IsConfigured(AnalyticsChannel::Attribution))
            r.RequiredPlatforms |= PendingLtvEvent::PLATFORM_ATTRIBUTION;
        r.EventName = tier.EventName;
        r.TotalLtv = total;
        r.EventId = std::string("ltv-") + tier.EventName;
        s_pending.push_back(std::move(r));
        added = true;
    }
    if (added) Store();
    // Runs even when no tier was added, so each counted impression also retries older records.
    FlushPending();
}

void KXLtvTracker::FlushPending() {
    Load();
    for (std::size_t i = s_pending.size(); i-- > 0;) {
        // A copy, because OnDelivered erases from s_pending: a confirmation arriving inside
        // Deliver would leave a reference dangling.
        const PendingLtvEvent r = s_pending[i];
        for (int platform : kPlatforms) {
            if (!r.Requires(platform) || r.Sent(platform) || !Ready(platform)) continue;
            // Already taken and awaiting confirmation, so another send would be a duplicate. A
            // refused record is not entered here and is tried again at the next flush.
            if (s_inFlight.count({r.EventId, platform}) != 0) continue;
            const bool taken = Deliver(platform, r);
            if (taken) s_inFlight.insert({r.EventId, platform});
        }
    }
}

void KXLtvTracker::OnDelivered(AnalyticsChannel channel, const std::string& id) {
    const int platform = PlatformOf(channel);
    if (platform == 0 || id.rfind("ltv-", 0) != 0) return;
    s_inFlight.erase({id, platform});
    bool changed = false;
    PrefStore& store = PrefStore::Current();
    for (PendingLtvEvent& r : s_pending) {
        if (r.EventId != id || !r.Requires(platform) || r.Sent(platform)) continue;
        r.SetSent(platform);
        changed = true;
        // The mark is set before the record is erased below, so the tier is at no point without
        // both, which would let CheckTiers make it anew.
        if (r.Complete()) store.SetInt(std::string(DONE_PREFIX) + r.EventName, 1);
    }
    if (!changed) return;
    std::erase_if(s_pending, [](const PendingLtvEvent& r) { return r.Complete(); });
    Store();
}

// Clears memory only: the total, the marks and the stored list stay in the preference store, and
// the next Load reads that list again.
void KXLtvTracker::ResetForTests() {
    s_pending.clear();
    s_loaded = false;
    s_started = false;
    s_inFlight.clear();
}

} // namespace KXGames::Bundles::Internal
