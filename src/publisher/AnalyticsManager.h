// AnalyticsManager: the start of the analytics layer once consent is settled, the game-statistics
// service, and the one place that owns the five services' clients.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/HookSlot.h"
#include "platform/services/AnalyticsEvent.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/HouseAd.h"

namespace KXGames::Bundles::Internal {

// The five outside services, in the order the summary lists them.
enum class AnalyticsChannel : int {
    Primary = 0,
    Social = 1,
    Attribution = 2,
    SecondAttribution = 3,
    GameStats = 4
};
inline constexpr std::size_t kAnalyticsChannels = 5;
// The file name of each service's events (analytics/<name>.jsonl beside the save).
const char* AnalyticsChannelName(AnalyticsChannel channel);

// Whose play-time milestones a service's readiness releases (the milestone tracker's own flushes).
enum class MilestoneFlush : int { All = 0, Social = 1, Primary = 2, GameStats = 3 };

using AnalyticsParams = std::vector<AnalyticsParam>;

struct AnalyticsSetup {
    // Per channel; a service whose name is empty is not made.
    std::array<AnalyticsServiceSettings, kAnalyticsChannels> services;
    // The social app id and the first attribution service's developer key are set in the settings.
    bool socialConfigured = false;
    bool attributionConfigured = false;
    // Where analytics/<service>.jsonl goes; empty: no service is made and nothing is ever delivered.
    std::filesystem::path saveDir;

    // Every service named after its channel, ready after a short delay, social and attribution configured
    // (for tests).
    static AnalyticsSetup Default(const std::filesystem::path& saveDir);
    // The services as the publisher settings give them: the social service is configured when its
    // "appId" key is not blank, the first attribution service when its "devKey" is not empty.
    static AnalyticsSetup FromSettings(const std::map<std::string, AnalyticsServiceSettings>& analytics,
                                       const std::filesystem::path& saveDir);
};

class AnalyticsManager {
public:
    AnalyticsManager() = delete;

    // The composition root makes the clients (not started: nothing leaves before Initialize).
    static void Configure(AnalyticsSetup setup);
    // Once, when the consent step is settled (or the watchdog forced it): starts the managers in their
    // order. Events the game reported before wait in the facade and in the managers until then.
    static void Initialize();
    static bool Initialized() { return s_initialized; }
    // Main thread, every frame: the clients' clocks and reports, and what waits in the facade.
    static void Update(float dt);
    // The app is shown again: an unfinished social start is tried again.
    static void OnApplicationResume();
    // Writes what is queued (shutdown, tests); at most timeoutSeconds of real time in all.
    static void Flush(double timeoutSeconds);
    // Quit: the clients stop (a file sink writes what it still holds first).
    static void Close();

    // One paid impression from the ad mediation service, for every manager that reports revenue.
    static void OnAdRevenuePaid(HouseAdFormat format, const HouseAdImpression& impression);

    static AnalyticsService* Service(AnalyticsChannel channel);
    static bool IsConfigured(AnalyticsChannel channel);
    // Hands one event to a channel's client: false when it has none, is not ready or refused it.
    static bool Send(AnalyticsChannel channel, std::string_view kind, std::string_view name,
                     AnalyticsParams params = {}, std::string_view id = {});

    // The game-statistics service.
    static void StartGameStats();
    static bool IsGameStatsReady();
    static bool DispatchUserValueEvent(std::string_view name, std::string_view eventId = {});
    static bool SendBusinessEvent(std::string_view currency, long long amountCents, std::string_view itemType,
                                  std::string_view itemId, std::string_view cartType);

    // The time keeper's clocks: living days (whole UTC days since the first day, 0 on it), the moment of
    // first open (seconds since 1970, UTC) and the seconds of focused play. Filled by the time keeper
    // when it starts; until then the player counts as on the first day, just opened, not yet played.
    static inline HookSlot<int()> livingDays{"AnalyticsManager.livingDays"};
    static inline HookSlot<double()> preciseFirstOpenUtc{"AnalyticsManager.preciseFirstOpenUtc"};
    static inline HookSlot<double()> activePlaySeconds{"AnalyticsManager.activePlaySeconds"};
    // The milestone tracker's flush for the services a readiness releases.
    static inline HookSlot<void(MilestoneFlush)> flushMilestones{"AnalyticsManager.flushMilestones"};
    static int LivingDays();
    static double HoursSinceFirstOpen();
    static double ActivePlaySeconds();
    static void FlushMilestones(MilestoneFlush which);

    // The summary's publisher part: servicesReady, delivered (events per service), pending (revenue and
    // lifetime-value records waiting).
    static nlohmann::json Summary();

    // For tests: the clients closed, nothing started, every manager forgotten.
    static void ResetForTests();

private:
    static void OnDelivered(AnalyticsChannel channel, const std::string& id);
    static void FlushBusinessEvents();

    static inline std::array<std::unique_ptr<AnalyticsService>, kAnalyticsChannels> s_services;
    static inline bool s_socialConfigured = false;
    static inline bool s_attributionConfigured = false;
    static inline bool s_initialized = false;
    static inline bool s_gameStatsStarted = false;
    static inline std::vector<AnalyticsParams> s_businessQueue;
};

} // namespace KXGames::Bundles::Internal
