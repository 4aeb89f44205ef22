// The test harness itself: the booted game reaches the main screen, taps go through the hit test,
// and a restart starts the game again on the same save with every manager made anew.
#include "support/TestGame.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "economy/CurrencyMgr.h"
#include "economy/WorldInfo.h"
#include "economy/WorldMgr.h"
#include "frame/GameStateMgr.h"
#include "frame/SingletonRegistry.h"
#include "platform/prefs/PrefStore.h"
#include "ui/WindowMgr.h"

namespace {

// Each test boots a game of its own and waits for the main screen, then acts through taps, a
// restart or the manager singletons and reads the outcome back from those singletons and the
// captured log. The path below names the collect button from its window down; it is tapped once
// uncovered and once under another window, so one target shows both outcomes.
constexpr const char* kCollect = "Win_TopDataWindow/Root/Bottom/imgCollectBG/btnCollect";

TEST(TestGame, BootsOnItsOwnSaveAndCollectsThroughThePointer) {
    TestGame game;
    ASSERT_TRUE(game.WaitForMain());
    EXPECT_TRUE(game.Logs().Has(LogLevel::Info, " Launch Awake Begin......"));
    EXPECT_TRUE(std::filesystem::exists(game.SaveDir() / "prefs.db"));
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("TopDataWindow"));

    const double before = CurrencyMgr::Instance().Gold();
    WorldMgr::Instance().GetCurrentWorldInfo()->AddCoin(500.0);
    ASSERT_TRUE(game.Tap(kCollect));
    game.Step(0.5);
    // The exact sum needs a world with no uncollected coin of its own: gold grows by the 500 just
    // added and the world is left at 0.
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), before + 500.0);
    EXPECT_EQ(WorldMgr::Instance().GetCurrentWorldInfo()->Coin(), 0.0);
}

TEST(TestGame, ATapOnACoveredButtonIsRefusedAndClicksNothing) {
    TestGame game;
    ASSERT_TRUE(game.WaitForMain());
    WindowMgr::Instance().OpenWindow("SettingWindow");
    game.Step(0.5);
    WorldMgr::Instance().GetCurrentWorldInfo()->AddCoin(500.0);
    // The result is kept, not asserted, because the refusal is what is wanted and its message is
    // checked too.
    const ::testing::AssertionResult tap = game.Tap(kCollect);
    EXPECT_FALSE(tap);
    EXPECT_NE(std::string(tap.message()).find("hits"), std::string::npos) << tap.message();
    EXPECT_EQ(WorldMgr::Instance().GetCurrentWorldInfo()->Coin(), 500.0);

    ASSERT_TRUE(game.Tap("Win_SettingWindow/Root/BG/btnClose"));
    game.Step(0.5);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("SettingWindow"));
}

TEST(TestGame, ARestartKeepsTheSaveAndMakesEveryManagerAnew) {
    TestGame game;
    ASSERT_TRUE(game.WaitForMain());
    CurrencyMgr::Instance().SetGold(1234.0);
    // Only the address is kept, to compare after the restart; it is not dereferenced.
    const CurrencyMgr* first = &CurrencyMgr::Instance();
    game.Step(0.1);

    game.Restart(60.0);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::None) << "the new game has not run a frame";
    ASSERT_TRUE(game.WaitForMain());
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 1234.0);
    EXPECT_NE(&CurrencyMgr::Instance(), first);
    EXPECT_GE(TestGame::WallClock(), TestGame::kStartWallClock + 60.0);
    // The second boot logged its own start-up; the capture holds both.
    std::size_t awakes = 0;
    for (const LogEntry& e : game.Logs().Entries())
        awakes += e.text == " Launch Awake Begin......" ? 1 : 0;
    EXPECT_EQ(awakes, 2u);
}

TEST(TestGame, TheEndOfAGameLeavesNoManagerBehind) {
    {
        // The inner scope destroys the game before the registry is counted.
        TestGame game;
        ASSERT_TRUE(game.WaitForMain());
        // Without managers alive here, the zero below would prove nothing.
        EXPECT_GT(SingletonRegistry::Count(), 10u);
    }
    EXPECT_EQ(SingletonRegistry::Count(), 0u);
    EXPECT_FALSE(CurrencyMgr::HasInstance());
}

} // namespace
