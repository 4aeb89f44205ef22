// Buying the next world and unlocking actions by advert, from the shipped templates.
#include "ScreensTestSupport.h"

#include "frame/IAdService.h"
#include "ui/ActionItem.h"

namespace {

// An ad service whose readiness the test chooses; a shown rewarded ad pays at once.
struct ScriptedAds : IAdService {
    // Read at each query, so a test can change it between two taps on the same row.
    bool ready = true;
    int rewarded = 0;
    int interstitials = 0;
    bool IsRewardADReady() override { return ready; }
    bool IsInterstitialCanShow() override { return true; }
    // The reward callback runs inside this call, so a test can check the unlock as soon as Tap
    // returns. The last callback is ignored.
    void ShowRewardAD(std::string_view, std::function<void()> done, std::function<void()>) override {
        ++rewarded;
        if (done) done();
    }
    void ShowInterstitialAD() override { ++interstitials; }
    void ShowBannerAD() override {}
    void HideBannerAD() override {}
};

} // namespace

class ScreensUnlockTest : public ScreensTest {
protected:
    // The service pointer is cleared first because it may point at the member below, which dies
    // with the fixture.
    void TearDown() override {
        AdManager::SetService(nullptr);
        ScreensTest::TearDown();
    }
    ScriptedAds ads;
};

// Walks one sale through both sides of the price: one coin short, where nothing may change, then
// ten coins over, where the purchase, the change of world and the closing all happen in one tap.
TEST_F(ScreensUnlockTest, NewWorldIsSoldOnlyForItsFullPrice) {
    SaveFloorLevels({1, 2, 3});
    AdManager::SetService(&ads);
    OpenMainScreen();
    // The price is taken from the game, so the test follows the shipped table. It must exceed 1
    // for the balance one below it to stay positive.
    const double price = World().GetUnlockWorldCost();
    ASSERT_GT(price, 1.0);
    Currency().SetGold(price - 1.0);
    // Made before the window opens so that it catches both messages: the first carries true on
    // opening, the second false on closing.
    MsgRecorder sent({SendType::OnNewSceneOpen});

    NewSceneWindow* window = WindowMgr::Instance().OpenWindow<NewSceneWindow>();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(sent.Count(SendType::OnNewSceneOpen), 1u);
    EXPECT_TRUE(sent.entries[0].args.at(0).AsBool());
    EXPECT_FALSE(Shown(Top(), "Root/Bottom")) << "the bottom bar makes room";
    EXPECT_EQ(window->worldInfo, World().GetWorldInfoFromID(1001));
    EXPECT_EQ(TextAt(window, "Root/Bg/btnUnlock/Text"), Money(price));
    EXPECT_EQ(window->imgIcon->SpriteName(), "World_1");
    EXPECT_TRUE(Shown(window, "Root/Bg/btnUnlock/Not"));
    EXPECT_FALSE(window->btnUnlock->Interactable());

    // A press while short of cash changes nothing.
    window->OnUnlockClick();
    // The handler was called directly, past the disabled button, so this proves that it checks the
    // balance itself. Exact equality is right, since no arithmetic should have touched the gold.
    EXPECT_EQ(Currency().Gold(), price - 1.0);
    EXPECT_FALSE(World().GetWorldInfoFromID(1001)->IsUnlock());

    // The cover and the button follow the balance while the window is open.
    Currency().SetGold(price + 10.0);
    // No frame is stepped after SetGold, so the window must refresh on the change of balance
    // itself.
    EXPECT_FALSE(Shown(window, "Root/Bg/btnUnlock/Not"));
    EXPECT_TRUE(window->btnUnlock->Interactable());

    Tap(window, "Root/Bg/btnUnlock");
    // The balance was price + 10, so taking the full price leaves 10.
    EXPECT_DOUBLE_EQ(Currency().Gold(), 10.0);
    EXPECT_TRUE(World().GetWorldInfoFromID(1001)->IsUnlock());
    EXPECT_EQ(World().currentWorldID(), 1001);
    EXPECT_FALSE(window->hasOpen);
    EXPECT_EQ(ads.interstitials, 1);
    // Asserted fatally because the next line indexes the second entry.
    ASSERT_EQ(sent.Count(SendType::OnNewSceneOpen), 2u);
    EXPECT_FALSE(sent.entries[1].args.at(0).AsBool());
    EXPECT_TRUE(Child(Top(), "Root/Bottom")->ActiveSelf());
}

TEST_F(ScreensUnlockTest, NewWorldBackButtonAndAdFreePlayers) {
    SaveFloorLevels({1, 2, 3});
    AdManager::SetService(&ads);
    // The scripted service still reports that an interstitial can be shown, so the zero count at
    // the end can come only from this flag.
    AdManager::SetIsRemoveAD(true);
    OpenMainScreen();
    NewSceneWindow* window = WindowMgr::Instance().OpenWindow<NewSceneWindow>();
    // Leaving by the back button must close the window and keep the player in world 1000.
    Tap(window, "Root/Bg/btnBack");
    EXPECT_FALSE(window->hasOpen);
    EXPECT_EQ(World().currentWorldID(), 1000);

    // Exactly the price is the boundary: the balance is not above it, yet the purchase must go
    // through.
    Currency().SetGold(World().GetUnlockWorldCost());
    WindowMgr::Instance().OpenWindow<NewSceneWindow>();
    Tap(window, "Root/Bg/btnUnlock");
    EXPECT_EQ(World().currentWorldID(), 1001);
    EXPECT_EQ(ads.interstitials, 0) << "no interstitial once ads are removed";
}

// Checks the rows against the fixture's action table, first for world 1000 with three actions,
// then for world 1001 with one.
TEST_F(ScreensUnlockTest, ActionsListTheWorldsRowsWithTheirBadge) {
    OpenMainScreen();
    ActionWindow* window = WindowMgr::Instance().OpenWindow<ActionWindow>();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->actionList.size(), 3u);
    EXPECT_EQ(window->imgIcon->SpriteName(), "1000");
    ActionItem* first = window->actionList[0];
    EXPECT_EQ(first->refAction, ActionMgr::Instance().GetActionInfoList()[0]);
    EXPECT_EQ(first->txtTitle->GetText(), "Shadow Strike");
    // The picture's path comes from the Action column, so the first row gives
    // "Action/ShadowStrike".
    EXPECT_EQ(first->imgIcon->SpriteName(), "Action/" + first->refAction->Action);
    // A locked action shows its advert button and hides the tick; unlocking swaps the two.
    EXPECT_TRUE(first->btnAD->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(first->imgYes->GetGameObject()->ActiveSelf());

    // A world with fewer actions shows only its own; the rows beyond stay hidden.
    Tap(window, "Root/BG/btnClose");
    // Gives the window time to finish closing before the world changes and the list is opened
    // again.
    Run(0.5f);
    World().ChangeWorld(1001);
    WindowMgr::Instance().OpenWindow<ActionWindow>();
    ASSERT_EQ(window->actionList.size(), 3u) << "rows are reused, not remade";
    // World 1001 has one action, so row 0 is active and rows 1 and 2, made for world 1000, are
    // switched off.
    EXPECT_TRUE(window->actionList[0]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(window->actionList[1]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(window->actionList[2]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(window->imgIcon->SpriteName(), "1001");
}

TEST_F(ScreensUnlockTest, ActionUnlockByAdGrantsNothingWithoutAnAd) {
    AdManager::SetService(&ads);
    // The lambda captures nothing, so the hook holds no reference to this test's objects.
    AdManager::showNoAdTip = [] { KXMsgTipWindow::ShowNoAdTip(); };
    OpenMainScreen();
    ActionWindow* window = WindowMgr::Instance().OpenWindow<ActionWindow>();
    // The second row is used so that the last check can show the first row's action still locked.
    ActionItem* row = window->actionList.at(1);
    ActionInfo* info = ActionMgr::Instance().GetAction();

    // With no advert ready the tap must end in the notice: no unlock, no advert counted, and the
    // list left open for another try.
    ads.ready = false;
    Tap(row, "Root/btnUpgrade");
    EXPECT_TRUE(Mgr().IsOpen("KXMsgTipWindow"));
    EXPECT_EQ(TextAt(KXMsgTipWindow::Instance(), "Root/imgBG/txtTitle"), "No Ad Ready!");
    EXPECT_FALSE(info->UnlockCheck(row->refAction));
    EXPECT_EQ(ads.rewarded, 0);
    EXPECT_TRUE(window->hasOpen);

    ads.ready = true;
    Tap(row, "Root/btnUpgrade");
    EXPECT_EQ(ads.rewarded, 1);
    EXPECT_TRUE(info->UnlockCheck(row->refAction));
    // The tap has closed the window, but its rows still exist. ActiveSelf reads each object's own
    // flag, whatever its closed parents do.
    EXPECT_FALSE(row->btnAD->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(row->imgYes->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(window->hasOpen);
    EXPECT_FALSE(info->UnlockCheck(window->actionList[0]->refAction)) << "only the tapped action";
}

// No ad service is set in this test, so the unlock cannot have come from a played advert.
TEST_F(ScreensUnlockTest, AdFreePlayersUnlockAnActionAtOnce) {
    AdManager::SetIsRemoveAD(true);
    OpenMainScreen();
    ActionWindow* window = WindowMgr::Instance().OpenWindow<ActionWindow>();
    ActionItem* row = window->actionList.at(0);
    Tap(row, "Root/btnUpgrade");
    EXPECT_TRUE(ActionMgr::Instance().GetAction()->UnlockCheck(row->refAction));
    EXPECT_FALSE(window->hasOpen);
}

// World 1002 has no successor, so the window opens with a null worldInfo. A press must then warn
// and close without spending gold or changing the world.
TEST_F(ScreensUnlockTest, NoNextWorldMeansNothingToSell) {
    economy_test::EconomySandbox::Launch();
    World().ChangeWorld(1002);
    Currency().SetGold(100.0);
    NewSceneWindow* window = WindowMgr::Instance().OpenWindow<NewSceneWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->worldInfo, nullptr);
    // Started after the window has opened, so the warning it finds comes from the press.
    LogCapture log;
    window->OnUnlockClick();
    EXPECT_TRUE(log.Has(LogLevel::Warning, "NewSceneWindow: no next world to unlock"));
    EXPECT_EQ(Currency().Gold(), 100.0);
    EXPECT_EQ(World().currentWorldID(), 1002);
    EXPECT_FALSE(window->hasOpen);
}

// An advert that pays only when the test says so, as a real one does after it has played.
struct LateAds : IAdService {
    // Empty until an advert is asked for; the test calls it to let the advert pay.
    std::function<void()> pending;
    bool IsRewardADReady() override { return true; }
    bool IsInterstitialCanShow() override { return false; }
    void ShowRewardAD(std::string_view, std::function<void()> done, std::function<void()>) override {
        pending = std::move(done);
    }
    void ShowInterstitialAD() override {}
    void ShowBannerAD() override {}
    void HideBannerAD() override {}
};

// The callback must hold on to the action that was tapped, not the row, because rows are reused.
// Row 0 stands for Shadow Strike at the tap and for Power Pose when the reward arrives.
TEST_F(ScreensUnlockTest, ALateAdvertPaysTheActionThatWasTapped) {
    LateAds late;
    AdManager::SetService(&late);
    OpenMainScreen();
    ActionWindow* window = WindowMgr::Instance().OpenWindow<ActionWindow>();
    ActionItem* row = window->actionList.at(0);
    // Kept apart from the row, whose refAction is replaced when the list opens in world 1001.
    const RefAction* tapped = row->refAction;
    ActionInfo* first = ActionMgr::Instance().GetAction();
    Tap(row, "Root/btnUpgrade");
    // A filled callback proves that the advert was asked for and has not paid yet.
    ASSERT_TRUE(late.pending);

    // Meanwhile the player closed the list and opened it in the next world: the row shows another action.
    Tap(window, "Root/BG/btnClose");
    Run(0.5f);
    World().ChangeWorld(1001);
    WindowMgr::Instance().OpenWindow<ActionWindow>();
    // The test means something only if the row has really moved on to another action.
    ASSERT_NE(row->refAction, tapped);
    late.pending();
    // The unlock is looked up in the first world's ActionInfo, fetched before the change, since
    // GetAction now answers for world 1001.
    EXPECT_TRUE(first->UnlockCheck(tapped));
    EXPECT_FALSE(ActionMgr::Instance().GetAction()->UnlockCheck(row->refAction));
    EXPECT_TRUE(row->btnAD->GetGameObject()->ActiveSelf())
        << "the row of the other action still offers its advert";
}
