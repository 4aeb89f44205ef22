// The director in the booted game: he walks onto the world five seconds after its first floor opens,
// the main screen offers double income while he stands there, a tap on him opens the offer, and the
// watched advert doubles the income for five minutes and sends him away; declined, he walks out.
#include <string>

#include <gtest/gtest.h>

#include "economy/WorldInfo.h"
#include "economy/WorldMgr.h"
#include "frame/AdManager.h"
#include "platform/engine/GameObject.h"
#include "platform/time/Time.h"
#include "presentation/UnlockUI.h"
#include "presentation/WorldView.h"
#include "presentation/WorldViewMgr.h"
#include "publisher/PublisherSettings.h"
#include "support/ShotDir.h"
#include "support/TestGame.h"
#include "ui/FlyRewardWindow.h"
#include "ui/HouseAdWindow.h"
#include "ui/MainWindow.h"
#include "ui/WindowMgr.h"

namespace {

// Rewarded adverts that load at once and may be closed after a second.
class QuickAdverts {
public:
    QuickAdverts() {
        PublisherSettings::textForTests =
            "{\"houseAds\": {\"loadDelaySeconds\": 0.1, \"rewarded\": "
            "{\"countdownSeconds\": 1}, \"interstitial\": {\"countdownSeconds\": 1}}}";
    }
    ~QuickAdverts() { PublisherSettings::textForTests.reset(); }
};

// The director's figure while the player can see it (his collider carries the tag).
GameObject* Director() {
    return GameObject::FindWithTag("Director");
}

bool OfferShown() {
    const Button* offer = MainWindow::Instance()->btnDoubleIncome;
    return offer != nullptr && offer->GetGameObject()->ActiveInHierarchy();
}

// Floor 1 opened through its button; the game seconds at which it opened.
double StartPlaying(TestGame& game) {
    EXPECT_TRUE(game.WaitForMain());
    UnlockUI* unlock = WorldViewMgr::Instance().CurrentWorldView()->GetUnlockUI();
    EXPECT_TRUE(game.Tap(unlock->BtnUnlock()->GetGameObject()));
    game.Frames(1);
    return Time::TimeAsDouble();
}

// Until the director stands at his place with the offer on the main screen.
::testing::AssertionResult WaitForDirector(TestGame& game, double& cameAfter, double since) {
    if (!game.StepUntil([] { return Director() != nullptr; }, 8.0))
        return ::testing::AssertionFailure() << "the director never came";
    cameAfter = Time::TimeAsDouble() - since;
    game.Step(1.2); // his walk from the come point
    if (!OfferShown()) return ::testing::AssertionFailure() << "no double-income offer on the main screen";
    return ::testing::AssertionSuccess();
}

TEST(DirectorGame, ComesFiveSecondsAfterTheFirstFloorAndHisOfferDoublesTheIncomeForFiveMinutes) {
    QuickAdverts adverts;
    TestGame game;
    const double opened = StartPlaying(game);
    EXPECT_EQ(Director(), nullptr);
    double cameAfter = 0.0;
    ASSERT_TRUE(WaitForDirector(game, cameAfter, opened));
    EXPECT_NEAR(cameAfter, 5.0, 0.1);
    if (RefreshingShots()) {
        EXPECT_TRUE(game.Screenshot(ShotDir() / "world_director.png"));
    }

    ASSERT_TRUE(game.StepUntil([] { return AdManager::IsRewardADReady(); }, 2.0));
    ASSERT_TRUE(game.TapWorld(Director()));
    game.Step(0.5);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("FlyRewardWindow")) << "a tap on him opens the offer";
    EXPECT_EQ(FlyRewardWindow::Instance()->curRewardType, FlyRewardType::DoubleIncome);
    ASSERT_TRUE(game.Tap("Win_FlyRewardWindow/Root/BG/btnDoubleIncome"));
    ASSERT_TRUE(game.StepUntil([] { return WindowMgr::Instance().IsOpen("HouseAdWindow"); }, 1.0));
    ASSERT_TRUE(game.StepUntil([] { return HouseAdWindow::Instance()->CountdownOver(); }, 3.0));
    game.Frames(2);
    ASSERT_TRUE(game.Tap("Win_HouseAdWindow/Root/btnClose"));
    game.Step(0.5);

    WorldMgr& world = WorldMgr::Instance();
    ASSERT_TRUE(world.DoubleIncome);
    EXPECT_NEAR(world.GetTime(FlyRewardType::DoubleIncome), 300.0, 1.0);
    EXPECT_EQ(Director(), nullptr) << "gone at once";
    EXPECT_FALSE(OfferShown());
    // Each beat adds two seconds of the world's income, doubled.
    WorldInfo* current = world.GetCurrentWorldInfo();
    const double income = world.FactorysPerSecondIncome();
    const double before = current->Coin();
    ASSERT_TRUE(game.StepUntil([&] { return current->Coin() != before; }, 3.0));
    const double afterOne = current->Coin();
    ASSERT_TRUE(game.StepUntil([&] { return current->Coin() != afterOne; }, 3.0));
    EXPECT_NEAR(current->Coin() - afterOne, 2.0 * income * 2.0, 1e-9 * income);
    // He stays away while it runs.
    game.Step(10.0);
    EXPECT_EQ(Director(), nullptr);

    // The last second of the boost: it ends and his two-minute wait starts over.
    world.incomeTime = 0.5f;
    game.Step(1.0);
    EXPECT_FALSE(world.DoubleIncome);
    game.Step(5.0);
    EXPECT_EQ(Director(), nullptr) << "the wait after double income is two minutes, not five seconds";
    EXPECT_EQ(game.Logs().Count(LogLevel::Warning) + game.Logs().Count(LogLevel::Error), 0u);
}

TEST(DirectorGame, TheMainScreensOfferOpensTheSameWindowAndDecliningItWalksHimOut) {
    TestGame game;
    const double opened = StartPlaying(game);
    double cameAfter = 0.0;
    ASSERT_TRUE(WaitForDirector(game, cameAfter, opened));
    ASSERT_TRUE(game.Tap("Win_MainWindow/Root/RightPanel/btnDoubleIncome"));
    game.Step(0.5);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("FlyRewardWindow"));
    EXPECT_EQ(FlyRewardWindow::Instance()->curRewardType, FlyRewardType::DoubleIncome);
    ASSERT_TRUE(game.Tap("Win_FlyRewardWindow/Root/BG/btnClose"));
    game.Step(0.2);
    EXPECT_NE(Director(), nullptr) << "he walks, he does not vanish";
    game.Step(1.5);
    EXPECT_EQ(Director(), nullptr) << "walked out";
    EXPECT_FALSE(OfferShown());
    EXPECT_FALSE(WorldMgr::Instance().DoubleIncome);
    game.Step(10.0);
    EXPECT_EQ(Director(), nullptr);
    EXPECT_EQ(game.Logs().Count(LogLevel::Warning) + game.Logs().Count(LogLevel::Error), 0u);
}

} // namespace
