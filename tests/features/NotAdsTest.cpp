// The removal of ads in the booted game: the seven-day pass bought, across restarts, ending, and under a
// clock put back; the pending offers of the no-ads window; damaged saved values.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "economy/CurrencyMgr.h"
#include "economy/WorldMgr.h"
#include "features/GuideMgr.h"
#include "features/IAPManager.h"
#include "features/NotAdsMgr.h"
#include "frame/AdManager.h"
#include "frame/TimeMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"
#include "support/MsgRecorder.h"
#include "support/TempDir.h"
#include "support/TestGame.h"
#include "ui/NotAdsWindow.h"
#include "ui/WindowMgr.h"

namespace {

constexpr const char* kPass = "vostreminnoads7";
constexpr double kDay = 24.0 * 3600.0;

// A save past the tutorial with a floor earning, plus whatever the test writes in.
void SeedSave(const std::filesystem::path& dir, const std::function<void(PrefStore&)>& more = {}) {
    std::unique_ptr<PrefStore> store = PrefStore::Create(dir);
    store->SetInt(GuideMgr::GUIDE, 0);
    store->SetInt("World_1000Floor_1Level", 10);
    if (more) more(*store);
    store->Save();
}

NotAdsMgr& NotAds() {
    return NotAdsMgr::Instance();
}

// Buys the pass through the store's dialog, as the player would.
::testing::AssertionResult BuyPass(TestGame& game) {
    IAPManager::Instance().Store().SetOutcome(StoreOutcome::Complete);
    IAPManager::Instance().Purchase(kPass);
    game.Step(0.5);
    auto tapped = game.Tap("Win_StoreConfirmWindow/Root/bg/btnBuy");
    game.Step(0.3);
    return tapped;
}

bool Up(const char* window) {
    return WindowMgr::Instance().IsOpen(window);
}

// What an advert request gives now: paid at once (ads removed) or an advert on screen.
int g_paid = 0;
bool RewardPaysAtOnce() {
    const int before = g_paid;
    AdManager::ShowRewardAD("Offline", [] { ++g_paid; });
    return g_paid > before;
}

// Closes the advert on screen early, earning nothing.
::testing::AssertionResult CloseAdvert(TestGame& game) {
    game.Frames(2);
    if (!Up("HouseAdWindow")) return ::testing::AssertionFailure() << "no advert on screen";
    auto tapped = game.Tap("Win_HouseAdWindow/Root/btnClose");
    // Long enough for the next rewarded advert to load.
    game.Step(3.0);
    return tapped;
}

class NotAdsTest : public ::testing::Test {
protected:
    NotAdsTest() : m_dir("reelstack-notads") {}
    const std::filesystem::path& Dir() const { return m_dir.Path(); }

private:
    TempDir m_dir;
};

} // namespace

TEST_F(NotAdsTest, ThePassRemovesAdsForSevenDaysAcrossARestartAndThenEnds) {
    SeedSave(Dir());
    TestGame game({.saveDir = Dir()});
    ASSERT_TRUE(game.WaitForMain());
    EXPECT_FALSE(AdManager::RemoveCheck());
    const auto bought = static_cast<std::int64_t>(TestGame::WallClock());
    ASSERT_TRUE(BuyPass(game));
    EXPECT_NEAR(static_cast<double>(NotAds().GetLimitTime()), 7 * kDay, 2.0);
    EXPECT_EQ(NotAdsMgr::LimitTimeText(7 * 24 * 3600), "current valid time:\n168:00:00");
    EXPECT_NEAR(std::stoll(game.Prefs().GetString(NotAdsMgr::LAST_REMOVE_AD_TIME)), bought, 1);
    EXPECT_EQ(std::stoll(game.Prefs().GetString(NotAdsMgr::REMOVE_AD_TIME)) -
                  std::stoll(game.Prefs().GetString(NotAdsMgr::LAST_REMOVE_AD_TIME)),
              7 * 24 * 3600);
    EXPECT_TRUE(RewardPaysAtOnce());
    AdManager::ShowInterstitialAD();
    game.Frames(2);
    EXPECT_FALSE(Up("HouseAdWindow"));

    // Three days away: four days are left, and the pass still runs.
    game.Restart(3 * kDay);
    ASSERT_TRUE(game.WaitForMain());
    EXPECT_TRUE(AdManager::RemoveCheck());
    EXPECT_NEAR(static_cast<double>(NotAds().GetLimitTime()), 4 * kDay, 5.0);

    // Its last seconds run out while playing: within a check the ads are back, with a message.
    MsgRecorder messages({SendType::LimitNotAdMsg});
    TestGame::AdvanceWallClock(static_cast<double>(NotAds().GetLimitTime()) - 20.0);
    game.Step(6.0);
    EXPECT_TRUE(AdManager::RemoveCheck());
    game.Step(25.0);
    EXPECT_FALSE(AdManager::RemoveCheck());
    EXPECT_EQ(messages.Count(SendType::LimitNotAdMsg), 1u);
    EXPECT_FALSE(RewardPaysAtOnce());
    ASSERT_TRUE(CloseAdvert(game));

    // Bought again, it runs seven days from the new purchase.
    ASSERT_TRUE(BuyPass(game));
    EXPECT_NEAR(static_cast<double>(NotAds().GetLimitTime()), 7 * kDay, 2.0);
    EXPECT_TRUE(AdManager::RemoveCheck());
}

// The wall clock is the player's: put back, it must not give the pass days it has already used.
TEST_F(NotAdsTest, AClockPutBackNeverMakesThePassLonger) {
    SeedSave(Dir());
    TestGame game({.saveDir = Dir()});
    ASSERT_TRUE(game.WaitForMain());
    ASSERT_TRUE(BuyPass(game));
    TestGame::AdvanceWallClock(2 * kDay);
    game.Step(6.0);
    const double left = static_cast<double>(NotAds().GetLimitTime());
    EXPECT_NEAR(left, 5 * kDay, 10.0);

    TestGame::AdvanceWallClock(-1 * kDay);
    game.Step(6.0);
    EXPECT_TRUE(AdManager::RemoveCheck());
    // At most the seconds since the last check come back, never the day.
    EXPECT_LE(static_cast<double>(NotAds().GetLimitTime()), left + NotAdsMgr::checkTime)
        << "a day put back was given again";

    // Before the purchase moment the ads come back; with the clock right again the pass does too.
    TestGame::AdvanceWallClock(-2 * kDay);
    game.Step(6.0);
    EXPECT_FALSE(AdManager::RemoveCheck());
    TestGame::AdvanceWallClock(3 * kDay);
    game.Step(6.0);
    EXPECT_TRUE(AdManager::RemoveCheck());
    EXPECT_NEAR(static_cast<double>(NotAds().GetLimitTime()), left, 20.0);

    // Nor does a restart with the clock put back.
    game.Restart(-1 * kDay);
    ASSERT_TRUE(game.WaitForMain());
    EXPECT_LE(static_cast<double>(NotAds().GetLimitTime()), left + NotAdsMgr::checkTime);
    EXPECT_TRUE(AdManager::RemoveCheck());
}

// Each later floor unlocked is one pending offer; each advert request opens the window once per offer
// and never while a pass runs. Dismissed, it pays six seconds of income with ten flying coins.
TEST_F(NotAdsTest, EachPendingOfferOpensTheWindowOnceAndClosingItPaysSixSecondsOfIncome) {
    SeedSave(Dir());
    TestGame game({.saveDir = Dir()});
    ASSERT_TRUE(game.WaitForMain());
    game.Step(2.5);
    EXPECT_EQ(NotAds().NotAdsPushCount(), 0);
    EXPECT_FALSE(RewardPaysAtOnce());
    EXPECT_FALSE(Up("NotAdsWindow")) << "opened with no offer pending";
    ASSERT_TRUE(CloseAdvert(game));

    WorldInfo* world = WorldMgr::Instance().GetCurrentWorldInfo();
    ASSERT_NE(world, nullptr);
    world->GetFloor(2)->OnUnlockFinish(); // the world's second floor: no offer
    EXPECT_EQ(NotAds().NotAdsPushCount(), 0);
    world->GetFloor(3)->OnUnlockFinish();
    EXPECT_EQ(NotAds().NotAdsPushCount(), 1);
    EXPECT_EQ(game.Prefs().GetInt(NotAdsMgr::NOT_ADS_PUSH), 1);
    game.Step(1.0);

    // The offer opens behind the advert.
    EXPECT_FALSE(RewardPaysAtOnce());
    game.Frames(2);
    ASSERT_TRUE(Up("HouseAdWindow"));
    EXPECT_TRUE(Up("NotAdsWindow"));
    EXPECT_EQ(NotAds().NotAdsPushCount(), 0);
    ASSERT_TRUE(CloseAdvert(game));
    NotAdsWindow* window = WindowMgr::Instance().GetWindow<NotAdsWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->btnLimit->GetGameObject()->ActiveInHierarchy()) << "the pass is not offered";
    EXPECT_EQ(window->txtLimitCost->GetText(), "$4.99");
    EXPECT_EQ(window->txtPlusCost->GetText(), "$9.99");
    EXPECT_FALSE(window->txtLimitTime->GetGameObject()->ActiveInHierarchy());

    MsgRecorder coins({SendType::ShowFlyCoin});
    const double cash = CurrencyMgr::Instance().Gold();
    const double income = WorldMgr::Instance().FactorysPerSecondIncome();
    ASSERT_GT(income, 0.0);
    ASSERT_TRUE(game.Tap("Win_NotAdsWindow/Root/BG/btnClose"));
    game.Step(0.5);
    EXPECT_FALSE(Up("NotAdsWindow"));
    EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold(), cash + income * 6.0);
    ASSERT_EQ(coins.Count(SendType::ShowFlyCoin), 1u);
    EXPECT_EQ(coins.Of(SendType::ShowFlyCoin)[0].args[2].AsInt(), 10);

    // The offer is used up: the next advert comes alone.
    EXPECT_FALSE(RewardPaysAtOnce());
    game.Frames(2);
    EXPECT_FALSE(Up("NotAdsWindow"));
    ASSERT_TRUE(CloseAdvert(game));

    // While a pass runs no offer is shown, however many are pending.
    world->GetFloor(4)->OnUnlockFinish();
    ASSERT_TRUE(BuyPass(game));
    NotAds().ShowPush();
    game.Step(0.5);
    EXPECT_FALSE(Up("NotAdsWindow"));
    EXPECT_EQ(NotAds().NotAdsPushCount(), 1);
}

// Bought from the offer window, the pass closes it with its dismissal pay; reopened, the window shows the
// time left in place of the buy button.
TEST_F(NotAdsTest, ThePassBoughtFromTheOfferWindowClosesItAndShowsItsTimeLeft) {
    SeedSave(Dir(), [](PrefStore& s) { s.SetInt(NotAdsMgr::NOT_ADS_PUSH, 1); });
    TestGame game({.saveDir = Dir()});
    ASSERT_TRUE(game.WaitForMain());
    NotAds().ShowPush();
    game.Step(0.5);
    ASSERT_TRUE(Up("NotAdsWindow"));
    const double cash = CurrencyMgr::Instance().Gold();
    ASSERT_TRUE(game.Tap("Win_NotAdsWindow/Root/BG/plane/limitnotads/btnBuy"));
    game.Step(0.5);
    ASSERT_TRUE(game.Tap("Win_StoreConfirmWindow/Root/bg/btnBuy"));
    game.Step(0.5);
    EXPECT_TRUE(AdManager::RemoveCheck());
    EXPECT_FALSE(Up("NotAdsWindow"));
    EXPECT_GT(CurrencyMgr::Instance().Gold(), cash) << "no dismissal pay";

    WindowMgr::Instance().OpenWindow("NotAdsWindow");
    game.Step(1.5);
    NotAdsWindow* window = WindowMgr::Instance().GetWindow<NotAdsWindow>();
    EXPECT_FALSE(window->btnLimit->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(window->txtLimitDesc->GetGameObject()->ActiveInHierarchy());
    ASSERT_TRUE(window->txtLimitTime->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(window->txtLimitTime->GetText().rfind("current valid time:\n167:59:", 0), 0u)
        << window->txtLimitTime->GetText();
}

// Hand-edited values read as no pass and no offers, with a warning naming the key: never a pass that
// never ends.
TEST(NotAdsMgrTest, DamagedSavedValuesReadAsNoPassAndNoOffers) {
    struct Case {
        const char* key;
        const char* start;
        const char* end;
        int push;
    };
    const auto now = static_cast<std::int64_t>(TestGame::kStartWallClock);
    const std::string start = std::to_string(now - 60);
    const std::string never = std::to_string(now + 400'000'000);
    const std::string week = std::to_string(now - 60 + 7 * 24 * 3600);
    const Case cases[] = {
        {NotAdsMgr::REMOVE_AD_TIME, start.c_str(), "abc", 0},
        {NotAdsMgr::REMOVE_AD_TIME, start.c_str(), "12.5", 0},
        {NotAdsMgr::LAST_REMOVE_AD_TIME, "abc", never.c_str(), 0},
        {NotAdsMgr::REMOVE_AD_TIME, start.c_str(), never.c_str(), 0},
        {NotAdsMgr::REMOVE_AD_TIME, week.c_str(), start.c_str(), 0},
        {NotAdsMgr::NOT_ADS_PUSH, "0", "0", -5},
        {NotAdsMgr::NOT_ADS_PUSH, "0", "0", 1'000'000'000},
    };
    std::unique_ptr<PrefStore> saved = PrefStore::Install(PrefStore::CreateInMemory());
    static std::int64_t clock = now;
    TimeMgr::SetClockSource(
        [] { return std::chrono::system_clock::time_point{} + std::chrono::seconds(clock); });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.start + " " + c.end + " " + std::to_string(c.push));
        PrefStore& prefs = PrefStore::Current();
        prefs.SetString(NotAdsMgr::LAST_REMOVE_AD_TIME, c.start);
        prefs.SetString(NotAdsMgr::REMOVE_AD_TIME, c.end);
        prefs.SetInt(NotAdsMgr::NOT_ADS_PUSH, c.push);
        LogCapture logs;
        NotAdsMgr::ResetInstance();
        NotAds().Init();
        EXPECT_TRUE(logs.HasSubstring(LogLevel::Warning, std::string("\"") + c.key + "\""));
        EXPECT_FALSE(NotAds().CanSkipAD());
        EXPECT_LE(NotAds().GetLimitTime(), 0);
        EXPECT_EQ(NotAds().NotAdsPushCount(), 0);
    }
    // The same values as the game writes them give the pass its week back.
    PrefStore::Current().SetString(NotAdsMgr::LAST_REMOVE_AD_TIME, start);
    PrefStore::Current().SetString(NotAdsMgr::REMOVE_AD_TIME, week);
    NotAdsMgr::ResetInstance();
    NotAds().Init();
    EXPECT_TRUE(NotAds().CanSkipAD());
    EXPECT_EQ(NotAds().GetLimitTime(), 7 * 24 * 3600 - 60);
    NotAdsMgr::ResetInstance();
    TimeMgr::SetClockSource(nullptr);
    PrefStore::Install(std::move(saved));
}
