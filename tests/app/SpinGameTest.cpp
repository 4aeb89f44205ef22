// The spin wheel in the booted game: the main screen's button opens it filled, a spin after a watched
// advert (or at once with ads removed) uses one of the day's spins, the wheel stops on the slice it
// drew and pays it once, and the day's end shows the countdown until a new date refills. The coins it
// and the other windows pay fly over the main screen without catching a tap meant for a button.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "economy/CurrencyMgr.h"
#include "economy/WorldMgr.h"
#include "features/SpinMgr.h"
#include "frame/AdManager.h"
#include "frame/Send.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIGeometry.h"
#include "presentation/UnlockUI.h"
#include "presentation/WorldView.h"
#include "presentation/WorldViewMgr.h"
#include "publisher/PublisherSettings.h"
#include "support/TestGame.h"
#include "ui/FxCoinProxy.h"
#include "ui/HouseAdWindow.h"
#include "ui/MainWindow.h"
#include "ui/SpinWindow.h"
#include "ui/UIRootTwoD.h"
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

// What the player sees of one spin: the slice drawn (from the log line), the wheel's angle at rest and
// what the balances moved by.
struct SpinSeen {
    int drawn = -1;
    float restAngle = 0.0f;
    double cash = 0.0;
    double diamonds = 0.0;
};

SpinWindow& Wheel() {
    return *SpinWindow::Instance();
}

int LastDrawn(const TestGame& game) {
    int drawn = -1;
    for (const LogEntry& e : game.Logs().Entries())
        if (e.text.rfind("Get Spin: ", 0) == 0) drawn = std::stoi(e.text.substr(10));
    return drawn;
}

// Taps the spin button and waits for the wheel to stop (watching the advert when one comes).
::testing::AssertionResult Spin(TestGame& game, SpinSeen& seen) {
    const double cash = CurrencyMgr::Instance().Gold();
    const double diamonds = CurrencyMgr::Instance().Diamond();
    if (auto tapped = game.Tap("Win_SpinWindow/Root/BG/btnHire"); !tapped) return tapped;
    game.StepUntil([] { return WindowMgr::Instance().IsOpen("HouseAdWindow") || Wheel().IsTurning(); }, 1.0);
    if (WindowMgr::Instance().IsOpen("HouseAdWindow")) {
        if (!game.StepUntil([] { return HouseAdWindow::Instance()->CountdownOver(); }, 3.0))
            return ::testing::AssertionFailure() << "the advert's countdown never ended";
        game.Frames(2);
        if (auto tapped = game.Tap("Win_HouseAdWindow/Root/btnClose"); !tapped) return tapped;
        game.StepUntil([] { return Wheel().IsTurning(); }, 1.0);
    }
    if (!Wheel().IsTurning()) return ::testing::AssertionFailure() << "the wheel did not turn";
    if (!game.StepUntil([] { return !Wheel().IsTurning(); }, SpinWindow::kTurnSeconds + 1.0))
        return ::testing::AssertionFailure() << "the wheel never stopped";
    seen.drawn = LastDrawn(game);
    seen.restAngle = Wheel().WheelAngle();
    seen.cash = CurrencyMgr::Instance().Gold() - cash;
    seen.diamonds = CurrencyMgr::Instance().Diamond() - diamonds;
    return ::testing::AssertionSuccess();
}

// The slice under the pointer at the top: the view whose place, turned with the wheel, is at 0 degrees.
int SliceUnderPointer(float wheelAngle) {
    for (const SpinView& view : Wheel().viewList) {
        if (view.spinInfo == nullptr) continue;
        const float at = std::fmod(std::fmod(view.angle + wheelAngle, 360.0f) + 360.0f, 360.0f);
        if (at < 1.0f || at > 359.0f) return view.spinInfo->refSpin->Index;
    }
    return -1;
}

// The main screen with floor 1 running (the wheel's button shows from the first floor on).
void StartPlaying(TestGame& game) {
    ASSERT_TRUE(game.WaitForMain());
    UnlockUI* unlock = WorldViewMgr::Instance().CurrentWorldView()->GetUnlockUI();
    ASSERT_TRUE(game.Tap(unlock->BtnUnlock()->GetGameObject()));
    game.Step(1.5);
}

std::string Shown(const char* path) {
    Transform* t = Wheel().GetTransform()->Find(path);
    return t != nullptr && t->GetGameObject()->ActiveInHierarchy()
               ? t->GetGameObject()->GetComponent<Text>()->GetText()
               : "(hidden)";
}

} // namespace

TEST(SpinGame, TheButtonOpensTheWheelAndAWatchedAdvertSpinsAndPaysTheSliceOnce) {
    QuickAdverts adverts;
    TestGame game;
    StartPlaying(game);
    ASSERT_TRUE(game.StepUntil([] { return AdManager::IsRewardADReady(); }, 2.0));
    ASSERT_TRUE(game.Tap("Win_MainWindow/Root/RightPanel/btnSpin"));
    game.Step(0.5);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("SpinWindow"));
    // Opened through the main screen, the slices carry the table's amounts.
    ASSERT_GE(Wheel().viewList.size(), SpinMgr::Instance().infoList.size());
    EXPECT_EQ(Wheel().viewList[1].txtCount->GetText(), "5");
    EXPECT_EQ(Shown("Root/BG/txtRewardCount"), "Spins with ads 10/10");

    SpinSeen seen;
    ASSERT_TRUE(Spin(game, seen));
    EXPECT_EQ(SpinMgr::Instance().AdSpinNum(), 9);
    EXPECT_EQ(game.Prefs().GetInt("Ad_Spin_Num", -1), 9);
    EXPECT_EQ(Shown("Root/BG/txtRewardCount"), "Spins with ads 9/10");
    EXPECT_EQ(SliceUnderPointer(seen.restAngle), seen.drawn) << "at rest at " << seen.restAngle;
    const SpinInfo* info = SpinMgr::Instance().GetSpinInfo(seen.drawn);
    ASSERT_NE(info, nullptr);
    if (info->refSpin->RewardType == RewardType::Diamond) {
        EXPECT_EQ(seen.diamonds, info->refSpin->Value);
    } else {
        EXPECT_NEAR(seen.cash, info->GetRewardValue(), 1e-6 * info->GetRewardValue());
        EXPECT_GT(seen.cash, 0.0);
    }
    // Paid once: later frames add nothing of the wheel's.
    const double diamonds = CurrencyMgr::Instance().Diamond();
    game.Step(1.0);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), diamonds);
    EXPECT_EQ(game.Logs().Count(LogLevel::Warning) + game.Logs().Count(LogLevel::Error), 0u);
}

TEST(SpinGame, WithAdsRemovedTheWheelTurnsAtOnceStopsOnItsSliceAndTheDayEndsWithACountdown) {
    TestGame game;
    StartPlaying(game);
    AdManager::SetIsRemoveAD(true);
    SpinMgr::Instance().SetAdSpinNum(2);
    ASSERT_TRUE(game.Tap("Win_MainWindow/Root/RightPanel/btnSpin"));
    game.Step(0.5);
    EXPECT_EQ(Shown("Root/BG/txtRewardCount"), "Free spins 2/10");
    for (int spin = 0; spin < 2; ++spin) {
        SpinSeen seen;
        ASSERT_TRUE(Spin(game, seen));
        EXPECT_EQ(SliceUnderPointer(seen.restAngle), seen.drawn)
            << "spin " << spin << " at " << seen.restAngle;
        // Turning, the close button waits for the wheel (tested right after the next tap below).
    }
    EXPECT_EQ(SpinMgr::Instance().AdSpinNum(), 0);
    EXPECT_EQ(Shown("Root/BG/btnHire/txtCount"), "(hidden)");
    const std::string countdown = Shown("Root/BG/btnHire/txtTime");
    EXPECT_EQ(countdown.size(), 8u) << countdown;
    EXPECT_EQ(countdown[2], ':') << countdown;

    ASSERT_TRUE(game.Tap("Win_SpinWindow/Root/BG/btnHire"));
    game.Frames(2);
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("MsgTipWindow")) << "\"Waiting to refresh!\"";
    EXPECT_FALSE(Wheel().IsTurning());
    ASSERT_TRUE(game.StepUntil([] { return !WindowMgr::Instance().IsOpen("MsgTipWindow"); }, 5.0));

    // A new local date refills while the window is open.
    TestGame::AdvanceWallClock(86'400.0);
    game.Step(0.2);
    EXPECT_EQ(SpinMgr::Instance().AdSpinNum(), SpinMgr::MaxSpinNum);
    EXPECT_EQ(Shown("Root/BG/btnHire/txtTime"), "(hidden)");
    EXPECT_EQ(Shown("Root/BG/txtRewardCount"), "Free spins 10/10");

    // The close button does nothing while the wheel turns, and closes once it stopped.
    ASSERT_TRUE(game.Tap("Win_SpinWindow/Root/BG/btnHire"));
    game.Frames(2);
    ASSERT_TRUE(Wheel().IsTurning());
    ASSERT_TRUE(game.Tap("Win_SpinWindow/Root/BG/btnClose"));
    game.Step(0.3);
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("SpinWindow"));
    ASSERT_TRUE(game.StepUntil([] { return !Wheel().IsTurning(); }, SpinWindow::kTurnSeconds + 1.0));
    ASSERT_TRUE(game.Tap("Win_SpinWindow/Root/BG/btnClose"));
    game.Step(0.5);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("SpinWindow"));
}

TEST(SpinGame, AWheelStillTurningWhenTheGameQuitsPaysItsSliceOnceBeforeTheSave) {
    TestGame game;
    StartPlaying(game);
    AdManager::SetIsRemoveAD(true);
    ASSERT_TRUE(game.Tap("Win_MainWindow/Root/RightPanel/btnSpin"));
    game.Step(0.5);
    ASSERT_TRUE(game.Tap("Win_SpinWindow/Root/BG/btnHire"));
    game.Frames(10);
    ASSERT_TRUE(Wheel().IsTurning());
    const SpinInfo* info = SpinMgr::Instance().GetSpinInfo(LastDrawn(game));
    ASSERT_NE(info, nullptr);
    const bool diamond = info->refSpin->RewardType == RewardType::Diamond;
    const double value = info->GetRewardValue();
    // The coin left uncollected becomes cash at the next start.
    const double cash = CurrencyMgr::Instance().Gold() + WorldMgr::Instance().GetCurrentWorldInfo()->Coin();
    const double diamonds = CurrencyMgr::Instance().Diamond();

    game.Restart();
    ASSERT_TRUE(game.WaitForMain());
    EXPECT_EQ(SpinMgr::Instance().AdSpinNum(), 9);
    EXPECT_NEAR(CurrencyMgr::Instance().Gold(), cash + (diamond ? 0.0 : value), 1e-6 * (cash + value));
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), diamonds + (diamond ? value : 0.0));
}

TEST(SpinGame, CoinsStillFlyingOverTheMainScreenLetATapThroughToTheButtonBeneath) {
    TestGame game;
    StartPlaying(game);
    AdManager::SetIsRemoveAD(true);
    auto* button = dynamic_cast<RectTransform*>(
        WindowMgr::Instance().GetWindow<MainWindow>()->GetTransform()->Find("Root/RightPanel/btnSpin"));
    ASSERT_NE(button, nullptr);
    Vector2 at;
    ASSERT_TRUE(UIGeometry::ScreenCenter(button, at));
    // A closed notice pays its coins from where its button was: here, over the spin button.
    Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, Vector3(at.x, at.y, 0.0f), 10});
    game.Frames(1);
    int covering = 0;
    Transform* layer = UIRootTwoD::Instance().GetLayer(WindowType::System);
    for (int i = 0; i < layer->ChildCount(); ++i) {
        auto* coin = dynamic_cast<RectTransform*>(layer->GetChild(i));
        Rect bounds;
        if (coin != nullptr && coin->GetGameObject()->GetComponent<FxCoinProxy>() != nullptr &&
            coin->GetGameObject()->ActiveInHierarchy() && UIGeometry::ScreenBounds(coin, bounds) &&
            bounds.Contains(at))
            ++covering;
    }
    // They start where they were won, not from the middle of the screen.
    ASSERT_GT(covering, 0) << "no coin over the button";
    ASSERT_TRUE(game.Tap(button->GetGameObject()));
    game.Step(0.5);
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("SpinWindow"));
}
