// Play time in the booted game: the minute events and milestones reach the analytics services once
// each across restarts, and the living days follow the UTC date of the wall clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/prefs/PrefStore.h"
#include "platform/services/JsonlSink.h"
#include "platform/time/Time.h"
#include "publisher/KXMilestoneTracker.h"
#include "publisher/KXSDKTime.h"
#include "publisher/PublisherSettings.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

using namespace KXGames::Bundles::Internal;

namespace {

// 2025-06-01 23:59:00 UTC.
constexpr double kOneMinuteToMidnight = 1'748'822'340.0;

// Game minutes pass quickly: the scale makes one frame worth `scale` frames of game time. The active
// play clock runs on real frame time and is not touched by it.
void PlayMinutes(TestGame& game, int minutes, float scale = 60.0f) {
    // The time keeper reads its count on its first frame.
    if (KXSDKTime::Instance().CountMinutes() < 0) game.Frames(1);
    const int target = KXSDKTime::Instance().CountMinutes() + minutes;
    for (int i = 0; i < 100'000 && KXSDKTime::Instance().CountMinutes() < target; ++i) {
        Time::SetTimeScale(scale);
        game.Frames(1);
    }
    Time::SetTimeScale(1.0f);
    ASSERT_EQ(KXSDKTime::Instance().CountMinutes(), target);
}

// How often each service's file holds an event of that name.
int Delivered(const TempDir& save, const std::string& service, const std::string& name) {
    const auto contents = JsonlSink::Read(save.Path() / "analytics" / (service + ".jsonl"));
    return static_cast<int>(std::count_if(contents.events.begin(), contents.events.end(),
                                          [&](const AnalyticsEvent& e) { return e.name == name; }));
}

const std::vector<std::string> kMilestoneServices = {"attribution", "social", "primary", "gamestats"};

int MilestoneCopies(const TempDir& save, const std::string& service, const std::string& milestone) {
    return Delivered(save, service, service == "gamestats" ? "user_value_achieved:" + milestone : milestone);
}

class SettingsText {
public:
    explicit SettingsText(std::string text) { PublisherSettings::textForTests = std::move(text); }
    ~SettingsText() { PublisherSettings::textForTests.reset(); }
    SettingsText(const SettingsText&) = delete;
    SettingsText& operator=(const SettingsText&) = delete;
};

// The social and first attribution services count only with an app id and a developer key, which the
// shipped settings leave blank.
constexpr const char* kKeys =
    R"("analytics": {"services": {"social": {"keys": {"appId": "a1"}}, "attribution": {"keys": {"devKey": "d1"}}}})";

std::string WithKeys(const std::string& rest = "") {
    return "{" + rest + (rest.empty() ? "" : ", ") + kKeys + "}";
}

} // namespace

// A restart carries on from the minute the store holds: minute 0's events come once, on the very first
// run, and no minute or milestone is sent twice.
TEST(PlayTime, MinuteEventsAndMilestonesAreSentOnceAcrossARestart) {
    TempDir save("reelstack-playtime");
    {
        SettingsText keys(WithKeys());
        TestGame::Options options;
        options.saveDir = save.Path();
        TestGame game(options);
        game.Step(2.0);
        PlayMinutes(game, 6);
        game.Restart();
        game.Frames(1);
        EXPECT_EQ(KXSDKTime::Instance().CountMinutes(), 6);
        game.Step(2.0);
        PlayMinutes(game, 2);
    }
    for (int minute = 0; minute <= 8; ++minute) {
        SCOPED_TRACE(minute);
        EXPECT_EQ(Delivered(save, "gamestats", "minutes_thousand:" + std::to_string(minute)), 1);
        EXPECT_EQ(Delivered(save, "gamestats", "minutes:" + std::to_string(minute)), 1);
    }
    for (const std::string& service : kMilestoneServices) {
        SCOPED_TRACE(service);
        EXPECT_EQ(MilestoneCopies(save, service, "kx_time5_d0"), 1);
        EXPECT_EQ(MilestoneCopies(save, service, "kx_time7_d0"), 1);
        EXPECT_EQ(MilestoneCopies(save, service, "kx_time5_d2"), 1);
        EXPECT_EQ(MilestoneCopies(save, service, "kx_time10_d0"), 0);
    }
}

// A milestone reached while no service is up yet waits in the store, through a restart, and goes to
// each service once when it is ready.
TEST(PlayTime, AMilestoneWaitsAcrossARestartForServicesNotYetReady) {
    TempDir save("reelstack-playtime");
    {
        // The store's age check never answers: the services stay down for the first five seconds.
        SettingsText never(WithKeys(R"("ageSignals": {"answerAfterSeconds": -1})"));
        TestGame::Options options;
        options.saveDir = save.Path();
        TestGame game(options);
        PlayMinutes(game, 5, 120.0f);
        ASSERT_LT(Time::UnscaledTimeAsDouble(), 4.0) << "the services may have started";
        for (const char* channel : {"ATTR", "SOCIAL", "PRIMARY", "GAMESTATS"}) {
            EXPECT_EQ(game.Prefs().GetInt(KXMilestoneTracker::PendingKey("kx_time5_d0", channel), 0), 1)
                << channel;
            EXPECT_EQ(game.Prefs().GetInt(KXMilestoneTracker::SentKey("kx_time5_d0", channel), 0), 0)
                << channel;
        }
        PublisherSettings::textForTests = WithKeys();
        game.Restart();
        game.Step(3.0);
        for (const char* channel : {"ATTR", "SOCIAL", "PRIMARY", "GAMESTATS"}) {
            EXPECT_FALSE(game.Prefs().HasKey(KXMilestoneTracker::PendingKey("kx_time5_d0", channel)))
                << channel;
            EXPECT_EQ(game.Prefs().GetInt(KXMilestoneTracker::SentKey("kx_time5_d0", channel), 0), 1)
                << channel;
        }
        PlayMinutes(game, 1);
        game.Restart();
        game.Step(3.0);
    }
    for (const std::string& service : kMilestoneServices)
        EXPECT_EQ(MilestoneCopies(save, service, "kx_time5_d0"), 1) << service;
}

// The living days count UTC dates, not hours: a minute before midnight is the first day and a minute
// after it the second, when the first day's milestones and the per-minute "minutes" events stop.
TEST(PlayTime, LivingDaysTurnWithTheUtcDate) {
    TempDir save("reelstack-playtime");
    {
        TestGame::Options options;
        options.saveDir = save.Path();
        options.startWallClock = kOneMinuteToMidnight;
        TestGame game(options);
        game.Frames(1);
        EXPECT_EQ(game.Prefs().GetString(KXSDKTime::KXSDK_FIRST_TIME_KEY), "6/1/2025 12:00:00 AM");
        EXPECT_EQ(KXSDKTime::Instance().LivingDays(), 0);
        game.Step(2.0);
        PlayMinutes(game, 1);
        TestGame::AdvanceWallClock(120.0);
        EXPECT_EQ(KXSDKTime::Instance().LivingDays(), 1);
        PlayMinutes(game, 4);
        EXPECT_EQ(game.Prefs().GetInt(KXSDKTime::KXSDK_COUNT_DAY_KEY, -1), 1);
        game.Restart();
        game.Frames(1);
        EXPECT_EQ(KXSDKTime::Instance().LivingDays(), 1);
    }
    // The day is noticed at the minute after it changed, so minute 2 still counts as the first day's.
    EXPECT_EQ(Delivered(save, "gamestats", "minutes:2"), 1);
    EXPECT_EQ(Delivered(save, "gamestats", "minutes:3"), 0);
    EXPECT_EQ(Delivered(save, "gamestats", "minutes_thousand:5"), 1);
    EXPECT_EQ(MilestoneCopies(save, "primary", "kx_time5_d0"), 0);
    EXPECT_EQ(MilestoneCopies(save, "primary", "kx_time5_d2"), 1);
}
