// The tip column in the booted game: a gift waits for the first floor, shows as a button in the main
// screen's column, opens its window and pays once, ten times over after an advert, nothing when the
// window is closed; the box-office report pays forty seconds of every world's income.
#include <string>

#include <gtest/gtest.h>

#include "economy/CurrencyMgr.h"
#include "economy/WorldMgr.h"
#include "features/TipGiftInfo.h"
#include "features/TipMgr.h"
#include "frame/AdManager.h"
#include "frame/Send.h"
#include "frame/ToolMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/UnlockUI.h"
#include "presentation/WorldView.h"
#include "presentation/WorldViewMgr.h"
#include "publisher/PublisherSettings.h"
#include "support/ShotDir.h"
#include "support/TestGame.h"
#include "ui/GoldItemWindow.h"
#include "ui/HouseAdWindow.h"
#include "ui/MainWindow.h"
#include "ui/TipGiftWindow.h"
#include "ui/TipPanelProxy.h"
#include "ui/WindowMgr.h"

namespace {

// Cash is kept as the text of its 15 significant digits, so a sum is compared to that precision.
TipGift& Gifts() {
    return TipMgr::Instance().tipGift;
}

TipPanelProxy& Column() {
    // The main window holds the column through a more general pointer, so the cast gives null both
    // for a missing column and for one of another type.
    auto* column = dynamic_cast<TipPanelProxy*>(MainWindow::Instance()->tipPanelProxy.get());
    EXPECT_NE(column, nullptr) << "the main screen has no tip column";
    // The failure is already recorded above; this fallback only lets the function return a
    // reference without dereferencing null.
    static TipPanelProxy none(nullptr);
    return column != nullptr ? *column : none;
}

// The column's buttons the player can see.
std::vector<TipBtnView*> ShownTips() {
    // The pointers are borrowed from viewList and keep its order, which the box-office test relies
    // on to find the newest button last. Fetch them again after anything that adds or removes a
    // button.
    std::vector<TipBtnView*> shown;
    for (const auto& view : Column().viewList)
        if (view->go && view->go->ActiveInHierarchy()) shown.push_back(view.get());
    return shown;
}

float ColumnHeight() {
    // The -1 for a missing rectangle differs from 0, the height expected of an empty column, so
    // the two cannot be confused.
    return Column().rectTr != nullptr ? Column().rectTr->SizeDelta().y : -1.0f;
}

// Opens the first floor through its own unlock button, which the gift clock needs before it moves.
// NextGift therefore has to come after this call.
void StartPlaying(TestGame& game) {
    ASSERT_TRUE(game.WaitForMain());
    UnlockUI* unlock = WorldViewMgr::Instance().CurrentWorldView()->GetUnlockUI();
    ASSERT_TRUE(game.Tap(unlock->BtnUnlock()->GetGameObject()));
    game.Step(1.5);
}

// The gift clock half a second before it rings, and one second of play.
void NextGift(TestGame& game) {
    Gifts().firstGift = true;
    Gifts().curTime = Gifts().giftTime - 0.5f;
    game.Step(1.0);
}

// A null component counts as not shown, so a check that something is hidden also passes when it
// does not exist; the first gift test later asserts that the same button does appear.
bool Shown(Component* c) {
    return c != nullptr && c->GetGameObject()->ActiveInHierarchy();
}

// Uses the game's own formatter, so the labels are compared as the text a player reads and follow
// any change to the number format.
std::string Money(double amount) {
    return ToolMgr::Instance().ACNum(amount, false, 3);
}

TEST(TipGame, AFansGiftWaitsForTheFirstFloorShowsInTheColumnAndPaysOnce) {
    TestGame game;
    ASSERT_TRUE(game.WaitForMain());
    // No floor yet: the clock stands still.
    Gifts().curTime = Gifts().giftTime - 0.5f;
    game.Step(1.0);
    EXPECT_TRUE(ShownTips().empty());
    // Exact equality is right here: a single frame of clock time added during the second would
    // show.
    EXPECT_EQ(Gifts().curTime, Gifts().giftTime - 0.5f);

    // The clock is still half a second short of ringing, and the 1.5 s that StartPlaying runs
    // after the unlock carry it past, so NextGift is not needed.
    StartPlaying(game);
    std::vector<TipBtnView*> tips = ShownTips();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0]->imgIcon->SpriteName(), "chest_16");
    const float cell = ColumnHeight();
    EXPECT_GT(cell, 70.0f) << "the column is as tall as its one button";

    ASSERT_TRUE(game.Tap(tips[0]->btnTip->GetGameObject()));
    game.Step(0.5);
    TipGiftWindow* window = TipGiftWindow::Instance();
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("TipGiftWindow"));
    EXPECT_TRUE(ShownTips().empty());
    EXPECT_EQ(ColumnHeight(), 0.0f);
    EXPECT_EQ(Gifts().curShowCount, 1) << "its place stays taken while the window is open";
    // 10 to 29 times 0.3 s of the world's income, and the advert's offer ten times that.
    const double income = WorldMgr::Instance().FactorysPerSecondIncome();
    // With no income both bounds below would be 0 and a reward of 0 would pass.
    ASSERT_GT(income, 0.0);
    // Copied out, because the amount is still needed after the window has closed.
    const double reward = window->reward;
    // The factor is the float 0.3, a few millionths above the decimal one.
    EXPECT_GE(reward, income * 10 * 0.3 * (1 - 1e-6));
    // With an income of 2 a second the reward lies between 2 * 10 * 0.3 = 6 and 2 * 29 * 0.3 =
    // 17.4.
    EXPECT_LE(reward, income * 29 * 0.3 * (1 + 1e-6));
    EXPECT_EQ(window->txtRewardCount->GetText(), Money(reward));
    EXPECT_EQ(window->txtADReward->GetText(), Money(reward * 10.0));
    EXPECT_EQ(window->txtAdMul->GetText(), "x10");
    EXPECT_FALSE(Shown(window->btnOK)) << "the free button waits two seconds";
    // Together with the half second after the tap this makes 2.1 s, just past the wait.
    game.Step(1.6);
    ASSERT_TRUE(Shown(window->btnOK));

    const double cash = CurrencyMgr::Instance().Gold();
    ASSERT_TRUE(game.Tap("Win_TipGiftWindow/Root/BG/btnOK"));
    game.Step(0.5);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("TipGiftWindow"));
    EXPECT_NEAR(CurrencyMgr::Instance().Gold(), cash + reward, 1e-9 * (cash + reward));
    EXPECT_EQ(Gifts().curShowCount, 0);
    EXPECT_TRUE(Gifts().GetGiftTip(TipGiftType::Cash)->canUse);
    // A further second of play would bring out a late second payment; the floor's own earnings
    // must not reach the cash either.
    game.Step(1.0);
    EXPECT_NEAR(CurrencyMgr::Instance().Gold(), cash + reward, 1e-9 * (cash + reward)) << "paid once";
    EXPECT_EQ(game.Logs().Count(LogLevel::Warning) + game.Logs().Count(LogLevel::Error), 0u);
}

// Rewarded adverts that load at once and may be closed after a second.
class QuickAdverts {
public:
    // Create this before the TestGame: the settings are then in place when the game boots, and as
    // locals are destroyed in reverse order they are reset only after the game has gone.
    QuickAdverts() {
        PublisherSettings::textForTests =
            "{\"houseAds\": {\"loadDelaySeconds\": 0.1, \"rewarded\": "
            "{\"countdownSeconds\": 1}, \"interstitial\": {\"countdownSeconds\": 1}}}";
    }
    // The text is static and would otherwise carry over into the tests that run next.
    ~QuickAdverts() { PublisherSettings::textForTests.reset(); }
};

TEST(TipGame, TheAdvertPaysTenTimesTheGiftAndTheCloseButtonNothing) {
    QuickAdverts adverts;
    TestGame game;
    StartPlaying(game);
    // The advert has to be loaded before the gift's button is tapped; with a 0.1 s load delay, two
    // seconds leave ample room.
    ASSERT_TRUE(game.StepUntil([] { return AdManager::IsRewardADReady(); }, 2.0));
    NextGift(game);
    ASSERT_EQ(ShownTips().size(), 1u);
    ASSERT_TRUE(game.Tap(ShownTips()[0]->btnTip->GetGameObject()));
    game.Step(0.5);
    const double reward = TipGiftWindow::Instance()->reward;
    const double cash = CurrencyMgr::Instance().Gold();
    ASSERT_TRUE(game.Tap("Win_TipGiftWindow/Root/BG/btnAD"));
    ASSERT_TRUE(game.StepUntil([] { return WindowMgr::Instance().IsOpen("HouseAdWindow"); }, 1.0));
    ASSERT_TRUE(game.StepUntil([] { return HouseAdWindow::Instance()->CountdownOver(); }, 3.0));
    game.Frames(2);
    ASSERT_TRUE(game.Tap("Win_HouseAdWindow/Root/btnClose"));
    game.Step(0.5);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("TipGiftWindow"));
    // The advert replaces the plain reward and does not add to it: cash 100 and reward 12 give
    // 220, not 232.
    EXPECT_NEAR(CurrencyMgr::Instance().Gold(), cash + reward * 10.0, 1e-9 * (cash + reward * 10.0));
    EXPECT_EQ(Gifts().curShowCount, 0);

    NextGift(game);
    ASSERT_EQ(ShownTips().size(), 1u);
    ASSERT_TRUE(game.Tap(ShownTips()[0]->btnTip->GetGameObject()));
    game.Step(0.5);
    const double before = CurrencyMgr::Instance().Gold();
    ASSERT_TRUE(game.Tap("Win_TipGiftWindow/Root/BG/btnClose"));
    game.Step(0.5);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("TipGiftWindow"));
    // Nothing is paid, so the cash is compared exactly, without the rounding margin used above.
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), before);
    EXPECT_EQ(Gifts().curShowCount, 0) << "closed without taking, the place is free again";
    EXPECT_EQ(game.Logs().Count(LogLevel::Warning) + game.Logs().Count(LogLevel::Error), 0u);
}

TEST(TipGame, TheBoxOfficeReportPaysFortySecondsOfEveryWorldsIncomeThreeTimesWithTheBoost) {
    TestGame game;
    StartPlaying(game);
    // The fan's gift first, so both kinds stand in the column at once.
    NextGift(game);
    ASSERT_EQ(ShownTips().size(), 1u);
    // The report runs on a clock of its own, so it can be brought forward without touching the
    // fan's gift.
    Gifts().curGoldTime = Gifts().goldTime - 0.5f;
    game.Step(1.0);
    std::vector<TipBtnView*> tips = ShownTips();
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[1]->imgIcon->SpriteName(), "Upgrade_Treasure") << "the newest last";
    // With both buttons standing, no place in the column is left.
    EXPECT_EQ(Gifts().curShowCount, Gifts().maxShowCount);
    // The picture is written only when shots are being refreshed; ordinary runs leave the file
    // alone.
    if (RefreshingShots()) {
        EXPECT_TRUE(game.Screenshot(ShotDir() / "main_tips.png"));
    }

    ASSERT_TRUE(game.Tap(tips[1]->btnTip->GetGameObject()));
    game.Step(0.5);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("GoldItemWindow"));
    GoldItemWindow* window = GoldItemWindow::Instance();
    const double reward = WorldMgr::Instance().GetALLFactorysPerSecondIncome() * 40.0;
    EXPECT_DOUBLE_EQ(window->reward, reward);
    EXPECT_EQ(window->txtCount->GetText(), Money(reward));
    EXPECT_FALSE(Shown(window->txtMul));
    Send::SendMsg(SendType::OnStartRewardTime, {FlyRewardType::MovieRevenue, 60.0f});
    // No frame runs between the message and this check, so the badge has to change while the
    // message is being handled.
    EXPECT_TRUE(Shown(window->txtMul)) << "the x3 badge follows the boost";

    const double cash = CurrencyMgr::Instance().Gold();
    ASSERT_TRUE(game.Tap("Win_GoldItemWindow/Root/btnOK"));
    game.Step(0.5);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("GoldItemWindow"));
    // The window's reward stays the plain amount and the boost is applied on payment: a total
    // income of 5 a second gives 200, paid as 600.
    EXPECT_NEAR(CurrencyMgr::Instance().Gold(), cash + reward * 3.0, 1e-9 * (cash + reward * 3.0));
    EXPECT_EQ(Gifts().curShowCount, 1) << "the fan's gift still stands";
    EXPECT_EQ(ShownTips().size(), 1u);
    EXPECT_EQ(game.Logs().Count(LogLevel::Error), 0u);
}

} // namespace
