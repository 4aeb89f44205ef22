// The theatre on its own set, as a player first sees it and as it fills, at a phone's shape and a
// landscape window: the guide's finger on the theatre tab, the hall with its one free seat, every seat
// bought by taps and seated with the pile stacked high, and the rich customer in his seats. Each picture
// is checked for what it claims; `make shots` redraws them in docs/shots for the README.
#include "support/ShotDir.h"
#include "support/TestGame.h"

#include <filesystem>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "economy/CurrencyMgr.h"
#include "economy/FloorInfo.h"
#include "economy/WorldInfo.h"
#include "economy/WorldMgr.h"
#include "features/GuideMgr.h"
#include "frame/Send.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIGeometry.h"
#include "presentation/MovieMgr.h"
#include "presentation/RichSeatView.h"
#include "presentation/SeatView.h"
#include "presentation/UnlockUI.h"
#include "presentation/WorldView.h"
#include "presentation/WorldViewMgr.h"
#include "ui/MainWindow.h"
#include "ui/TopDataWindow.h"
#include "ui/WindowMgr.h"

namespace {

struct Shape {
    int width;
    int height;
};

MovieMgr& Movie() {
    return MovieMgr::Instance();
}

bool Seated(const BaseSeatView& seat) {
    return seat.HasCustomer() && !seat.IsOnMove();
}

bool AllSeated() {
    for (const auto& [id, seat] : Movie().seatDic)
        if (seat->IsUnlock() && seat->Go()->ActiveSelf() && !Seated(*seat)) return false;
    return true;
}

int PiecesShown() {
    int n = 0;
    for (const ObjPtr<GameObject>& piece : Movie().moneyList)
        n += piece.Get() != nullptr && piece.Get()->ActiveSelf() ? 1 : 0;
    return n;
}

Vector2 ScreenCentre(Transform* t) {
    Vector2 at{-1.0f, -1.0f};
    if (auto* rect = dynamic_cast<RectTransform*>(t)) UIGeometry::ScreenCenter(rect, at);
    return at;
}

class TheatreLook : public ::testing::TestWithParam<Shape> {
protected:
    void Shot(TestGame& game, const std::string& name) {
        if (!game.Rendered()) return;
        const std::filesystem::path dir = ShotDir();
        const Shape s = GetParam();
        // The phone's pictures go beside the worlds' under plain names, the other shapes' with theirs.
        const std::string file =
            s.width == 750 && s.height == 1334 ? name : fmt::format("{}_{}x{}", name, s.width, s.height);
        EXPECT_TRUE(game.Screenshot(dir / (file + ".png")));
    }
};

TEST_P(TheatreLook, FromTheGuidesFingerToAFullHallAndTheRichCustomer) {
    TestGame::Options options;
    options.width = GetParam().width;
    options.height = GetParam().height;
    TestGame game(options);
    ASSERT_TRUE(game.WaitForMain());
    ASSERT_TRUE(Movie().Exists());

    // A new player opens the first floor and collects: the guide points at the theatre tab.
    UnlockUI* unlock = WorldViewMgr::Instance().CurrentWorldView()->GetUnlockUI();
    ASSERT_NE(unlock, nullptr);
    ASSERT_TRUE(game.Tap(unlock->BtnUnlock()->GetGameObject()));
    ASSERT_TRUE(game.StepUntil([] { return WorldMgr::Instance().GetCurrentWorldInfo()->Coin() > 0.0; }, 5.0));
    game.Step(0.5);
    ASSERT_TRUE(game.Tap("Win_TopDataWindow/Root/Bottom/imgCollectBG/btnCollect"));
    game.Step(1.0);
    ASSERT_EQ(GuideMgr::Instance().GuideState(), GuideState::GoMovie);
    auto* main = WindowMgr::Instance().GetWindow<MainWindow>();
    auto* top = WindowMgr::Instance().GetWindow<TopDataWindow>();
    ASSERT_TRUE(main != nullptr && top != nullptr && main->Finger.Get() != nullptr);
    ASSERT_TRUE(main->Finger.Get()->GetGameObject()->ActiveInHierarchy());
    // The finger's tip points into the tab: within the tab's own size of its centre.
    const Vector2 tab = ScreenCentre(top->btnMovie->GetTransform());
    const Vector2 finger = ScreenCentre(main->Finger.Get());
    const float reach = 0.12f * static_cast<float>(std::max(Screen::Width(), Screen::Height()));
    EXPECT_LT(std::hypot(finger.x - tab.x, finger.y - tab.y), reach)
        << "finger at (" << finger.x << ", " << finger.y << "), tab at (" << tab.x << ", " << tab.y << ")";
    Shot(game, "guide_theatre_tab");

    // The hall as the player enters it: the free seat taken, the next one offered, the pile collected.
    ASSERT_TRUE(game.Tap("Win_TopDataWindow/Root/Bottom/btnMovie"));
    game.Step(0.5);
    ASSERT_EQ(WorldMgr::Instance().curSceneType, SceneType::Movie);
    ASSERT_TRUE(game.StepUntil([] { return Movie().m_MoneyNum > 0; }, 20.0));
    ASSERT_TRUE(game.TapWorld(Movie().money.Get()->GetGameObject()));
    game.Step(0.5);
    EXPECT_EQ(Movie().m_MoneyNum, 0);
    ASSERT_TRUE(game.StepUntil(AllSeated, 20.0));
    EXPECT_EQ(Movie().UnlockedSeatCount(), 1);
    Shot(game, "theatre_empty");

    // A while later: the first floor has climbed (the seats pay a tenth of its income), and every seat
    // is bought through its own button with diamonds, every customer seated, the pile stacked.
    FloorInfo* first = WorldMgr::Instance().GetCurrentWorldInfo()->floorDic.At(0).second.get();
    first->SetLevel(25);
    first->FreshData();
    Send::SendMsg(SendType::FreshPerIncome);
    CurrencyMgr::Instance().SetDiamond(100000.0);
    for (const auto& [id, seat] : Movie().seatDic) {
        if (seat->IsUnlock()) continue;
        ASSERT_TRUE(game.StepUntil([&] { return seat->IsSetUp(); }, 3.0))
            << "seat " << id << " is not offered";
        game.Step(0.6); // its grow-in
        ASSERT_TRUE(game.Tap(seat->btnUnlock.Get()->GetGameObject())) << "seat " << id;
        game.Step(0.2);
        ASSERT_TRUE(seat->IsUnlock()) << "seat " << id;
    }
    ASSERT_TRUE(game.StepUntil(AllSeated, 30.0));
    const int pieces = static_cast<int>(Movie().moneyList.size());
    ASSERT_TRUE(game.StepUntil([&] { return PiecesShown() == pieces; }, 30.0));
    game.Step(0.7); // bills in the air
    EXPECT_EQ(Movie().CustomerCount(), static_cast<int>(Movie().seatDic.size()));
    Shot(game, "theatre_full");

    // The rich customer: his two seats over seats 6 and 7, whose customers leave.
    Send::SendMsg(SendType::OnStartRewardTime, {FlyRewardType::RichMan, 600.0f});
    Send::SendMsg(SendType::OnRichManOpen, {true});
    ASSERT_TRUE(game.StepUntil(
        [] {
            for (const auto& rich : Movie().richSeatList)
                if (!Seated(*rich)) return false;
            return true;
        },
        30.0));
    for (int id : Movie().richSeatID)
        EXPECT_FALSE(Movie().GetSeat(id)->HasCustomer()) << "seat " << id;
    game.Step(0.7);
    Shot(game, "theatre_rich");
}

// The phone's portrait and a maximised landscape window.
INSTANTIATE_TEST_SUITE_P(Shapes, TheatreLook, ::testing::Values(Shape{750, 1334}, Shape{1920, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return fmt::format("{}x{}", info.param.width, info.param.height);
                         });

} // namespace
