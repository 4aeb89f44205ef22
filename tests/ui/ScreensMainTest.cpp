// The top bar and the main window from their shipped templates, on the economy's small tables.
#include "ScreensTestSupport.h"
#include "frame/GuideHooks.h"

#include "economy/EconomyTestSupport.h"
#include "frame/Send.h"
#include "platform/ui/RectTransform.h"
#include "ui/CoinCountProxy.h"
#include "ui/FxCoinProxy.h"
#include "ui/UIRootTwoD.h"

using screens_test::GuideStub;

// One LogCapture is made before the launch and lives through the whole walk, so a complaint from
// the launch or from any of the six windows fails the test at the end.
TEST_F(ScreensTest, EveryScreenOpensAndClosesWithAllItsControls) {
    LogCapture log;
    economy_test::EconomySandbox::Launch();
    for (const char* name : {"TopDataWindow", "MainWindow", "NewSceneWindow", "ActionWindow", "SettingWindow",
                             "LanguageWindow"}) {
        BaseWindow* window = Mgr().OpenWindow(name);
        ASSERT_NE(window, nullptr) << name;
        // The steps after opening and again after closing let the window's per-frame work run, and
        // log, before the next one takes its place.
        Step(20);
        Mgr().CloseWindow(name);
        Step(20);
        EXPECT_FALSE(window->hasOpen) << name;
    }
    // The element templates too: a gain number, flying coins, the action rows (opened above).
    Mgr().OpenWindow("MainWindow");
    Send::SendMsg(SendType::ShowGain, {1500.0});
    Mgr().OpenWindow("TopDataWindow");
    // The arguments are the currency, a position and the number of coins.
    Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Diamond, Vector3(300, 300, 0), 2});
    Step(10);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // The two counts above only tell that something was logged; this loop adds the text of each
    // such entry to the failure.
    for (const auto& e : log.Entries())
        if (e.level != LogLevel::Info) ADD_FAILURE() << e.text;
}

// No step runs between a change and its check, so the texts must be rewritten by the messages
// themselves and not by a per-frame refresh.
TEST_F(ScreensTest, BalancesAndIncomeFollowTheirMessages) {
    SaveFloorLevels({1, 2});
    OpenMainScreen();
    TopDataWindow* top = Top();
    Currency().SetGold(1234567.0);
    EXPECT_EQ(TextAt(top, "Root/IncomeBg/BgMoney/txtMoney"), Money(1234567.0));
    Currency().SetDiamond(42.0);
    EXPECT_EQ(TextAt(top, "Root/IncomeBg/BgDiamond/txtDiamond"), "42");

    // Income per second is the world's income times the running speed boost.
    const double perSecond = World().FactorysPerSecondIncome();
    // With no income the plain and the doubled text would be equal, and the checks below could not
    // tell them apart.
    ASSERT_GT(perSecond, 0.0);
    EXPECT_EQ(TextAt(top, "Root/imgSecondIncomeBG/txtSecondIncome"), "+" + Money(perSecond) + "/s");
    // Setting the flag sends nothing, so the old text must still stand until FreshPerIncome
    // arrives. perSecond was read before the boost, hence the factor 2.0 in the last comparison.
    World().Boost = true;
    EXPECT_EQ(TextAt(top, "Root/imgSecondIncomeBG/txtSecondIncome"), "+" + Money(perSecond) + "/s")
        << "waits for FreshPerIncome";
    Send::SendMsg(SendType::FreshPerIncome);
    EXPECT_EQ(TextAt(top, "Root/imgSecondIncomeBG/txtSecondIncome"), "+" + Money(perSecond * 2.0) + "/s");

    // A closed top bar no longer listens.
    Mgr().CloseWindow("TopDataWindow");
    // The closed window's object still exists, so its text can be read: it must keep the 1234567
    // from above and not take the 5.
    Currency().SetGold(5.0);
    EXPECT_EQ(TextAt(top, "Root/IncomeBg/BgMoney/txtMoney"), Money(1234567.0));
}

// Two taps on the same button, first with an empty world and then with 2500 coins in it. The guide
// stands at WorldCollect both times, so only the coins decide whether it moves on.
TEST_F(ScreensTest, CollectPaysTheWorldCoinOnlyWhenThereIsSome) {
    GuideStub guide;
    guide.Install();
    guide.step = GuideState::WorldCollect;
    OpenMainScreen();
    // Recording starts after the screen is open, so messages sent while opening are not counted.
    MsgRecorder sent({SendType::WorldCoinChange});
    WorldInfo* world = World().GetCurrentWorldInfo();
    // The balance is compared with this starting value, so the test does not depend on how much
    // cash a launch gives.
    const double cash = Currency().Gold();

    // Nothing to collect: no burst, the guide waits, the counter is still told.
    Tap(Top(), "Root/Bottom/imgCollectBG/btnCollect");
    EXPECT_FALSE(Shown(Top(), "Root/Bottom/imgCollectBG/btnCollect/FX_Non/getcash"));
    EXPECT_TRUE(guide.changes.empty());
    ASSERT_EQ(sent.Count(SendType::WorldCoinChange), 1u);
    // The argument is the id of the current world, 1000 being the first one.
    EXPECT_EQ(sent.Of(SendType::WorldCoinChange)[0].args.at(0).AsInt(), 1000);
    EXPECT_EQ(Currency().Gold(), cash);

    world->SetCoin(2500.0);
    EXPECT_EQ(TextAt(Top(), "Root/Bottom/imgCollectBG/btnCollect/txtGold"), Money(2500.0));
    // Without this the message from the first tap would still be in the record and would satisfy
    // the count below by itself.
    sent.Clear();
    Tap(Top(), "Root/Bottom/imgCollectBG/btnCollect");
    EXPECT_EQ(Currency().Gold(), cash + 2500.0);
    EXPECT_EQ(world->Coin(), 0.0);
    EXPECT_TRUE(Shown(Top(), "Root/Bottom/imgCollectBG/btnCollect/FX_Non/getcash"));
    EXPECT_EQ(guide.changes, std::vector<GuideState>{GuideState::GoMovie});
    EXPECT_EQ(TextAt(Top(), "Root/Bottom/imgCollectBG/btnCollect/txtGold"), "0");
    EXPECT_GE(sent.Count(SendType::WorldCoinChange), 1u);
    // Sixty steps are enough for the burst to finish; nothing else here hides it.
    Step(60);
    EXPECT_FALSE(Shown(Top(), "Root/Bottom/imgCollectBG/btnCollect/FX_Non/getcash"))
        << "the burst ends by itself";
}

// World arrows by the number of unlocked floors of the first world (three floors, three worlds).
class ScreensArrowTest : public ScreensTest,
                         public ::testing::WithParamInterface<std::pair<std::vector<int>, bool>> {};

// Each parameter pairs the floors to unlock with whether the right arrow must show. The levels are
// saved before the screen opens, so the arrows are judged on opening and no unlock message takes
// part.
TEST_P(ScreensArrowTest, RightArrowNeedsThreeUnlockedFloors) {
    const auto& [floors, right] = GetParam();
    for (int id : floors)
        LocalSave::SetInt("World_1000Floor_" + std::to_string(id) + "Level", 1);
    OpenMainScreen();
    EXPECT_EQ(Shown(Main(), "Root/btnRight"), right) << floors.size() << " floors";
    EXPECT_FALSE(Shown(Main(), "Root/btnLeft")) << "no world before the first";
}

// Two and three floors sit on either side of the limit: {1, 2} must keep the arrow hidden and {1,
// 2, 3} must show it.
INSTANTIATE_TEST_SUITE_P(Floors, ScreensArrowTest,
                         ::testing::Values(std::pair<std::vector<int>, bool>{{1}, false},
                                           std::pair<std::vector<int>, bool>{{1, 2}, false},
                                           std::pair<std::vector<int>, bool>{{1, 2, 3}, true}));

// Here the limit is crossed while the main window is open, so the arrow has to react to the unlock
// itself.
TEST_F(ScreensTest, TheThirdUnlockShowsTheRightArrowAndItOpensTheNewWorldOffer) {
    SaveFloorLevels({1, 2});
    OpenMainScreen();
    ASSERT_FALSE(Shown(Main(), "Root/btnRight"));
    // No step follows, so the arrow and its attention mark must be set by the time this call
    // returns.
    World().GetCurrentWorldInfo()->GetFloor(3)->OnUnlockFinish();
    EXPECT_TRUE(Shown(Main(), "Root/btnRight"));
    EXPECT_TRUE(Main()->RightAttention());

    // Tapping clears the attention mark even though the world does not change: the offer opens and
    // the current world stays 1000.
    Tap(Main(), "Root/btnRight");
    EXPECT_TRUE(Mgr().IsOpen("NewSceneWindow")) << "world 1001 is still for sale";
    EXPECT_FALSE(Main()->RightAttention());
    EXPECT_EQ(World().currentWorldID(), 1000);
}

// The counterpart of the test above: with world 1001 already bought, the same tap moves there and
// opens no offer.
TEST_F(ScreensTest, RightArrowMovesToABoughtWorldAndLeftArrowComesBack) {
    SaveFloorLevels({1, 2, 3});
    LocalSave::SetBool("World_1001_IsUnlock", true);
    OpenMainScreen();
    // Proves that the saved flag was taken up; otherwise the tap would lead to the offer.
    ASSERT_TRUE(World().GetWorldInfoFromID(1001)->IsUnlock());
    Tap(Main(), "Root/btnRight");
    EXPECT_EQ(World().currentWorldID(), 1001);
    EXPECT_FALSE(Mgr().IsOpen("NewSceneWindow"));
    // The refresh is called by hand, so the check does not depend on when the window next updates
    // its arrows after a move.
    Main()->FreshBtn();
    EXPECT_TRUE(Shown(Main(), "Root/btnLeft"));
    Tap(Main(), "Root/btnLeft");
    EXPECT_EQ(World().currentWorldID(), 1000);
}

// The right arrow has a third outcome: in the last world, once all is unlocked, it opens the
// game-clear window. A probe stands in for that window, as only its opening matters.
TEST_F(ScreensTest, LastWorldCompleteOpensGameClearInsteadOfMoving) {
    AddProbe("GameClearWindow");
    // The launch and the two OpenWindow calls are made separately here, because the worlds must be
    // completed and the last one entered before the windows open.
    economy_test::EconomySandbox::Launch();
    for (int id : {1000, 1001, 1002})
        World().GetWorldInfoFromID(id)->UnlockAll();
    World().ChangeWorld(1002);
    ASSERT_TRUE(World().UnlockFinish());
    Mgr().OpenWindow("TopDataWindow");
    Mgr().OpenWindow("MainWindow");
    EXPECT_TRUE(Shown(Main(), "Root/btnRight"));
    Tap(Main(), "Root/btnRight");
    EXPECT_TRUE(Mgr().IsOpen("GameClearWindow"));
    EXPECT_FALSE(Mgr().IsOpen("NewSceneWindow"));
    EXPECT_EQ(World().currentWorldID(), 1002);
}

TEST_F(ScreensTest, FeatureButtonsWaitForAFloorAndForTheirWindows) {
    economy_test::EconomySandbox::Launch();
    // Level 0 takes the first floor away again, and the income is recomputed to match. The assert
    // below confirms that no floor is left unlocked, which is the state the hidden buttons depend
    // on.
    World().GetCurrentWorldInfo()->GetFloor(1)->SetLevel(0);
    World().GetCurrentWorldInfo()->RefreshSecondIncome();
    ASSERT_EQ(World().GetCurrentWorldInfo()->GetUnlockFloorNum(), 0);
    Mgr().OpenWindow("TopDataWindow");
    Mgr().OpenWindow("MainWindow");
    for (const char* path : {"Root/LeftPanel/btnAction", "Root/RightPanel/btnSpin",
                             "Root/RightPanel/btnChest", "Root/RightPanel/btnDoubleIncome"})
        EXPECT_FALSE(Shown(Main(), path)) << path;

    // Unlocking the first floor with the window already open must bring the buttons out at once,
    // without a step or a reopening.
    World().GetCurrentWorldInfo()->GetFloor(1)->OnUnlockFinish();
    EXPECT_TRUE(Shown(Main(), "Root/LeftPanel/btnAction"));
    // The wheel's and the chests' windows ship with the game: their buttons show with the first floor,
    // and the chests' opens its window.
    EXPECT_TRUE(Shown(Main(), "Root/RightPanel/btnSpin"));
    EXPECT_TRUE(Shown(Main(), "Root/RightPanel/btnChest"));
    Tap(Main(), "Root/RightPanel/btnChest");
    EXPECT_TRUE(Mgr().IsOpen("OnlineRewardWindow"));
    Mgr().CloseWindow("OnlineRewardWindow");
    // The shop ships: its button and the "+" beside the cash show. The theatre tab shows but cannot be
    // used.
    EXPECT_TRUE(Shown(Top(), "Root/Bottom/btnShop"));
    EXPECT_TRUE(Shown(Top(), "Root/IncomeBg/BgMoney/BtnAdd"));
    EXPECT_TRUE(Shown(Top(), "Root/Bottom/btnMovie"));
    EXPECT_TRUE(Shown(Top(), "Root/Bottom/btnMovie/Lock"));
    MsgRecorder sent({SendType::ChangeScene, SendType::OnMovieClick});
    // The tap tests the button and the direct call tests the handler, which must refuse by itself.
    // Neither may send a message or leave the World scene.
    Tap(Top(), "Root/Bottom/btnMovie");
    Top()->OnMovieClick();
    EXPECT_EQ(sent.entries.size(), 0u);
    EXPECT_EQ(World().curSceneType, SceneType::World);

    // Its button opens the wheel.
    Tap(Main(), "Root/RightPanel/btnSpin");
    EXPECT_TRUE(Mgr().IsOpen("SpinWindow"));
}

TEST_F(ScreensTest, TheatreTabWorksOnceThereIsATheatre) {
    bool seatsWaiting = true;
    // The hook is set before the screen opens. With it in place and returning true, the tab shows
    // its tip and no lock.
    ScreenHooks::moiveCountCheck = [&] { return seatsWaiting; };
    GuideStub guide;
    guide.Install();
    guide.step = GuideState::GoMovie;
    OpenMainScreen();
    EXPECT_TRUE(Shown(Top(), "Root/Bottom/btnMovie/tip"));
    EXPECT_FALSE(Shown(Top(), "Root/Bottom/btnMovie/Lock"));
    MsgRecorder sent({SendType::ChangeScene, SendType::OnMovieClick});
    Tap(Top(), "Root/Bottom/btnMovie");
    EXPECT_EQ(World().curSceneType, SceneType::Movie);
    // The visit moves the guide from GoMovie to Collect, and exactly once.
    EXPECT_EQ(guide.changes, std::vector<GuideState>{GuideState::Collect});
    EXPECT_EQ(sent.Count(SendType::OnMovieClick), 1u);
    // In the theatre: no tab, no income line, no collect; the back button instead.
    EXPECT_FALSE(Shown(Top(), "Root/Bottom/btnMovie"));
    EXPECT_FALSE(Shown(Top(), "Root/imgSecondIncomeBG"));
    EXPECT_FALSE(Shown(Top(), "Root/Bottom/imgCollectBG"));
    EXPECT_TRUE(Shown(Top(), "Root/Bottom/btnMovieBack"));
    // Pressing the theatre again while there does nothing.
    Top()->OnMovieClick();
    EXPECT_EQ(sent.Count(SendType::OnMovieClick), 1u);

    Tap(Top(), "Root/Bottom/btnMovieBack");
    EXPECT_EQ(World().curSceneType, SceneType::World);
    EXPECT_TRUE(Shown(Top(), "Root/Bottom/imgCollectBG"));
}

// The window is stepped directly, one second per call, so the seconds can be counted exactly. A
// bubble is due on the 60th second with income and without a bubble out.
TEST_F(ScreensTest, BubbleClockRunsOnIncomeTimeOnlyWhileNoBubbleIsOut) {
    MsgRecorder sent({SendType::ShowFlyReward});
    economy_test::EconomySandbox::Launch();
    World().GetCurrentWorldInfo()->GetFloor(1)->SetLevel(0);
    World().GetCurrentWorldInfo()->RefreshSecondIncome();
    ASSERT_EQ(World().FactorysPerSecondIncome(), 0.0);
    Mgr().OpenWindow("MainWindow");
    MainWindow* main = Main();
    // Seventy seconds is longer than one full wait, so a clock that ran without income would have
    // sent a bubble here. Had it merely saved the time up, the bubble would come early in the 59
    // steps further down.
    for (int i = 0; i < 70; ++i)
        main->Step(1.0f);
    EXPECT_EQ(sent.Count(SendType::ShowFlyReward), 0u) << "no income, no clock";

    World().GetCurrentWorldInfo()->GetFloor(1)->OnUnlockFinish();
    ASSERT_GT(World().FactorysPerSecondIncome(), 0.0);
    for (int i = 0; i < 59; ++i)
        main->Step(1.0f);
    EXPECT_EQ(sent.Count(SendType::ShowFlyReward), 0u);
    // The 60th second: 59 steps sent nothing, this one sends the bubble.
    main->Step(1.0f);
    EXPECT_EQ(sent.Count(SendType::ShowFlyReward), 1u);
    EXPECT_TRUE(main->IsShowFly());
    // More than three full waits pass while the bubble is out, and the count must stay at 1.
    for (int i = 0; i < 200; ++i)
        main->Step(1.0f);
    EXPECT_EQ(sent.Count(SendType::ShowFlyReward), 1u) << "the clock stands while a bubble is out";

    // Hiding the bubble starts the clock from zero. If any of the 200 seconds had counted, the
    // next bubble would come before the 60th step.
    Send::SendMsg(SendType::HideFlyReward);
    EXPECT_FALSE(main->IsShowFly());
    for (int i = 0; i < 59; ++i)
        main->Step(1.0f);
    EXPECT_EQ(sent.Count(SendType::ShowFlyReward), 1u);
    main->Step(1.0f);
    EXPECT_EQ(sent.Count(SendType::ShowFlyReward), 2u);
}

TEST_F(ScreensTest, GainNumbersShowRiseAndGoBackToThePool) {
    OpenMainScreen();
    Transform* anchor = Child(Main(), "Root/UpgradePanel/CoinCount")->GetTransform();
    Send::SendMsg(SendType::ShowGain, {1500.0});
    Send::SendMsg(SendType::ShowGain, {20.0});
    // Numbers are kept in the order they were sent, so index 0 is the 1500 and index 1 the 20.
    ASSERT_EQ(Main()->coinList.size(), 2u);
    EXPECT_EQ(Main()->coinList[0]->GetTransform()->Parent(), anchor);
    EXPECT_EQ(Main()->coinList[0]->txtMoney->GetText(), "+" + Money(1500.0));
    // The flag is set only for this one text and put back, so the rest of the test runs without
    // the doubling.
    World().DoubleIncome = true;
    EXPECT_EQ(CoinCountProxy::GainText(20.0, 1.0f), "+20 x2");
    World().DoubleIncome = false;

    // Just past the four seconds a number lives, so both have gone back and the pool holds two.
    Run(4.1f);
    EXPECT_TRUE(Main()->coinList.empty()) << "each number hides after four seconds";
    EXPECT_EQ(ScreenPool::Instance().IdleCount("CoinCount"), 2u);

    // Reused, not rebuilt; a world change clears what is still showing.
    Send::SendMsg(SendType::ShowGain, {7.0});
    // One of the two idle numbers was taken out again. The world change then returns it at once,
    // without a step, and the pool is back at two, so none was built anew.
    EXPECT_EQ(ScreenPool::Instance().IdleCount("CoinCount"), 1u);
    Send::SendMsg(SendType::WorldChange, {1000});
    EXPECT_TRUE(Main()->coinList.empty());
    EXPECT_EQ(ScreenPool::Instance().IdleCount("CoinCount"), 2u);
}

TEST_F(ScreensTest, FlyingCoinsReachTheirCounterAndNoneForCountZero) {
    OpenMainScreen();
    Transform* layer = UIRootTwoD::Instance().GetLayer(WindowType::System);
    // The layer may hold other children, so the count is compared with its value before the
    // message.
    const int before = layer->ChildCount();
    Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, Vector3(375, 600, 0), 0});
    EXPECT_EQ(layer->ChildCount(), before);
    EXPECT_EQ(ScreenPool::Instance().IdleCount("FxFly"), 0u);

    Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, Vector3(375, 600, 0), 3});
    std::vector<FxCoinProxy*> coins;
    // Coins share the layer with whatever else is on it, so they are picked out by their
    // component.
    for (int i = 0; i < layer->ChildCount(); ++i)
        if (auto* c = layer->GetChild(i)->GetGameObject()->GetComponent<FxCoinProxy>()) coins.push_back(c);
    ASSERT_EQ(coins.size(), 3u);
    const Vector3 counter = Child(Top(), "Root/IncomeBg/BgMoney/imgMoney")->GetTransform()->Position();
    EXPECT_EQ(coins[0]->targetPos, counter);
    EXPECT_EQ(coins[0]->imgCoin->SpriteName(), "money5");
    Run(3.0f);
    EXPECT_EQ(ScreenPool::Instance().IdleCount("FxFly"), 3u) << "every coin arrived and went back";

    // Coins in the air vanish shortly after a world change.
    Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Diamond, Vector3(375, 600, 0), 2});
    // Three coins were idle and two are now flying, which leaves one. Back at three below, the
    // pool shows that they were reused.
    EXPECT_EQ(ScreenPool::Instance().IdleCount("FxFly"), 1u);
    Send::SendMsg(SendType::WorldChange, {1000});
    Run(0.2f);
    EXPECT_EQ(ScreenPool::Instance().IdleCount("FxFly"), 3u);
}

TEST_F(ScreensTest, BoostTimersShowWhileTheirBoostRuns) {
    OpenMainScreen();
    const std::string timer = "Root/LeftPanel/TimeProgress/DoubleIncome";
    EXPECT_FALSE(Shown(Main(), timer));
    Send::SendMsg(SendType::OnStartADTime, {FlyRewardType::DoubleIncome});
    EXPECT_TRUE(Shown(Main(), timer));
    // The expected text is made from the time left at this moment, so the test does not depend on
    // how long the boost lasts.
    EXPECT_EQ(TextAt(Main(), timer + "/Text"),
              ToolMgr::Instance().GetTimeDesc(
                  static_cast<float>(World().GetTime(FlyRewardType::DoubleIncome)), true));
    EXPECT_TRUE(Child(Top(), "Root/imgSecondIncomeBG/txtSecondIncome/txtMul")->ActiveSelf());
    // A second later the text follows the clock.
    World().Step(1.5f);
    Main()->Step(1.0f);
    EXPECT_EQ(TextAt(Main(), timer + "/Text"),
              ToolMgr::Instance().GetTimeDesc(
                  static_cast<float>(World().GetTime(FlyRewardType::DoubleIncome)), true));
    // The first argument says whether the timer opens or closes, the second whose timer it is.
    Send::SendMsg(SendType::ADTimeOpen, {false, FlyRewardType::DoubleIncome});
    EXPECT_FALSE(Shown(Main(), timer));
    Send::SendMsg(SendType::ADTimeOpen, {true, FlyRewardType::Boost}); // no timer of its own: nothing happens
    // The ignored message must not raise the count either.
    EXPECT_EQ(Main()->timePanelProxy->activeCount, 0);
}

TEST_F(ScreensTest, TapRippleAndGuideFinger) {
    OpenMainScreen();
    // (375, 667) is the middle of a 750 by 1334 screen, so the ripple is expected at half the
    // width and half the height of its parent area.
    Send::SendMsg(SendType::ShowTapFX, {Vector3(375.0f, 667.0f, 0.0f)});
    GameObject* ripple = Child(Main(), "Root/TapFX");
    EXPECT_TRUE(ripple->ActiveSelf());
    auto* rt = dynamic_cast<RectTransform*>(ripple->GetTransform());
    ASSERT_NE(rt, nullptr);
    // Positions are compared within the parent's own rectangle, measured from its corner: a centre
    // origin would give 0 and not half the size.
    const Rect area = Main()->parentRect->GetRect();
    EXPECT_NEAR(rt->AnchoredPosition().x, area.width * 0.5f, 0.5f);
    EXPECT_NEAR(rt->AnchoredPosition().y, area.height * 0.5f, 0.5f);

    GuideStub guide;
    guide.Install();
    guide.step = GuideState::WorldCollect;
    // The guide was installed after the screen opened, so the message is what makes the window
    // look at its step.
    Send::SendMsg(SendType::OnChangeGuideState);
    Transform* finger = Main()->Finger.Get();
    ASSERT_NE(finger, nullptr);
    EXPECT_TRUE(finger->GetGameObject()->ActiveSelf());
    // The finger belongs to the main window but is hung under a button of the top bar, exactly at
    // its origin.
    EXPECT_EQ(finger->Parent(), Child(Top(), "Root/Bottom/imgCollectBG/btnCollect")->GetTransform());
    EXPECT_EQ(finger->LocalPosition(), Vector3::Zero());
    Main()->HideFinger();
    EXPECT_FALSE(finger->GetGameObject()->ActiveSelf());

    // This step uses a hand of its own in the main window and not the finger.
    guide.step = GuideState::Scale;
    Send::SendMsg(SendType::OnChangeGuideState);
    EXPECT_TRUE(Shown(Main(), "Root/ScaleHand"));
}

// One round trip through the shop: in by the "+" beside the diamonds, out by the close button,
// with the guide standing at Back.
TEST_F(ScreensTest, ShopButtonsOnceThereIsAShop) {
    AddProbe("ShopWindow");
    GuideStub guide;
    guide.Install();
    guide.step = GuideState::Back;
    OpenMainScreen();
    EXPECT_TRUE(Shown(Top(), "Root/Bottom/btnShop"));
    EXPECT_TRUE(Shown(Top(), "Root/IncomeBg/BgDiamond/BtnAdd"));
    MsgRecorder sent({SendType::OnShopClick, SendType::ChangeScene, SendType::OnSceneClick});

    Tap(Top(), "Root/IncomeBg/BgDiamond/BtnAdd");
    EXPECT_EQ(World().curSceneType, SceneType::Shop);
    EXPECT_TRUE(Mgr().IsOpen("ShopWindow"));
    EXPECT_EQ(sent.Count(SendType::OnShopClick), 1u);
    EXPECT_EQ(sent.Count(SendType::ChangeScene), 0u) << "the shop is entered without a scene change";
    EXPECT_TRUE(Shown(Top(), "Root/BtnClose"));
    EXPECT_FALSE(Shown(Top(), "Root/Bottom/btnShop"));
    // The shop button is hidden while in the shop, so the handler is called directly and must not
    // announce a second entry.
    Top()->OnShopClick(); // already in the shop
    EXPECT_EQ(sent.Count(SendType::OnShopClick), 1u);

    Tap(Top(), "Root/BtnClose");
    EXPECT_EQ(World().curSceneType, SceneType::World);
    EXPECT_FALSE(Mgr().IsOpen("ShopWindow"));
    EXPECT_EQ(sent.Count(SendType::OnSceneClick), 1u);
    EXPECT_FALSE(Shown(Top(), "Root/BtnClose"));
    // A single change in the record means that only leaving moved the guide on; entering the shop
    // did not.
    EXPECT_EQ(guide.changes, std::vector<GuideState>{GuideState::FloorUpgrade});
}
