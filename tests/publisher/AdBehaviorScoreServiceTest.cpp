// The ad-behaviour score: the base score by living days, the tiers and their cool-down multipliers, the
// completion rate, and the saved profile.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "frame/LocalSave.h"
#include "frame/TimeMgr.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "publisher/AdBehaviorScoreService.h"

namespace {

double g_now = 1'700'000'000.0;
std::chrono::system_clock::time_point Now() {
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(g_now)));
}

class ScoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_store = PrefStore::Install(PrefStore::CreateInMemory());
        TimeMgr::SetClockSource(&Now);
        AdBehaviorScoreService::ResetInstance();
        settings.interstitialIntervalTime = 30.0f;
        settings.livingDaysAdScoreCalculateDays = 7;
        settings.livingDaysAdActionRecordMinCount = 1;
        settings.adBehaviorMaxCdMultiplier = 3.0f;
        settings.adBehaviorFinalMaxCdMultiplier = 4.0f;
        settings.highToleranceAdCompletedRate = 0.6f;
        settings.lowToleranceCdMultiplier = 1.5f;
        settings.androidAdBehaviorScoreTierConfigs = {
            {"Good", 0, 40, 1.0f, {}},
            {"Fair", 41, 100, 1.6f, {}},
            {"Staged", 101, 200, 9.0f, {{2, 1.2f}, {-1, 2.5f}}},
            {"Bad", 201, -1, 5.0f, {}},
        };
    }
    void TearDown() override {
        AdBehaviorScoreService::ResetInstance();
        TimeMgr::SetClockSource(nullptr);
        PrefStore::Install(std::move(m_store));
    }
    AdBehaviorScoreService& Service() {
        AdBehaviorScoreService& s = AdBehaviorScoreService::Instance();
        s.SetSettings(settings);
        s.SetLivingDaysSource([this] { return livingDays; });
        return s;
    }
    PublisherSettings settings;
    int livingDays = 0;

private:
    std::unique_ptr<PrefStore> m_store;
};

} // namespace

TEST_F(ScoreTest, EachActionScoresFromTheBaseOfItsLivingDays) {
    using T = LivingDaysAdActionType;
    struct Case {
        int days;
        T type;
        int score;
    };
    const Case cases[] = {
        {0, T::ClickRewardAdBtn, 6}, {100, T::GainRewardAd, 13},  {101, T::ClosedInterAd, 18},
        {150, T::ClickAd, 36},       {151, T::AdQuitGame, 60},    {250, T::ClosedInterAd, 12},
        {300, T::ClosedInterAd, 9},  {350, T::ClosedInterAd, 8},  {400, T::ClosedInterAd, 7},
        {500, T::ClosedInterAd, 6},  {600, T::ClosedInterAd, 5},  {800, T::ClosedInterAd, 4},
        {1250, T::ClosedInterAd, 3}, {1251, T::ClosedInterAd, 2}, {1250, T::ClickRewardAdBtn, 1},
        {900, T::GainRewardAd, 1},   {5, T::AdLeaveGame, 0},      {5, T::None, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdBehaviorScoreService::AdActionToScore(c.days, c.type), c.score)
            << "day " << c.days << " action " << static_cast<int>(c.type);
}

// Score 0 to 40 keeps the interval, 41 to 100 takes it ×1.6 (48 s), a staged tier takes its first stage
// whose threshold lies above the interstitials shown this run, and the caps hold: ×3 for the tier,
// ×4 after the low-tolerance ×1.5.
TEST_F(ScoreTest, TheTierOfTheScoreSetsTheCooldownWithinItsCaps) {
    struct Case {
        const char* name;
        int score;
        int shownThisRun;
        float completedRate;
        int cooldown;
    };
    const Case cases[] = {
        {"good", 10, 0, 1.0f, 30},
        {"fair", 41, 0, 1.0f, 48},
        {"fair, upper edge", 100, 0, 1.0f, 48},
        {"staged, first stage", 150, 1, 1.0f, 36},
        {"staged, second stage", 150, 2, 1.0f, 75},
        {"bad, tier cap x3", 500, 0, 1.0f, 90},
        {"bad and impatient, final cap x4", 500, 0, 0.5f, 120},
        {"fair and impatient", 60, 0, 0.5f, 72},
        {"rate at the tolerance edge", 60, 0, 0.6f, 48},
        {"below every tier: the first", -5, 0, 1.0f, 30},
    };
    for (const Case& c : cases) {
        AdBehaviorScoreService& s = Service();
        s.m_profile.livingDaysAdActionScore = c.score;
        s.m_profile.adCompletedRate = c.completedRate;
        s.m_sessionInterstitialShownCount = c.shownThisRun;
        EXPECT_EQ(s.GetCurrentInterstitialCooldown(), c.cooldown) << c.name;
    }
}

TEST_F(ScoreTest, OnlyRecordsInsideTheWindowCountAndTooFewScoreNothing) {
    settings.livingDaysAdActionRecordMinCount = 2;
    AdBehaviorScoreService& s = Service();
    livingDays = 0;
    s.AddLivingDaysAdRecord(LivingDaysAdActionType::ClickAd); // 54 on day 0
    EXPECT_EQ(s.Profile().livingDaysAdActionScore, 0) << "one record is below the minimum of two";
    s.AddLivingDaysAdRecord(LivingDaysAdActionType::ClosedInterAd); // 27
    EXPECT_EQ(s.Profile().livingDaysAdActionScore, 81);
    livingDays = 8; // day 0 is now outside the seven-day window
    s.AddLivingDaysAdRecord(LivingDaysAdActionType::ClosedInterAd);
    EXPECT_EQ(s.Profile().livingDaysAdActionScore, 0);
    s.AddLivingDaysAdRecord(LivingDaysAdActionType::GainRewardAd); // 13
    EXPECT_EQ(s.Profile().livingDaysAdActionScore, 40);
    // Ignored kinds add no record.
    s.AddLivingDaysAdRecord(LivingDaysAdActionType::AdLeaveGame);
    EXPECT_EQ(s.Profile().livingDaysAdRecords.size(), 4u);
}

TEST_F(ScoreTest, TheCompletionRateCountsCompletedPlaysAndStartsAtOne) {
    AdBehaviorScoreService& s = Service();
    s.UpdateAdCompletedRate();
    EXPECT_FLOAT_EQ(s.Profile().adCompletedRate, 1.0f);
    s.RecordAdPlay();
    s.RecordAdCompleted();
    s.RecordAdPlay();
    s.LockLatestIncompleteSample();
    s.RecordAdCompleted(); // the locked sample can no longer count
    EXPECT_FLOAT_EQ(s.Profile().adCompletedRate, 0.5f);
}

// The profile survives a restart; a damaged one starts afresh with a warning naming the key.
TEST_F(ScoreTest, TheProfileIsKeptAndADamagedOneStartsAfresh) {
    Service().AddLivingDaysAdRecord(LivingDaysAdActionType::ClickAd);
    AdBehaviorScoreService::ResetInstance();
    EXPECT_EQ(Service().Profile().livingDaysAdRecords.size(), 1u);

    for (const char* text : {"not json", "[1,2]", R"({"livingDaysAdRecords": 5})",
                             R"({"livingDaysAdRecords": [{"timestampUtcTicks": "x"}]})"}) {
        LocalSave::SetString(AdBehaviorScoreService::PROFILE_KEY, text);
        AdBehaviorScoreService::ResetInstance();
        LogCapture log;
        EXPECT_TRUE(Service().Profile().livingDaysAdRecords.empty()) << text;
        EXPECT_FLOAT_EQ(Service().Profile().adCompletedRate, 1.0f);
        EXPECT_TRUE(log.HasSubstring(LogLevel::Warning, AdBehaviorScoreService::PROFILE_KEY)) << text;
    }
}

// A player who leaves the game through an advert: the app going away within 1.5 s of a click marks the
// jump; coming back locks the advert's sample as not completed. Still open at the next start, a jump of
// at most ten minutes counts as quitting the game through the advert when the platform saw the app go to
// the background; an older one is dropped.
TEST_F(ScoreTest, AClickJumpLocksTheSampleAndAtColdStartScoresAQuitWhenSure) {
    struct Case {
        const char* name;
        double pauseAfter; // seconds after the click; negative: none
        double backgroundAfter;
        double restartAfter;
        bool quitRecord;
        const char* log;
    };
    const Case cases[] = {
        {"background seen", -1.0, 0.5, 120.0, true, "ResolvePendingAdClickJump: confidence=3"},
        {"pause only", 0.4, -1.0, 120.0, false, "ResolvePendingAdClickJump: confidence=2"},
        {"too late to count", 2.0, 2.0, 120.0, false, "ResolvePendingAdClickJump: confidence=1"},
        {"older than ten minutes", -1.0, 0.5, 601.0, false, "Pending AdClickJump expired, discarding"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdBehaviorScoreService::ResetInstance();
        LocalSave::DeleteKey(AdBehaviorScoreService::PROFILE_KEY);
        AdBehaviorScoreService& s = Service();
        const double click = g_now;
        s.RecordAdPlay();
        s.OnAdClicked("INTER", "house-interstitial", "HouseAds", "", "");
        if (c.pauseAfter >= 0.0) {
            g_now = click + c.pauseAfter;
            s.OnAppPause();
        }
        if (c.backgroundAfter >= 0.0) {
            g_now = click + c.backgroundAfter;
            s.OnNativeBackground();
        }
        // The game is closed while the player is away; it starts again later.
        g_now = click + c.restartAfter;
        AdBehaviorScoreService::ResetInstance();
        LogCapture log;
        AdBehaviorScoreService& again = Service();
        again.OnColdStart();
        EXPECT_TRUE(log.Has(LogLevel::Info, c.log));
        const auto& records = again.Profile().livingDaysAdRecords;
        EXPECT_EQ(!records.empty() && records.back().actionType == LivingDaysAdActionType::AdQuitGame,
                  c.quitRecord);
        EXPECT_FALSE(again.Profile().pendingAdClickJump.has_value());
        ASSERT_EQ(again.Profile().adCompletedSamples.size(), 1u);
        EXPECT_TRUE(again.Profile().adCompletedSamples.back().lockedIncomplete);
        g_now = click + 1000.0;
    }
}

TEST_F(ScoreTest, ReturningAfterAClickJumpLocksTheSampleSoItNeverCountsAsCompleted) {
    AdBehaviorScoreService& s = Service();
    s.RecordAdPlay();
    s.OnAdClicked("REWARDED", "house-rewarded", "HouseAds", "Offline", "");
    g_now += 0.3;
    s.OnAppPause();
    g_now += 30.0;
    LogCapture log;
    s.OnForegroundReturn();
    EXPECT_TRUE(log.Has(LogLevel::Info, "AdLeaveGame: user returned after ad click jump"));
    s.RecordAdCompleted();
    EXPECT_FLOAT_EQ(s.Profile().adCompletedRate, 0.0f);
    EXPECT_FALSE(s.Profile().pendingAdClickJump.has_value());
}
