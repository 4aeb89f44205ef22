// KXMilestoneTracker: tries each milestone on every channel, keeps what a channel could not take.
#include "publisher/KXMilestoneTracker.h"

#include <exception>

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "publisher/AnalyticsManager.h"
#include "publisher/AttributionDispatcher.h"
#include "publisher/KXSDKTime.h"
#include "publisher/PrimaryAnalyticsMgr.h"
#include "publisher/SocialEventsMgr.h"

namespace KXGames::Bundles::Internal {

namespace {
constexpr const char* kAttribution = "ATTR";
constexpr const char* kSocial = "SOCIAL";
constexpr const char* kPrimary = "PRIMARY";
constexpr const char* kGameStats = "GAMESTATS";
} // namespace

std::vector<KXMilestoneTracker::Channel>& KXMilestoneTracker::Channels() {
    static std::vector<Channel> channels = [] {
        std::vector<Channel> c;
        c.push_back({kAttribution,
                     [] { return AttributionDispatcher::IsInitialized(); },
                     [](const std::string& name) { return AttributionDispatcher::LogEvent(name); },
                     {}});
        c.push_back({kSocial,
                     [] { return SocialEventsMgr::Instance().IsReady(); },
                     [](const std::string& name) { return SocialEventsMgr::Instance().LogEvent(name); },
                     {}});
        c.push_back({kPrimary,
                     [] { return PrimaryAnalyticsMgr::Instance().isInit; },
                     [](const std::string& name) { return PrimaryAnalyticsMgr::Instance().Log_Event(name); },
                     {}});
        c.push_back({kGameStats,
                     [] { return AnalyticsManager::IsGameStatsReady(); },
                     [](const std::string& name) { return AnalyticsManager::DispatchUserValueEvent(name); },
                     {}});
        return c;
    }();
    return channels;
}

const std::vector<std::string>& KXMilestoneTracker::KnownNames() {
    static const std::vector<std::string> names = [] {
        std::set<std::string> all;
        for (const WindowConfig& w : WINDOWS) {
            for (int t : w.TimeThresholdMinutes)
                all.insert(fmt::format("kx_time{}_{}", t, w.Suffix));
            for (int level : w.LevelThresholds)
                all.insert(fmt::format("kx_level{}_{}", level, w.Suffix));
        }
        for (int level : D90_LEVELS)
            all.insert(fmt::format("kx_level{}_d90", level));
        return std::vector<std::string>(all.begin(), all.end());
    }();
    return names;
}

std::string KXMilestoneTracker::SentKey(std::string_view name, std::string_view channel) {
    return fmt::format("KX_MILESTONE_SENT_{}_{}", name, channel);
}

std::string KXMilestoneTracker::PendingKey(std::string_view name, std::string_view channel) {
    return fmt::format("KX_MILESTONE_PENDING_{}_{}", name, channel);
}

void KXMilestoneTracker::OnActiveMinutes(int totalActiveMinutes) {
    try {
        const int living = KXSDKTime::Instance().LivingDays();
        if (living < 0) return;
        for (const WindowConfig& w : WINDOWS) {
            if (w.MaxLivingDays < living) continue;
            for (int t : w.TimeThresholdMinutes)
                if (t <= totalActiveMinutes) TryMilestone(fmt::format("kx_time{}_{}", t, w.Suffix));
        }
    } catch (const std::exception& e) {
        Log::ErrorF("OnActiveMinutes failed: {}", e.what());
    }
}

bool KXMilestoneTracker::AlreadySent(const Channel& channel, const std::string& name) {
    const PrefStore& store = PrefStore::Current();
    if (store.GetInt(SentKey(name, channel.Key), 0) == 1) return true;
    // The first attribution service's older mark carried no channel.
    return channel.Key == kAttribution && store.GetInt("KX_MILESTONE_SENT_" + name, 0) == 1;
}

void KXMilestoneTracker::TryMilestone(const std::string& name) {
    if (s_fullySent.count(name) != 0) return;
    bool everyChannel = true;
    for (Channel& channel : Channels())
        everyChannel = TrySend(channel, name) && everyChannel;
    if (everyChannel) s_fullySent.insert(name);
}

bool KXMilestoneTracker::TrySend(Channel& channel, const std::string& name) {
    PrefStore& store = PrefStore::Current();
    if (AlreadySent(channel, name)) {
        store.SetInt(SentKey(name, channel.Key), 1);
        return true;
    }
    if (channel.IsReady() && channel.Send(name)) {
        store.SetInt(SentKey(name, channel.Key), 1);
        channel.Pending.erase(name);
        store.DeleteKey(PendingKey(name, channel.Key));
        return true;
    }
    Queue(channel, name);
    return false;
}

void KXMilestoneTracker::Queue(Channel& channel, const std::string& name) {
    channel.Pending.insert(name);
    PrefStore& store = PrefStore::Current();
    const std::string key = PendingKey(name, channel.Key);
    if (store.GetInt(key, 0) != 1) store.SetInt(key, 1);
}

void KXMilestoneTracker::FlushChannel(Channel& channel) {
    PrefStore& store = PrefStore::Current();
    for (const std::string& name : KnownNames())
        if (store.GetInt(PendingKey(name, channel.Key), 0) == 1) channel.Pending.insert(name);
    if (!channel.IsReady()) return;
    const std::set<std::string> waiting = channel.Pending;
    for (const std::string& name : waiting) {
        if (AlreadySent(channel, name)) {
            channel.Pending.erase(name);
            store.DeleteKey(PendingKey(name, channel.Key));
            continue;
        }
        TrySend(channel, name);
    }
}

void KXMilestoneTracker::FlushPending() {
    for (Channel& channel : Channels())
        FlushChannel(channel);
}

void KXMilestoneTracker::FlushPending(MilestoneFlush which) {
    std::vector<Channel>& channels = Channels();
    switch (which) {
    case MilestoneFlush::All:
        FlushPending();
        return;
    case MilestoneFlush::Social:
        FlushChannel(channels[1]);
        return;
    case MilestoneFlush::Primary:
        FlushChannel(channels[2]);
        return;
    case MilestoneFlush::GameStats:
        FlushChannel(channels[3]);
        return;
    }
}

void KXMilestoneTracker::ResetForTests() {
    s_fullySent.clear();
    for (Channel& channel : Channels())
        channel.Pending.clear();
}

} // namespace KXGames::Bundles::Internal
