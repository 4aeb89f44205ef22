// The shipped theatre in the booted game, at a phone and a desktop shape: every customer reaches his seat
// around the hall's real chairs, and the offered seat's buy button and the pile take taps where the theatre
// camera shows them, clear of the bars.
#include <gtest/gtest.h>

#include <string>

#include "data/RefSeat.h"
#include "economy/CurrencyMgr.h"
#include "economy/WorldMgr.h"
#include "frame/Send.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "presentation/MovieMgr.h"
#include "presentation/RichSeatView.h"
#include "presentation/SeatView.h"
#include "presentation/UnlockUI.h"
#include "presentation/WorldView.h"
#include "presentation/WorldViewMgr.h"
#include "support/TestGame.h"
#include "ui/TopDataWindow.h"
#include "ui/WindowMgr.h"

namespace {

struct Shape {
    int width;
    int height;
};

class ShippedTheatre : public ::testing::TestWithParam<Shape> {
protected:
    static bool Seated(const BaseSeatView& seat) { return seat.HasCustomer() && !seat.IsOnMove(); }
    static bool EveryBoughtSeatTaken() {
        for (const auto& [id, seat] : MovieMgr::Instance().seatDic)
            if (seat->IsUnlock() && !Seated(*seat)) return false;
        return true;
    }
};

TEST_P(ShippedTheatre, EveryCustomerSitsAndTheOfferAndThePileTakeTaps) {
    TestGame::Options options;
    options.width = GetParam().width;
    options.height = GetParam().height;
    TestGame game(options);
    ASSERT_TRUE(game.WaitForMain());
    UnlockUI* unlock = WorldViewMgr::Instance().CurrentWorldView()->GetUnlockUI();
    ASSERT_NE(unlock, nullptr);
    ASSERT_TRUE(game.Tap(unlock->BtnUnlock()->GetGameObject()));
    auto* top = WindowMgr::Instance().GetWindow<TopDataWindow>();
    ASSERT_NE(top, nullptr);

    ASSERT_TRUE(game.Tap(top->btnMovie->GetGameObject()));
    game.Step(0.3);
    ASSERT_EQ(WorldMgr::Instance().curSceneType, SceneType::Movie);
    MovieMgr& movie = MovieMgr::Instance();
    ASSERT_TRUE(game.StepUntil([&] { return Seated(*movie.GetSeat(1)); }, 15.0))
        << "the free seat's customer sits";
    // The next seat is on offer; with the diamonds for it, its buy button answers a tap where it is drawn.
    SeatView& offered = *movie.GetSeat(2);
    ASSERT_TRUE(offered.Go()->ActiveInHierarchy());
    CurrencyMgr::Instance().AddDiamond(offered.refSeat->price);
    game.Step(0.2);
    ASSERT_NE(offered.btnUnlock.Get(), nullptr);
    EXPECT_TRUE(game.Tap(offered.btnUnlock.Get()->GetGameObject()));
    game.Step(0.2);
    EXPECT_TRUE(offered.IsUnlock());

    Send::SendMsg(SendType::UnlockAll);
    EXPECT_TRUE(game.StepUntil(EveryBoughtSeatTaken, 30.0))
        << "every customer finds his way around the chairs";
    ASSERT_TRUE(game.StepUntil([&] { return movie.m_MoneyNum > 0; }, 10.0));

    Send::SendMsg(SendType::OnStartRewardTime, {FlyRewardType::RichMan, 60.0f});
    Send::SendMsg(SendType::OnRichManOpen);
    ASSERT_EQ(movie.richSeatList.size(), 2u);
    EXPECT_TRUE(game.StepUntil(
        [&] { return Seated(*movie.richSeatList[0]) && Seated(*movie.richSeatList[1]); }, 30.0))
        << "the rich customers reach their thrones";

    // A tap on the pile where the theatre camera shows it collects it.
    ASSERT_GT(movie.m_MoneyNum, 0);
    ASSERT_TRUE(game.TapWorld(movie.money.Get()->GetGameObject()));
    game.Step(0.1);
    EXPECT_EQ(movie.m_MoneyNum, 0);

    std::string problems;
    for (const LogEntry& e : game.Logs().Entries())
        if (e.level != LogLevel::Info) problems += e.text + "\n";
    EXPECT_TRUE(problems.empty()) << problems;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShippedTheatre, ::testing::Values(Shape{750, 1334}, Shape{1920, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
