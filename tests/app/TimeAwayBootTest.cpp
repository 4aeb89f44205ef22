// Time away and the rating prompt in the booted desktop game: minutes run in the background earn live
// and are not paid again, minutes closed are offered once, on the main screen, whatever focus did
// while loading; with no store to rate the game in, no rating prompt comes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/CurrencyMgr.h"
#include "economy/FloorInfo.h"
#include "economy/OfflineMgr.h"
#include "economy/WorldInfo.h"
#include "economy/WorldMgr.h"
#include "features/GuideMgr.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "support/TempDir.h"
#include "support/TestGame.h"
#include "ui/WindowMgr.h"

namespace {

// A save past the tutorial with two floors of the first world open, stamped at the harness's clock.
void SeedSave(const std::filesystem::path& dir, int floorOneLevel = 10) {
    std::unique_ptr<PrefStore> store = PrefStore::Create(dir);
    store->SetInt(GuideMgr::GUIDE, 0);
    store->SetInt("World_1000Floor_1Level", floorOneLevel);
    store->SetInt("World_1000Floor_2Level", 5);
    store->SetString(OfflineMgr::OFFLINE_DATE_KEY,
                     std::to_string(static_cast<long long>(TestGame::kStartWallClock)));
    store->Save();
}

bool OfferOpen() {
    return WindowMgr::Instance().IsOpen("OfflineWindow");
}

double WorldCoin() {
    return WorldMgr::Instance().GetCurrentWorldInfo()->Coin();
}

TEST(OfflineInTheGame, TenMinutesInTheBackgroundEarnLiveAndOfferNothing) {
    TempDir dir("reelstack-offline");
    SeedSave(dir.Path());
    TestGame game({.saveDir = dir.Path()});
    ASSERT_TRUE(game.WaitForMain());
    game.Step(1.0);
    ASSERT_FALSE(OfferOpen());
    const double income = WorldMgr::Instance().FactorysPerSecondIncome();
    ASSERT_GT(income, 0.0);
    const double coin = WorldCoin();

    Engine::Instance().SendFocus(false);
    game.Step(600.0);
    Engine::Instance().SendFocus(true);
    game.Step(1.0);

    EXPECT_FALSE(OfferOpen()) << "the background minutes were offered as offline time too";
    // A beat every two seconds: live income went on all the while (give or take a few beats).
    EXPECT_NEAR(WorldCoin() - coin, 600.0 * income, 6.0 * income);
}

TEST(OfflineInTheGame, TenMinutesClosedAreOfferedOnceOnTheMainScreen) {
    struct Case {
        const char* name;
        std::vector<bool> focusWhileLoading; // each: has focus afterwards
    };
    for (const Case& c : {Case{"no focus change", {}}, Case{"focus gained while loading", {true}},
                          Case{"focus lost and gained while loading", {false, true}}}) {
        SCOPED_TRACE(c.name);
        TempDir dir("reelstack-offline");
        SeedSave(dir.Path());
        TestGame game({.saveDir = dir.Path()});
        ASSERT_TRUE(game.WaitForMain());
        game.Step(2.0);
        ASSERT_FALSE(OfferOpen());

        game.Restart(600.0); // quits (which stamps the time), ten minutes pass, starts on the same save
        game.Step(0.2);
        for (const bool hasFocus : c.focusWhileLoading) {
            Engine::Instance().SendFocus(hasFocus);
            game.Step(0.1);
        }
        ASSERT_TRUE(game.WaitForMain());
        game.Step(0.5);
        ASSERT_TRUE(OfferOpen()) << "no offer on the main screen";

        const double income = WorldMgr::Instance().FactorysPerSecondIncome();
        const double gold = CurrencyMgr::Instance().Gold();
        ASSERT_TRUE(game.Tap("Win_OfflineWindow/Root/BG/btnClose"));
        game.Step(1.0);
        EXPECT_FALSE(OfferOpen());
        EXPECT_DOUBLE_EQ(CurrencyMgr::Instance().Gold() - gold, 100.0 * income);
        game.Step(5.0);
        EXPECT_FALSE(OfferOpen()) << "offered a second time";
    }
}

TEST(RatingInTheGame, TheDesktopGameHasNoStoreToAskForARatingIn) {
    TempDir dir("reelstack-rating");
    SeedSave(dir.Path(), 14);
    TestGame game({.saveDir = dir.Path()});
    ASSERT_TRUE(game.WaitForMain());
    game.Step(1.0);
    FloorInfo* floor = WorldMgr::Instance().GetCurrentWorldInfo()->GetFloor(1);
    floor->Upgrade();
    game.Step(1.0);
    ASSERT_EQ(floor->Level(), 15);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("RateWindow"))
        << "asked to rate the game in a store it is not sold in";
    EXPECT_TRUE(game.Logs().Has(LogLevel::Info,
                                "RateMgr: no store to rate the game in; the rating prompt is left out"));
}

} // namespace
