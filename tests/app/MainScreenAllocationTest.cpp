// A drawn frame of the booted game's main screen allocates nothing once warm, even while the cash in the
// top bar ticks up and its text is laid out and drawn anew every frame; every allocation of this program
// is counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameApp.h"
#include "economy/CurrencyMgr.h"
#include "economy/FloorInfo.h"
#include "economy/WorldInfo.h"
#include "economy/WorldMgr.h"
#include "features/TipMgr.h"
#include "frame/Send.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PrefStore.h"
#include "platform/text/TextRenderer.h"
#include "platform/time/Time.h"
#include "presentation/CameraMgr.h"
#include "presentation/ObjectPool.h"
#include "presentation/UnlockUI.h"
#include "presentation/WorldView.h"
#include "presentation/WorldViewMgr.h"
#include "publisher/AnalyticsManager.h"
#include "publisher/KXSDKTime.h"
#include "support/AllocationCounter.h"
#include "support/TestGame.h"
#include "ui/FlyRewardProxy.h"
#include "ui/MainWindow.h"
#include "ui/TipPanelProxy.h"
#include "ui/WindowMgr.h"

namespace {

// A small window: the frames are drawn on the CPU.
TestGame::Options SmallWindow() {
    TestGame::Options options;
    options.width = 300;
    options.height = 534;
    return options;
}

// The first world's floors up to `lastIndex` at `level`, saved, and the game started again on them;
// returns how many were levelled.
int OpenFloorsAndRestart(TestGame& game, int lastIndex, int level) {
    int open = 0;
    for (const auto& [id, floor] : WorldMgr::Instance().GetCurrentWorldInfo()->floorDic) {
        if (floor->GetIndex() > lastIndex) continue;
        floor->SetLevel(level);
        ++open;
    }
    game.Restart();
    return open;
}

TEST(MainScreenAllocation, AWarmDrawnFrameWithTheCashTickingAllocatesNothing) {
    TestGame game(SmallWindow());
    if (!game.Rendered()) GTEST_SKIP() << "no offscreen GL here";
    ASSERT_TRUE(game.WaitForMain());
    game.App().DrawEveryFrame(true);
    CurrencyMgr& cash = CurrencyMgr::Instance();
    const auto tickingFrames = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // With a fraction: the balance soon carries all seventeen digits, in the save's text too.
            cash.AddCash(1234.567);
            game.Frames(1);
        }
    };
    // Warm: every picture of the screen decoded, every text laid out and drawn once, the cache's slots made.
    tickingFrames(60);

    TextRenderer& text = TextRenderer::Instance();
    const std::uint64_t drawnBefore = text.Misses();
    const double cashBefore = cash.Gold();
    AllocationCounter allocations;
    tickingFrames(30);
    const long counted = allocations.Count();
    EXPECT_GT(cash.Gold(), cashBefore);
    EXPECT_GE(text.Misses() - drawnBefore, 10u) << "the top bar's cash was not drawn anew as it ticked";
    EXPECT_EQ(counted, 0);
}

// The first floor running, both gifts standing in the tip column and the director at his place: the
// clocks of the tips and the director, the column and the world's beat add nothing to a warm frame.
TEST(MainScreenAllocation, AWarmFrameWithTheTipColumnFullAndTheDirectorStandingAllocatesNothing) {
    TestGame game(SmallWindow());
    if (!game.Rendered()) GTEST_SKIP() << "no offscreen GL here";
    ASSERT_TRUE(game.WaitForMain());
    game.App().DrawEveryFrame(true);
    UnlockUI* unlock = WorldViewMgr::Instance().CurrentWorldView()->GetUnlockUI();
    ASSERT_TRUE(game.Tap(unlock->BtnUnlock()->GetGameObject()));
    TipGift& gifts = TipMgr::Instance().tipGift;
    gifts.curTime = gifts.giftTime - 0.2f;
    gifts.curGoldTime = gifts.goldTime - 0.2f;
    // The director walks in 5 s after the floor and stands a minute: the warm frames fall in his stay.
    game.Step(7.5);
    ASSERT_EQ(gifts.curShowCount, gifts.maxShowCount);
    ASSERT_NE(GameObject::FindWithTag("Director"), nullptr);

    AllocationCounter allocations;
    game.Frames(30);
    EXPECT_EQ(allocations.Count(), 0);
}

// With floors open their upgrade buttons redraw at every change of the cash (price, level, stars): a warm
// frame still allocates nothing.
TEST(MainScreenAllocation, AWarmDrawnFrameWithFloorsOpenAndTheCashTickingAllocatesNothing) {
    TestGame game(SmallWindow());
    if (!game.Rendered()) GTEST_SKIP() << "no offscreen GL here";
    ASSERT_TRUE(game.WaitForMain());
    // The first world's first three floors open, saved, and the game started again on them.
    ASSERT_EQ(OpenFloorsAndRestart(game, 3, 7), 3);
    ASSERT_TRUE(game.WaitForMain());
    game.App().DrawEveryFrame(true);
    CurrencyMgr& cash = CurrencyMgr::Instance();
    const auto tickingFrames = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            cash.AddCash(1234.567);
            game.Frames(1);
        }
    };
    tickingFrames(60);
    AllocationCounter allocations;
    tickingFrames(30);
    EXPECT_EQ(allocations.Count(), 0);
}

// The whole first world: all nine floors open, coins flying to the top bar twice a second and the cash
// going up once a second, the reward bubble out, three boost clocks running in the column and both gifts
// standing in the tip column. A warm drawn frame of all that allocates nothing.
TEST(MainScreenAllocation, AWarmDrawnFrameOfTheFullWorldWithBubbleBoostsAndTipsAllocatesNothing) {
    TestGame game(SmallWindow());
    if (!game.Rendered()) GTEST_SKIP() << "no offscreen GL here";
    ASSERT_TRUE(game.WaitForMain());
    ASSERT_EQ(OpenFloorsAndRestart(game, WorldInfo::FLOORNUM, WorldInfo::FLOOR_MAX_LEVEL), 9);
    ASSERT_TRUE(game.WaitForMain());
    TipGift& gifts = TipMgr::Instance().tipGift;
    gifts.firstGift = true;
    gifts.curTime = gifts.giftTime;
    gifts.curGoldTime = gifts.goldTime;
    const WorldMgr& boosts = WorldMgr::Instance();
    long frame = 0;
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i, ++frame) {
            if (!boosts.DoubleIncome || boosts.GetTime(FlyRewardType::DoubleIncome) < 5)
                Send::SendMsg(SendType::OnStartADTime, {FlyRewardType::DoubleIncome});
            if (boosts.GetTime(FlyRewardType::IncomeReward) < 5)
                Send::SendMsg(SendType::OnStartRewardTime, {FlyRewardType::IncomeReward, 600.0f});
            if (boosts.GetTime(FlyRewardType::MovieRevenue) < 5)
                Send::SendMsg(SendType::OnStartRewardTime, {FlyRewardType::MovieRevenue, 600.0f});
            if (frame % 30 == 0)
                Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, CameraMgr::StartPos[0], 5});
            if (frame % 60 == 0) CurrencyMgr::Instance().AddCash(1234.567);
            game.Frames(1);
        }
    };
    Send::SendMsg(SendType::ShowFlyReward);
    // Warm: six seconds undrawn, every pooled coin and popup made; then drawn, in half-second spells until
    // one allocates nothing (at most four seconds): every popup in the pools and every piece of the
    // world that shows drawn once, every text of the bar and the column laid out.
    frames(360);
    game.App().DrawEveryFrame(true);
    for (int spell = 0; spell < 8; ++spell) {
        AllocationCounter warm;
        frames(30);
        if (warm.Count() == 0) break;
    }
    auto* main = WindowMgr::Instance().GetWindow<MainWindow>();
    ASSERT_NE(main, nullptr);
    const auto* bubble = dynamic_cast<const FlyRewardProxy*>(main->flyRewardProxy.get());
    const auto* tips = dynamic_cast<const TipPanelProxy*>(main->tipPanelProxy.get());
    ASSERT_NE(bubble, nullptr);
    ASSERT_NE(tips, nullptr);
    // What the warm-up sent the services' threads write whenever they get to it: not these frames' doing.
    KXGames::Bundles::Internal::AnalyticsManager::Flush(5.0);
    AllocationCounter allocations;
    frames(40);
    const long counted = allocations.Count();
    EXPECT_TRUE(bubble->ItemGO->ActiveSelf()) << "the reward bubble is not out";
    EXPECT_EQ(main->timePanelProxy->activeCount, 3);
    EXPECT_EQ(tips->ShownCount(), 2);
    EXPECT_EQ(counted, 0);
}

// A busy theatre has more seat popups rising at once than ever before now and then: the new ones are
// made, and taking them all back afterwards must not grow the pool's idle list in a later frame.
TEST(MainScreenAllocation, TakingBackMorePooledPopupsThanEverBeforeAllocatesNothing) {
    TestGame game;
    ASSERT_TRUE(game.WaitForMain());
    ObjectPool& pool = ObjectPool::Instance();
    std::vector<GameObject*> popups;
    for (int i = 0; i < 9; ++i) {
        popups.push_back(pool.GetGO("Particle", "CusCoinCount", nullptr, false));
        ASSERT_NE(popups.back(), nullptr);
    }
    AllocationCounter allocations;
    for (GameObject* popup : popups)
        pool.Recycle(popup, false);
    EXPECT_EQ(allocations.Count(), 0);
}

// Every minute of play the clock asks after each play-time milestone it has passed. With the shipped
// settings two services never come up, so those milestones wait for them, and the asking must not
// put their store keys together again each minute. Past the hours of per-minute events, the frame
// in which a minute turns allocates nothing.
TEST(MainScreenAllocation, TheFrameInWhichAMinuteOfPlayTurnsAllocatesNothing) {
    using KXGames::Bundles::Internal::KXSDKTime;
    TestGame game(SmallWindow());
    ASSERT_TRUE(game.WaitForMain());
    game.Prefs().SetInt(KXSDKTime::KXSDK_COUNT_MINUTE_KEY, KXSDKTime::TIME_LIMIT + 101);
    game.Restart();
    ASSERT_TRUE(game.WaitForMain());
    game.Frames(1);
    ASSERT_GT(KXSDKTime::Instance().CountMinutes(), KXSDKTime::TIME_LIMIT);
    // Frames a second long until the count moves; the allocations of the frame that moved it.
    const auto nextMinute = [&] {
        const int minutes = KXSDKTime::Instance().CountMinutes();
        AllocationCounter allocations;
        for (int i = 0; i < 200; ++i) {
            Time::SetTimeScale(60.0f);
            // The services' threads write what earlier frames sent whenever they get to it: that is
            // not this frame's doing.
            KXGames::Bundles::Internal::AnalyticsManager::Flush(5.0);
            allocations.Restart();
            game.Frames(1);
            if (KXSDKTime::Instance().CountMinutes() != minutes) break;
        }
        Time::SetTimeScale(1.0f);
        EXPECT_EQ(KXSDKTime::Instance().CountMinutes(), minutes + 1);
        return allocations.Count();
    };
    // The first turn of the run finds the milestones waiting in the store.
    nextMinute();
    EXPECT_EQ(nextMinute(), 0);
}

// The play time is written to the store every five minutes of play; the frame that writes it allocates
// nothing once the figure has its room in the store.
TEST(MainScreenAllocation, TheFrameThatSavesThePlayTimeAllocatesNothing) {
    using KXGames::Bundles::Internal::KXSDKTime;
    TestGame game;
    ASSERT_TRUE(game.WaitForMain());
    PrefStore& store = game.Prefs();
    // Frames a second long, with the game's own clock stopped (the play clock runs on real time), until
    // the figure in the store changes; the allocations of the frame that changed it.
    const auto nextSave = [&] {
        const std::string before = store.GetString(KXSDKTime::KXSDK_ACTIVE_PLAY_SECONDS);
        AllocationCounter allocations;
        for (int i = 0; i < 400; ++i) {
            Time::SetTimeScale(0.0f);
            KXGames::Bundles::Internal::AnalyticsManager::Flush(5.0);
            allocations.Restart();
            game.App().HeadlessFrame(1.0f);
            const long counted = allocations.Count();
            if (store.GetString(KXSDKTime::KXSDK_ACTIVE_PLAY_SECONDS) != before) return counted;
        }
        ADD_FAILURE() << "the play time was not saved in 400 s";
        return 0L;
    };
    nextSave();
    const long counted = nextSave();
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(counted, 0);
}

} // namespace
