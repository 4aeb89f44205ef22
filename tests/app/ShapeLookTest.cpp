// The booted game in windows of every shape a desktop gives it: phones, a desktop portrait window, a
// maximised landscape window, 4:3 and 21:9. On each, the main screen, Settings, a floor's upgrade panel
// and the new-world window keep their texts and buttons on the screen, the floor's buttons are pressed
// through the hit test, and the pictures go to shape_<w>x<h>_<screen>.png (see ShotDir).
#include "support/ShotDir.h"
#include "support/TestGame.h"
#include "support/TextFit.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "economy/CurrencyMgr.h"
#include "economy/FloorInfo.h"
#include "economy/WorldMgr.h"
#include "features/GuideMgr.h"
#include "features/RewardMgr.h"
#include "features/TipMgr.h"
#include "frame/Send.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIGeometry.h"
#include "presentation/FloorView.h"
#include "presentation/UnlockUI.h"
#include "presentation/UpgradeUI.h"
#include "presentation/WorldView.h"
#include "presentation/WorldViewMgr.h"
#include "ui/BaseWindow.h"
#include "ui/FlyRewardProxy.h"
#include "ui/MainWindow.h"
#include "ui/WindowMgr.h"

namespace {

struct Shape {
    int width;
    int height;
};

std::string Name(const Shape& s) {
    return fmt::format("{}x{}", s.width, s.height);
}

// Every shown text and button of the open windows lies inside the screen (a pixel of slack for rounding).
::testing::AssertionResult EverythingOnScreen(const char* screen) {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    std::string outside;
    for (const std::string& name : WindowMgr::Instance().openList) {
        BaseWindow* window = WindowMgr::Instance().GetWindow(name);
        if (window == nullptr) continue;
        auto check = [&](const Component* c, const char* what) {
            const auto* rt = dynamic_cast<const RectTransform*>(c->GetTransform());
            if (rt == nullptr || !c->GetGameObject()->ActiveInHierarchy()) return;
            std::array<Vector3, 4> corners{};
            rt->GetWorldCorners(corners);
            for (const Vector3& p : corners) {
                if (p.x < -1.0f || p.y < -1.0f || p.x > w + 1.0f || p.y > h + 1.0f) {
                    outside += fmt::format("\n  {} {} of {} at ({:.0f}, {:.0f})", what,
                                           c->GetGameObject()->Name(), name, p.x, p.y);
                    break;
                }
            }
        };
        for (const Text* t : window->GetGameObject()->GetComponentsInChildren<Text>())
            if (!t->GetText().empty()) check(t, "text");
        for (const Button* b : window->GetGameObject()->GetComponentsInChildren<Button>())
            check(b, "button");
    }
    if (outside.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << screen << " at " << Screen::Width() << "x" << Screen::Height()
                                         << " leaves the screen:" << outside;
}

// Every shown text of the open windows laid out in its own box, at this shape's scale.
::testing::AssertionResult EveryTextInItsBox(const char* screen) {
    std::string misfits;
    for (const std::string& name : WindowMgr::Instance().openList)
        if (BaseWindow* window = WindowMgr::Instance().GetWindow(name))
            misfits += TextMisfits(window->GetGameObject());
    if (misfits.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << screen << " at " << Screen::Width() << "x" << Screen::Height()
                                         << " has texts out of their boxes:\n"
                                         << misfits;
}

// The guide's hand wherever its bob takes it over a second: the screen rectangle it sweeps.
Rect FingerSweep(TestGame& game) {
    auto* main = WindowMgr::Instance().GetWindow<MainWindow>();
    Transform* finger = main != nullptr ? main->Finger.Get() : nullptr;
    if (finger == nullptr || !finger->GetGameObject()->ActiveInHierarchy() || finger->ChildCount() == 0)
        return Rect{};
    const auto* hand = dynamic_cast<const RectTransform*>(finger->GetChild(0));
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int frame = 0; frame < 60; ++frame) {
        Rect r;
        if (hand != nullptr && UIGeometry::ScreenBounds(hand, r)) {
            x0 = std::min(x0, r.x);
            y0 = std::min(y0, r.y);
            x1 = std::max(x1, r.XMax());
            y1 = std::max(y1, r.YMax());
        }
        game.Frames(1);
    }
    return x1 < x0 ? Rect{} : Rect{x0, y0, x1 - x0, y1 - y0};
}

class ShapeLook : public ::testing::TestWithParam<Shape> {
protected:
    void Shot(TestGame& game, const char* screen) {
        const std::filesystem::path dir = ShotDir();
        if (!game.Rendered()) return;
        EXPECT_TRUE(game.Screenshot(dir / fmt::format("shape_{}_{}.png", Name(GetParam()), screen)));
    }
};

TEST_P(ShapeLook, MainSettingsUpgradeAndNewWorldFitAndTheirButtonsAnswer) {
    TestGame::Options options;
    options.width = GetParam().width;
    options.height = GetParam().height;
    TestGame game(options);
    ASSERT_TRUE(game.WaitForMain());
    game.Step(0.5);
    ASSERT_EQ(Screen::Width(), options.width);
    EXPECT_TRUE(EverythingOnScreen("the main screen"));
    EXPECT_TRUE(EveryTextInItsBox("the main screen"));
    Shot(game, "main");

    // Settings: its close button is on screen and closes it.
    WindowMgr::Instance().OpenWindow("SettingWindow");
    game.Step(0.8);
    EXPECT_TRUE(EverythingOnScreen("Settings"));
    EXPECT_TRUE(EveryTextInItsBox("Settings"));
    Shot(game, "settings");
    ASSERT_TRUE(game.Tap("Win_SettingWindow/Root/BG/btnClose"));
    game.Step(0.5);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("SettingWindow"));

    // The first floor's buttons in the world: unlock it, open its panel, level it up, all by taps.
    CurrencyMgr::Instance().SetGold(1.0e6);
    WorldView* view = WorldViewMgr::Instance().CurrentWorldView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetUnlockUI(), nullptr);
    game.Step(0.3);
    // The guide's first cue points at the first floor's lock in the world; its next one at Collect in
    // the bottom bar. Each whole hand stays on the screen.
    const auto onScreen = [](const Rect& hand, const char* where) {
        EXPECT_GT(hand.height, 0.0f) << "no hand on " << where;
        EXPECT_GE(hand.x, 0.0f) << "the hand on " << where << " runs off the left";
        EXPECT_GE(hand.y, 0.0f) << "the hand on " << where << " runs off the bottom";
        EXPECT_LE(hand.XMax(), static_cast<float>(Screen::Width()))
            << "the hand on " << where << " runs off the right";
        EXPECT_LE(hand.YMax(), static_cast<float>(Screen::Height()))
            << "the hand on " << where << " runs off the top";
    };
    ASSERT_EQ(GuideMgr::Instance().GuideState(), GuideState::FloorUnlock);
    onScreen(FingerSweep(game), "the first lock");
    ASSERT_TRUE(game.Tap(view->GetUnlockUI()->BtnUnlock()->GetGameObject()));
    game.Step(1.5);
    ASSERT_EQ(GuideMgr::Instance().GuideState(), GuideState::WorldCollect);
    onScreen(FingerSweep(game), "Collect");
    ASSERT_FALSE(view->FloorViews().empty());
    UpgradeUI* upgrade = view->FloorViews().front().second->GetUpgradeUI();
    ASSERT_NE(upgrade, nullptr);
    ASSERT_TRUE(game.StepUntil([&] { return upgrade->IsShown(); }, 3.0));
    ASSERT_TRUE(game.Tap(upgrade->BtnShow()));
    ASSERT_TRUE(game.StepUntil([&] { return upgrade->IsOpen(); }, 2.0));
    game.Step(0.8);
    FloorInfo* floor = view->FloorViews().front().second->GetFloorInfo();
    ASSERT_NE(floor, nullptr);
    const int level = floor->Level();
    ASSERT_TRUE(game.Tap(upgrade->BtnUpgrade()->GetGameObject()));
    game.Step(0.3);
    EXPECT_GT(floor->Level(), level);
    Shot(game, "upgrade");

    // The new-world window sits inside the screen and its back button closes it.
    WindowMgr::Instance().OpenWindow("NewSceneWindow");
    game.Step(0.8);
    EXPECT_TRUE(EverythingOnScreen("the new-world window"));
    EXPECT_TRUE(EveryTextInItsBox("the new-world window"));
    Shot(game, "newworld");
    ASSERT_TRUE(game.Tap("Win_NewSceneWindow/Root/Bg/btnBack"));
    game.Step(0.5);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("NewSceneWindow"));
}

// The main screen with every button it can show at once: the two "+" pills, the spin wheel, a ready
// chest with its marker, the director's double-income offer, the shop, the bubble, two tips and three
// boost timers, at a phone's portrait and a maximised landscape window. Everything stays on the screen
// and in its box; the pictures are docs/shots/main_screen.png and main_screen_1920x1080.png.
class MainScreenLook : public ::testing::TestWithParam<Shape> {};

TEST_P(MainScreenLook, EveryButtonShownAtOnceStaysOnScreen) {
    TestGame::Options options;
    options.width = GetParam().width;
    options.height = GetParam().height;
    TestGame game(options);
    ASSERT_TRUE(game.WaitForMain());
    // A player a few minutes in: the first floors open, the guide over.
    WorldView* view = WorldViewMgr::Instance().CurrentWorldView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(game.Tap(view->GetUnlockUI()->BtnUnlock()->GetGameObject()));
    game.Step(1.0);
    GuideMgr::Instance().GuideFinish();
    Send::SendMsg(SendType::OnChangeGuideState);
    CurrencyMgr::Instance().SetGold(1.0e9);
    for (const auto& [id, floorView] : view->FloorViews()) {
        FloorInfo* floor = floorView->GetFloorInfo();
        if (floor != nullptr && floor->GetIndex() <= 3 && floor->Level() == 0) floor->BuyUnlock();
    }
    CurrencyMgr::Instance().SetGold(1284500.0);
    CurrencyMgr::Instance().SetDiamond(350.0);
    // The five-minute chest is ready; three boosts run; the director stands offering double income;
    // the tip column holds a fan's gift and the box-office report.
    RewardMgr::Instance().SetPlayTime(301.0f);
    Send::SendMsg(SendType::OnStartADTime, {FlyRewardType::AutoCollect});
    Send::SendMsg(SendType::OnStartRewardTime, {FlyRewardType::IncomeReward, 600.0f});
    Send::SendMsg(SendType::OnStartRewardTime, {FlyRewardType::MovieRevenue, 600.0f});
    TipMgr::Instance().tipGift.RandomTip();
    TipMgr::Instance().tipGift.RandomGold();
    auto* main = WindowMgr::Instance().GetWindow<MainWindow>();
    ASSERT_NE(main, nullptr);
    main->ShowDoubleIncome(true);
    // The bubble flies in (2 s); long enough too for the stars' diamonds to reach their counter.
    Send::SendMsg(SendType::ShowFlyReward);
    game.Step(2.5);
    const auto* bubble = dynamic_cast<const FlyRewardProxy*>(main->flyRewardProxy.get());
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->Visible()) << "the bubble";

    auto shown = [&](const char* window, const char* path) {
        BaseWindow* w = WindowMgr::Instance().GetWindow(window);
        Transform* t = w != nullptr ? w->GetTransform()->Find(path) : nullptr;
        return t != nullptr && t->GetGameObject()->ActiveInHierarchy();
    };
    for (const char* path :
         {"Root/RightPanel/btnSpin", "Root/RightPanel/btnChest", "Root/RightPanel/btnChest/Tip",
          "Root/RightPanel/btnDoubleIncome", "Root/LeftPanel/btnAction",
          "Root/LeftPanel/TimeProgress/AutoCollect", "Root/LeftPanel/TimeProgress/IncomeReward",
          "Root/LeftPanel/TimeProgress/MovieRevenue", "Root/LeftPanel/Tip"})
        EXPECT_TRUE(shown("MainWindow", path)) << path;
    for (const char* path : {"Root/IncomeBg/BgMoney/BtnAdd", "Root/IncomeBg/BgDiamond/BtnAdd",
                             "Root/Bottom/btnShop", "Root/Bottom/btnMovie"})
        EXPECT_TRUE(shown("TopDataWindow", path)) << path;
    EXPECT_TRUE(EverythingOnScreen("the main screen with every button"));
    EXPECT_TRUE(EveryTextInItsBox("the main screen with every button"));
    if (game.Rendered()) {
        const std::string name = GetParam().width == 750
                                     ? std::string("main_screen.png")
                                     : fmt::format("main_screen_{}.png", Name(GetParam()));
        EXPECT_TRUE(game.Screenshot(ShotDir() / name));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MainScreenLook, ::testing::Values(Shape{750, 1334}, Shape{1920, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return Name(info.param); });

// Portrait phones (9:16 in two sizes), a maximised landscape window, 16:9 at 720p, 21:9 and 4:3.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeLook,
                         ::testing::Values(Shape{450, 800}, Shape{750, 1334}, Shape{1280, 720},
                                           Shape{1920, 1080}, Shape{2560, 1080}, Shape{1024, 768}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return Name(info.param); });

} // namespace
