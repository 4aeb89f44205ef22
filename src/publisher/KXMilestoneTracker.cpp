// KXMilestoneTracker: tries each milestone on every channel, keeps what a channel could not take.
#include "publisher/KXMilestoneTracker.h"

#include <exception>
#include <map>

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
// These four strings become part of the stored mark keys, for example
// KX_MILESTONE_SENT_kx_time5_d0_ATTR. Changing one cuts that channel off from the marks already
// saved under it.
constexpr const char* kAttribution = "ATTR";
constexpr const char* kSocial = "SOCIAL";
constexpr const char* kPrimary = "PRIMARY";
constexpr const char* kGameStats = "GAMESTATS";
} // namespace

// Order is fixed: FlushPending(which) addresses channels by number (1 social, 2 primary, 3 game
// stats), and the sent and pending lists in Marks are indexed the same way. Put a new channel at
// the end.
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

// Builds the 48 names once: four time and four level thresholds for each of four windows, plus
// sixteen d90 levels. FlushChannel looks for stored pending marks under these names only, so a
// name left out here would not be picked up after a restart.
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

// Looks up the ready-made keys of a milestone. The map is filled on the first call and not changed
// afterwards, so a reference to a known name's entry stays good for the run.
const KXMilestoneTracker::Marks& KXMilestoneTracker::MarksOf(std::string_view name) {
    static const std::map<std::string, Marks, std::less<>> all = [] {
        std::map<std::string, Marks, std::less<>> m;
        for (const std::string& n : KnownNames()) {
            Marks marks;
            marks.name = n;
            for (const Channel& channel : Channels()) {
                marks.sent.push_back(SentKey(n, channel.Key));
                marks.pending.push_back(PendingKey(n, channel.Key));
            }
            // Only AlreadySent reads this key, and only for the attribution channel.
            marks.oldSent = "KX_MILESTONE_SENT_" + n;
            m.emplace(n, std::move(marks));
        }
        return m;
    }();
    const auto it = all.find(name);
    if (it != all.end()) return it->second;
    // A name outside the known set is put together each time it is asked for; none is asked for today.
    static Marks other;
    // The slot is shared and overwritten, so a reference returned for one unknown name shows the
    // next unknown name's keys after another such call.
    other = Marks{};
    other.name = name;
    for (const Channel& channel : Channels()) {
        other.sent.push_back(SentKey(name, channel.Key));
        other.pending.push_back(PendingKey(name, channel.Key));
    }
    other.oldSent = "KX_MILESTONE_SENT_" + other.name;
    return other;
}

// Tries every threshold already passed, not just the one reached this minute, so a milestone a
// channel refused is tried again each minute while its window is open. With 1 living day and 12
// minutes, d0 is skipped, d2 tries 5 and 10, d3 tries 6 and 10, and d7 tries 6 and 12.
void KXMilestoneTracker::OnActiveMinutes(int totalActiveMinutes) {
    try {
        const int living = KXSDKTime::Instance().LivingDays();
        // A negative age means today lies before the stored first day, as when the clock was set
        // back; without this check such a player would fit every window.
        if (living < 0) return;
        // The play-time milestones of each window, in the order of its thresholds.
        static const std::array<std::array<const Marks*, 4>, WINDOWS.size()> timeMarks = [] {
            // Keeping pointers works because these names are all in the known set; unknown names
            // would leave them all pointing at the one shared slot.
            std::array<std::array<const Marks*, 4>, WINDOWS.size()> m{};
            for (std::size_t w = 0; w < WINDOWS.size(); ++w)
                for (std::size_t i = 0; i < 4; ++i)
                    m[w][i] = &MarksOf(
                        fmt::format("kx_time{}_{}", WINDOWS[w].TimeThresholdMinutes[i], WINDOWS[w].Suffix));
            return m;
        }();
        for (std::size_t w = 0; w < WINDOWS.size(); ++w) {
            if (WINDOWS[w].MaxLivingDays < living) continue;
            for (std::size_t i = 0; i < 4; ++i)
                if (WINDOWS[w].TimeThresholdMinutes[i] <= totalActiveMinutes) TryMilestone(*timeMarks[w][i]);
        }
    } catch (const std::exception& e) {
        Log::ErrorF("OnActiveMinutes failed: {}", e.what());
    }
}

// The older mark without a channel counts for attribution only; the other channels must have their
// own mark.
bool KXMilestoneTracker::AlreadySent(std::size_t channel, const Marks& marks) {
    const PrefStore& store = PrefStore::Current();
    if (store.GetInt(marks.sent[channel], 0) == 1) return true;
    return Channels()[channel].Key == kAttribution && store.GetInt(marks.oldSent, 0) == 1;
}

void KXMilestoneTracker::TryMilestone(const Marks& marks) {
    if (s_fullySent.count(marks.name) != 0) return;
    bool everyChannel = true;
    // TrySend stands on the left of && so that it runs for each channel even after an earlier one
    // has failed.
    for (std::size_t channel = 0; channel < Channels().size(); ++channel)
        everyChannel = TrySend(channel, marks) && everyChannel;
    if (everyChannel) s_fullySent.insert(marks.name);
}

bool KXMilestoneTracker::TrySend(std::size_t channel, const Marks& marks) {
    PrefStore& store = PrefStore::Current();
    Channel& c = Channels()[channel];
    if (AlreadySent(channel, marks)) {
        // Writing the mark again copies an old attribution mark over to the key that names its
        // channel.
        store.SetInt(marks.sent[channel], 1);
        return true;
    }
    if (c.IsReady() && c.Send(marks.name)) {
        // The sent mark is written before the pending one is deleted. If the run ends between the
        // two, FlushChannel finds both and drops the pending mark instead of sending again.
        store.SetInt(marks.sent[channel], 1);
        c.Pending.erase(marks.name);
        store.DeleteKey(marks.pending[channel]);
        return true;
    }
    Queue(channel, marks);
    return false;
}

void KXMilestoneTracker::Queue(std::size_t channel, const Marks& marks) {
    Channels()[channel].Pending.insert(marks.name);
    PrefStore& store = PrefStore::Current();
    // A refused milestone comes back here every minute, so the store is written only when the mark
    // is not there yet.
    if (store.GetInt(marks.pending[channel], 0) != 1) store.SetInt(marks.pending[channel], 1);
}

// First takes in the pending marks an earlier run left in the store, then sends if the service is
// ready. The living-days window is not checked again, so a queued milestone still goes out after
// its window has closed.
void KXMilestoneTracker::FlushChannel(std::size_t channel) {
    PrefStore& store = PrefStore::Current();
    Channel& c = Channels()[channel];
    for (const std::string& name : KnownNames())
        if (store.GetInt(MarksOf(name).pending[channel], 0) == 1) c.Pending.insert(name);
    if (!c.IsReady()) return;
    // A copy, because TrySend erases from c.Pending while the loop runs.
    const std::set<std::string> waiting = c.Pending;
    for (const std::string& name : waiting) {
        const Marks& marks = MarksOf(name);
        // TrySend returns early for a sent milestone and leaves its pending mark in place, so the
        // mark is cleared here.
        if (AlreadySent(channel, marks)) {
            c.Pending.erase(name);
            store.DeleteKey(marks.pending[channel]);
            continue;
        }
        TrySend(channel, marks);
    }
}

void KXMilestoneTracker::FlushPending() {
    for (std::size_t channel = 0; channel < Channels().size(); ++channel)
        FlushChannel(channel);
}

// Attribution, channel 0, has no case of its own and is flushed only through All.
void KXMilestoneTracker::FlushPending(MilestoneFlush which) {
    switch (which) {
    case MilestoneFlush::All:
        FlushPending();
        return;
    case MilestoneFlush::Social:
        FlushChannel(1);
        return;
    case MilestoneFlush::Primary:
        FlushChannel(2);
        return;
    case MilestoneFlush::GameStats:
        FlushChannel(3);
        return;
    }
}

// The marks in the store stay, so the next flush fills the pending sets from them again.
void KXMilestoneTracker::ResetForTests() {
    s_fullySent.clear();
    for (Channel& channel : Channels())
        channel.Pending.clear();
}

} // namespace KXGames::Bundles::Internal
