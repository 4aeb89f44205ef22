// KXMilestoneTracker: the play-time milestones, sent once to each analytics service, waiting across
// restarts for a service that is not ready.
#pragma once

#include <array>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace KXGames::Bundles::Internal {

enum class MilestoneFlush : int;

// Each service has a sent and a pending mark per milestone in the store, so a milestone reaches each
// service exactly once however often the game restarts in between.
class KXMilestoneTracker {
public:
    KXMilestoneTracker() = delete;

    struct WindowConfig {
        const char* Suffix;
        int MaxLivingDays;
        std::array<int, 4> LevelThresholds;
        std::array<int, 4> TimeThresholdMinutes;
    };
    static constexpr std::array<WindowConfig, 4> WINDOWS = {{
        {"d0", 0, {6, 7, 9, 12}, {5, 7, 10, 16}},
        {"d2", 1, {7, 9, 11, 14}, {5, 10, 15, 22}},
        {"d3", 2, {7, 9, 12, 15}, {6, 10, 16, 25}},
        {"d7", 6, {8, 10, 14, 19}, {6, 12, 20, 32}},
    }};
    static constexpr std::array<int, 16> D90_LEVELS = {2,  6,   10,  15,  20,  25,  30,  50,
                                                       80, 120, 200, 300, 500, 600, 700, 800};
    static constexpr int D90_MAX_LIVING_DAYS = 89;

    struct Channel {
        std::string Key;
        std::function<bool()> IsReady;
        std::function<bool(const std::string&)> Send;
        std::set<std::string> Pending;
    };

    // A new whole minute of play (the time keeper's count since install).
    static void OnActiveMinutes(int totalActiveMinutes);
    // What waits for every channel, or for the one channel a service's readiness releases.
    static void FlushPending();
    static void FlushPending(MilestoneFlush which);

    static std::string SentKey(std::string_view name, std::string_view channel);
    static std::string PendingKey(std::string_view name, std::string_view channel);
    // Every milestone name that can exist.
    static const std::vector<std::string>& KnownNames();

    // For tests and an in-process restart: what lives only for the run.
    static void ResetForTests();

private:
    // A milestone's name and the store keys of its marks on each channel, put together once: the clock
    // asks about every milestone it has passed each minute.
    struct Marks {
        std::string name;
        std::vector<std::string> sent;
        std::vector<std::string> pending;
        // The first attribution service's older mark carried no channel.
        std::string oldSent;
    };
    static const Marks& MarksOf(std::string_view name);

    static std::vector<Channel>& Channels();
    static void TryMilestone(const Marks& marks);
    static bool TrySend(std::size_t channel, const Marks& marks);
    static void Queue(std::size_t channel, const Marks& marks);
    static void FlushChannel(std::size_t channel);
    static bool AlreadySent(std::size_t channel, const Marks& marks);

    static inline std::set<std::string> s_fullySent;
};

} // namespace KXGames::Bundles::Internal
