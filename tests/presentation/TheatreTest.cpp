// The theatre in the booted game, on a small hand-made set: seats, customers, the money pile and its
// collection, the rich customer, the reminder, the game reset and buying seats with diamonds.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "economy/CurrencyMgr.h"
#include "economy/FloorInfo.h"
#include "economy/ResetWorldMger.h"
#include "economy/WorldMgr.h"
#include "features/GuideMgr.h"
#include "frame/AdManager.h"
#include "frame/IAdService.h"
#include "frame/Send.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/BezierMgr.h"
#include "presentation/FloorView.h"
#include "presentation/FxEarnProxy.h"
#include "presentation/MovieMgr.h"
#include "presentation/RichSeatView.h"
#include "presentation/SeatView.h"
#include "presentation/UnlockUI.h"
#include "presentation/UpgradeUI.h"
#include "presentation/WorldView.h"
#include "presentation/WorldViewMgr.h"
#include "support/MsgRecorder.h"
#include "support/TestGame.h"
#include "ui/MainWindow.h"
#include "ui/TopDataWindow.h"
#include "ui/WindowMgr.h"

namespace {

// Counts the interstitials the game asks for.
struct CountingAds : IAdService {
    int interstitials = 0;
    bool IsRewardADReady() override { return false; }
    bool IsInterstitialCanShow() override { return false; }
    void ShowRewardAD(std::string_view, std::function<void()>, std::function<void()> failed) override {
        if (failed) failed();
    }
    void ShowInterstitialAD() override { ++interstitials; }
    void ShowBannerAD() override {}
    void HideBannerAD() override {}
};

std::string ReadSet(const std::string& name) {
    std::ifstream in(std::string(REELSTACK_FIXTURE_DIR) + "/theatre/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The booted game with the small set served in place of the theatre's own, one world floor open (the
// seats pay only while the world produces).
class TheatreTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestGame::Options options;
        for (const char* path : {"Movie/Movie", "Char/Customer", "Char/RichMan", "Money/Money",
                                 "Particle/CusCoinCount", "Particle/HitMoney"}) {
            const std::string file = std::string(path).substr(std::string(path).find('/') + 1);
            options.templates.emplace_back(std::string("Prefab/") + path, ReadSet(file));
        }
        game = std::make_unique<TestGame>(options);
        ASSERT_TRUE(game->WaitForMain());
        ASSERT_TRUE(Movie().Exists());
        UnlockUI* unlock = WorldViewMgr::Instance().CurrentWorldView()->GetUnlockUI();
        ASSERT_NE(unlock, nullptr);
        ASSERT_TRUE(game->Tap(unlock->BtnUnlock()->GetGameObject()));
        game->Step(0.5);
        ASSERT_GT(WorldMgr::Instance().GetUnlockFloorNum(), 0);
        AdManager::SetService(&ads);
    }
    void TearDown() override {
        AdManager::SetService(nullptr);
        game.reset();
    }

    static MovieMgr& Movie() { return MovieMgr::Instance(); }
    // Every seat bought (the theatre sets itself up again, as after a game reset).
    static void BuyAllSeats() {
        for (const auto& [id, seat] : Movie().seatDic)
            seat->SetIsUnlock(true);
        Movie().Reset();
    }
    // Cash is held to the 15 digits the save keeps.
    static void ExpectCash(double expected) {
        EXPECT_NEAR(CurrencyMgr::Instance().Gold(), expected, 1e-13 * std::max(1.0, expected));
    }
    static SeatView& Seat(int id) { return *Movie().GetSeat(id); }
    static int PiecesShown() {
        int n = 0;
        for (const ObjPtr<GameObject>& piece : Movie().moneyList)
            n += piece.Get() != nullptr && piece.Get()->ActiveSelf() ? 1 : 0;
        return n;
    }
    // Every bought seat's customer has sat down.
    bool AllSeated() const {
        for (const auto& [id, seat] : Movie().seatDic)
            if (seat->IsUnlock() && (!seat->HasCustomer() || seat->IsOnMove())) return false;
        return true;
    }
    void OpenTheatre() {
        ASSERT_TRUE(game->Tap("Win_TopDataWindow/Root/Bottom/btnMovie"));
        game->Step(0.3);
        ASSERT_EQ(WorldMgr::Instance().curSceneType, SceneType::Movie);
    }
    void TapPile() { ASSERT_TRUE(game->TapWorld(Movie().money.Get()->GetGameObject())); }

    CountingAds ads;
    std::unique_ptr<TestGame> game;
};

// Twenty-three payments: the pile shows no more pieces than it has, the collection pays every one of
// them and flies ten coins; the first collection shows no advertisement and ends the finger, each later
// one that brings money asks for an interstitial, an empty one asks for none.
TEST_F(TheatreTest, APileOfPaymentsIsCollectedWholeWithAnAdOnEveryCollectionButTheFirst) {
    BuyAllSeats();
    ASSERT_TRUE(game->StepUntil([&] { return Movie().m_MoneyNum >= 23; }, 30.0));
    // The bills of the last payments are still in the air.
    game->Step(1.2);
    const int payments = Movie().m_MoneyNum;
    const double pile = Movie().m_MoneyPrice;
    EXPECT_GE(payments, 23);
    EXPECT_GT(pile, 0.0);
    EXPECT_EQ(PiecesShown(), static_cast<int>(Movie().moneyList.size()));
    EXPECT_TRUE(Movie().FingerShown());
    EXPECT_EQ(game->Prefs().GetInt("Movie_MoneyNum", -1), payments);

    OpenTheatre();
    MsgRecorder flown({SendType::ShowFlyCoin});
    const double cash = CurrencyMgr::Instance().Gold();
    const double pileNow = Movie().m_MoneyPrice;
    TapPile();
    EXPECT_GE(pileNow, pile);
    ExpectCash(cash + pileNow);
    ASSERT_EQ(flown.Count(SendType::ShowFlyCoin), 1u);
    EXPECT_EQ(flown.entries[0].args[2].AsInt(), 10);
    EXPECT_EQ(Movie().m_MoneyNum, 0);
    EXPECT_EQ(PiecesShown(), 0);
    EXPECT_EQ(ads.interstitials, 0);
    EXPECT_FALSE(Movie().FingerShown());
    EXPECT_EQ(game->Prefs().GetInt("Movie_HasClick", 0), 1);
    EXPECT_EQ(game->Prefs().GetInt("Movie_MoneyNum", -1), 0);

    // At once again, on the empty pile: no advertisement, no coin, no cash.
    Movie().CollectMoney();
    EXPECT_EQ(ads.interstitials, 0);
    ASSERT_EQ(flown.Count(SendType::ShowFlyCoin), 2u);
    EXPECT_EQ(flown.entries[1].args[2].AsInt(), 0);
    ExpectCash(cash + pileNow);
    // The coins land before the next tap.
    game->Step(1.5);
    ASSERT_TRUE(game->StepUntil([&] { return Movie().m_MoneyNum > 0; }, 5.0));
    TapPile();
    EXPECT_EQ(ads.interstitials, 1);
    game->Step(1.5);
    ASSERT_TRUE(game->StepUntil([&] { return Movie().m_MoneyNum > 0; }, 5.0));
    TapPile();
    EXPECT_EQ(ads.interstitials, 2);
    EXPECT_EQ(Movie().Collections(), 3);
}

// A bill still flying when the pile is collected does not bring its old piece back; the first payment
// after the collection shows the first piece.
TEST_F(TheatreTest, MoneyInFlightAtACollectionDoesNotRebuildTheOldPile) {
    BuyAllSeats();
    OpenTheatre();
    ASSERT_TRUE(game->StepUntil(
        [&] { return Movie().m_MoneyNum >= 4 && !BezierMgr::Instance().ListUse.empty(); }, 20.0));
    TapPile();
    ASSERT_EQ(PiecesShown(), 0);
    // Until every old bill has landed, the pile grows from the bottom with the payments made since
    // the collection and with none of the old ones.
    bool firstShown = false;
    for (int frame = 0; frame < 150; ++frame) {
        game->Frames(1);
        const int shown = PiecesShown();
        ASSERT_LE(shown, Movie().m_MoneyNum) << "frame " << frame;
        for (int i = 0; i < static_cast<int>(Movie().moneyList.size()); ++i)
            ASSERT_EQ(Movie().moneyList[static_cast<std::size_t>(i)].Get()->ActiveSelf(), i < shown)
                << "piece " << i << ", frame " << frame;
        firstShown = firstShown || shown > 0;
    }
    EXPECT_TRUE(firstShown);
}

// The rich customer takes the place of seats 6 and 7: while he is in, seat 6 (the next to buy) is not
// offered; his seat pays five times an ordinary one; when his time is up seat 6 is offered again.
TEST_F(TheatreTest, TheRichCustomerStandsOverSeatsSixAndSevenAndGoesWhenHisTimeIsUp) {
    for (int id = 2; id <= 5; ++id)
        Seat(id).SetIsUnlock(true);
    Movie().Reset();
    game->Step(0.6);
    ASSERT_TRUE(Seat(6).Go()->ActiveSelf());
    ASSERT_FALSE(Seat(6).IsUnlock());

    Send::SendMsg(SendType::OnStartRewardTime, {FlyRewardType::RichMan, 20.0f});
    Send::SendMsg(SendType::OnRichManOpen);
    game->Step(0.6);
    EXPECT_EQ(WorldMgr::Instance().curSceneType, SceneType::Movie);
    EXPECT_FALSE(Seat(6).Go()->ActiveSelf());
    ASSERT_EQ(Movie().richSeatList.size(), 2u);
    RichSeatView& rich = *Movie().richSeatList[0];
    EXPECT_TRUE(rich.Go()->ActiveSelf());
    ASSERT_TRUE(rich.HasCustomer());
    ASSERT_TRUE(game->StepUntil([&] { return !rich.IsOnMove(); }, 16.0));

    // One rich payment against one ordinary one.
    const double ordinary = Seat(1).BaseGain() * WorldMgr::Instance().GetDoubleIncome();
    const double before = Movie().m_MoneyPrice;
    const int paid = Movie().m_MoneyNum;
    rich.AddMoney();
    EXPECT_EQ(Movie().m_MoneyNum, paid + 1);
    EXPECT_DOUBLE_EQ(Movie().m_MoneyPrice - before, ordinary * 5.0);
    ASSERT_FALSE(rich.EarnPopups().empty());

    ASSERT_TRUE(game->StepUntil([&] { return !WorldMgr::Instance().RichMan; }, 25.0));
    game->Step(0.6);
    EXPECT_FALSE(rich.Go()->ActiveSelf());
    EXPECT_FALSE(rich.HasCustomer());
    EXPECT_TRUE(rich.EarnPopups().empty());
    EXPECT_TRUE(Seat(6).Go()->ActiveSelf());
    EXPECT_FALSE(Seat(6).IsUnlock());
}

// Two minutes away from the theatre mark its tab once; a collection starts the clock again.
TEST_F(TheatreTest, TwoMinutesAwayMarkTheTheatreTabOnce) {
    MsgRecorder reminders({SendType::OnMovieCountFinish});
    auto* top = WindowMgr::Instance().GetWindow<TopDataWindow>();
    ASSERT_TRUE(top != nullptr && top->imgMovieTip != nullptr);
    GameObject* tip = top->imgMovieTip->GetGameObject();
    EXPECT_FALSE(tip->ActiveSelf());
    // The first two minutes, but the last two seconds, have passed.
    Movie().curTime = Movie().countTime - 2.0f;
    game->Step(1.0);
    EXPECT_EQ(reminders.Count(SendType::OnMovieCountFinish), 0u);
    game->Step(1.5);
    EXPECT_EQ(reminders.Count(SendType::OnMovieCountFinish), 1u);
    EXPECT_TRUE(tip->ActiveSelf());
    game->Step(3.0);
    EXPECT_EQ(reminders.Count(SendType::OnMovieCountFinish), 1u);

    OpenTheatre();
    TapPile();
    EXPECT_FALSE(Movie().MoiveCountCheck());
    ASSERT_TRUE(game->Tap("Win_TopDataWindow/Root/Bottom/btnMovieBack"));
    game->Step(0.5);
    EXPECT_EQ(WorldMgr::Instance().curSceneType, SceneType::World);
    EXPECT_FALSE(tip->ActiveSelf());
}

// A seat bought with diamonds from its offer in the theatre; one diamond short buys nothing and
// spends nothing. The game reset then drops the pile unpaid and keeps every bought seat.
TEST_F(TheatreTest, SeatsAreBoughtWithDiamondsAndSurviveTheGameReset) {
    SeatView& second = Seat(2);
    ASSERT_TRUE(second.Go()->ActiveSelf());
    const double price = second.Price();
    ASSERT_GT(price, 0.0);
    CurrencyMgr& balances = CurrencyMgr::Instance();
    balances.SetDiamond(price - 1.0);
    EXPECT_EQ(second.OnUnlockClick(), BuyResult::TooPoor);
    EXPECT_EQ(balances.Diamond(), price - 1.0);
    EXPECT_FALSE(second.IsUnlock());
    EXPECT_FALSE(second.btnUnlock.Get()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(second.btnAD.Get()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("MsgTipWindow"));
    WindowMgr::Instance().CloseWindow("MsgTipWindow");
    game->Step(0.5);

    // Enough diamonds show the buy button at once, and a tap on it in the theatre buys the seat.
    balances.SetDiamond(price);
    EXPECT_TRUE(second.btnUnlock.Get()->GetGameObject()->ActiveSelf());
    OpenTheatre();
    ASSERT_TRUE(game->Tap(second.btnUnlock.Get()->GetGameObject()));
    EXPECT_TRUE(second.IsUnlock());
    EXPECT_EQ(balances.Diamond(), 0.0);
    EXPECT_EQ(game->Prefs().GetInt("Seat_2_IsUnlock", 0), 1);
    EXPECT_TRUE(Seat(3).Go()->ActiveSelf());

    ASSERT_TRUE(game->StepUntil([&] { return Movie().m_MoneyNum > 0; }, 12.0));
    const double cash = balances.Gold();
    ResetWorldMger::Instance().Reset();
    game->Step(1.0);
    EXPECT_EQ(Movie().m_MoneyNum, 0);
    EXPECT_EQ(Movie().m_MoneyPrice, 0.0);
    EXPECT_EQ(PiecesShown(), 0);
    EXPECT_LE(balances.Gold(), cash);
    EXPECT_TRUE(Seat(1).IsUnlock());
    EXPECT_TRUE(Seat(2).IsUnlock());
    EXPECT_TRUE(Seat(2).Go()->ActiveSelf());
    EXPECT_FALSE(Seat(3).IsUnlock());
    game->Restart();
    ASSERT_TRUE(game->WaitForMain());
    EXPECT_TRUE(MovieMgr::Instance().GetSeat(2)->IsUnlock());
}

// A customer whose way to his seat is walled off still sits down, within the walk's bound.
TEST_F(TheatreTest, ACustomerWhoseWayIsBlockedStillSitsWithinTheBound) {
    Transform* hall = Movie().MovieRoot();
    GameObject* wall = GameObject::Create("Wall", hall);
    wall->GetTransform()->SetLocalPosition({-3.5f, 0.0f, 1.3f});
    auto* obstacle = wall->AddComponent<NavMeshObstacle>();
    obstacle->SetSize({60.0f, 1.0f, 0.2f});
    Seat(10).SetIsUnlock(true);
    Seat(10).SetData();
    game->Step(0.6);
    ASSERT_TRUE(Seat(10).HasCustomer());
    game->Step(BaseSeatView::kMaxWalkTime - 3.0);
    EXPECT_TRUE(Seat(10).IsOnMove());
    ASSERT_TRUE(game->StepUntil([&] { return !Seat(10).IsOnMove(); }, 4.0));
    game->Step(1.2);
    const Vector3 at = Seat(10).Customer()->GetTransform()->Position();
    const Vector3 place = Seat(10).seatPos.Get()->Position();
    EXPECT_NEAR(at.x, place.x, 0.05f);
    EXPECT_NEAR(at.z, place.z, 0.05f);
}

// What a seat's popup says over the theatre: the base gain, and the factor of the running income
// boosts times the seat's own (5 for the rich customer).
TEST_F(TheatreTest, TheEarnPopupNamesTheFactorOfTheRunningBoosts) {
    struct Case {
        bool doubleIncome;
        bool incomeReward;
        float mul;
        const char* text;
    };
    const Case cases[] = {{false, false, 1.0f, "+100"},
                          {true, false, 1.0f, "+100 x2"},
                          {true, true, 1.0f, "+100 x4"},
                          {false, false, 5.0f, "+100 x5"},
                          {true, false, 5.0f, "+100 x10"}};
    WorldMgr& worlds = WorldMgr::Instance();
    for (const Case& c : cases) {
        worlds.DoubleIncome = c.doubleIncome;
        worlds.IncomeReward = c.incomeReward;
        EXPECT_EQ(FxEarnProxy::GainText(100.0, c.mul), c.text);
    }
    worlds.DoubleIncome = worlds.IncomeReward = false;

    // The popup a payment raises shows it, and goes back to its pool after two seconds.
    ASSERT_TRUE(game->StepUntil([&] { return !Seat(1).EarnPopups().empty(); }, 12.0));
    FxEarnProxy* popup = Seat(1).EarnPopups().front();
    EXPECT_EQ(popup->txtEarn->GetText(), FxEarnProxy::GainText(Seat(1).BaseGain(), 1.0f));
    game->Step(2.1);
    EXPECT_EQ(popup->State, ItemState::None);
    EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());
}

// The speed boost hurries the theatre too: the customer walks at twice 0.8 and pays every second.
TEST_F(TheatreTest, TheSpeedBoostDoublesTheWalkAndThePayments) {
    SeatView& first = Seat(1);
    ASSERT_TRUE(first.HasCustomer());
    Send::SendMsg(SendType::OnStartADTime, {FlyRewardType::Boost});
    ASSERT_NE(first.agent.Get(), nullptr);
    EXPECT_FLOAT_EQ(first.agent.Get()->Speed(), 1.6f);
    ASSERT_TRUE(game->StepUntil([&] { return !first.IsOnMove(); }, 16.0));
    ASSERT_TRUE(game->StepUntil([&] { return Movie().m_MoneyNum > 0; }, 3.0));
    // A second of frames (and the one the beat's reset drops) from one payment to the next.
    const int paid = Movie().m_MoneyNum;
    int frames = 0;
    while (Movie().m_MoneyNum == paid && frames < 300) {
        game->Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames * TestGame::kStep, 1.0f, 1.5f * TestGame::kStep);
}

// A new player walks the whole guide: the first floor, the world's coin, the theatre tab, the pile
// under the theatre's finger, the way back, an upgrade and the zoom.
TEST_F(TheatreTest, ANewPlayerWalksTheWholeGuideThroughTheTheatre) {
    GuideMgr& guide = GuideMgr::Instance();
    ASSERT_EQ(guide.GuideState(), GuideState::WorldCollect);
    auto* main = WindowMgr::Instance().GetWindow<MainWindow>();
    auto* top = WindowMgr::Instance().GetWindow<TopDataWindow>();
    ASSERT_TRUE(main != nullptr && top != nullptr);
    const auto fingerOn = [&](Component* target) {
        Transform* finger = main->Finger.Get();
        return finger != nullptr && finger->GetGameObject()->ActiveInHierarchy() &&
               finger->Parent() == target->GetTransform();
    };

    ASSERT_TRUE(
        game->StepUntil([] { return WorldMgr::Instance().GetCurrentWorldInfo()->Coin() > 0.0; }, 5.0));
    ASSERT_TRUE(game->Tap(top->btnCollect->GetGameObject()));
    EXPECT_EQ(guide.GuideState(), GuideState::GoMovie);
    EXPECT_TRUE(fingerOn(top->btnMovie));

    OpenTheatre();
    EXPECT_EQ(guide.GuideState(), GuideState::Collect);
    ASSERT_TRUE(game->StepUntil([] { return MovieMgr::Instance().m_MoneyNum > 0; }, 10.0));
    EXPECT_TRUE(Movie().finger.Get()->ActiveInHierarchy());
    TapPile();
    EXPECT_EQ(guide.GuideState(), GuideState::Back);
    EXPECT_FALSE(Movie().finger.Get()->ActiveSelf());
    EXPECT_TRUE(fingerOn(top->btnMovieBack));

    game->Step(1.5);
    ASSERT_TRUE(game->Tap(top->btnMovieBack->GetGameObject()));
    game->Step(0.5);
    EXPECT_EQ(guide.GuideState(), GuideState::FloorUpgrade);
    EXPECT_EQ(WorldMgr::Instance().curSceneType, SceneType::World);

    FloorInfo* floor = WorldMgr::Instance().GetCurrentWorldInfo()->GetFloor(1);
    CurrencyMgr::Instance().SetGold(floor->GetUpgradeCost());
    game->Step(0.5);
    UpgradeUI* panel = WorldViewMgr::Instance().CurrentWorldView()->GetFloorView(1)->GetUpgradeUI();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(game->Tap(panel->BtnShow()));
    game->Step(1.0);
    ASSERT_TRUE(game->Tap(panel->BtnUpgrade()->GetGameObject()));
    game->Step(0.5);
    EXPECT_EQ(guide.GuideState(), GuideState::Scale);
    // The panel closes with a tap beside it; then the fingers spread.
    game->TapScreen({375.0f, 700.0f});
    game->Step(0.5);

    game->Pinch({375.0f, 700.0f}, 120.0f);
    EXPECT_EQ(guide.GuideState(), GuideState::Finish);
    EXPECT_FALSE(guide.IsOnGuide());
    EXPECT_EQ(game->Prefs().GetString("GuideState", ""), "Finish");
}

} // namespace
