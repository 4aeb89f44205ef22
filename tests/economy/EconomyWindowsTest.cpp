// The economy's four windows from their shipped templates: prestige, rating, offline earnings, game clear.
#include <gtest/gtest.h>

#include "EconomyTestSupport.h"
#include "frame/IAdService.h"
#include "frame/LocalSave.h"
#include "frame/ToolMgr.h"
#include "platform/ui/Text.h"
#include "ui/EconomyWindows.h"
#include "ui/GameClearWindow.h"
#include "ui/OfflineWindow.h"
#include "ui/RateWindow.h"
#include "ui/ResetFloorWindow.h"
#include "ui/WindowTestSupport.h"

using namespace economy_test;

namespace {

// The ad finishes inside ShowRewardAD itself, before the button's Click returns, so a test can
// check the reward right after the tap without running frames. The failure callback is never
// called.
struct WatchedAds : IAdService {
    bool IsRewardADReady() override { return true; }
    bool IsInterstitialCanShow() override { return false; }
    void ShowRewardAD(std::string_view, std::function<void()> done, std::function<void()>) override {
        done();
    }
    void ShowInterstitialAD() override {}
    void ShowBannerAD() override {}
    void HideBannerAD() override {}
};

class EconomyWindowsTest : public WindowTest {
protected:
    // The economy is started between the window test's own setup and the registration of the
    // windows. TearDown undoes these steps in reverse, so a new step here needs its counterpart
    // there.
    void SetUp() override {
        WindowTest::SetUp();
        m_economy.Start();
        RegisterEconomyWindows();
    }
    void TearDown() override {
        for (const char* name : {"ResetFloorWindow", "RateWindow", "OfflineWindow", "GameClearWindow"}) {
            ComponentRegistry::Unregister(name);
        }
        m_economy.Stop();
        WindowTest::TearDown();
    }
    // ASSERT_NE leaves only this helper, not the test that called it, so a wrong path is reported
    // and the test runs on. The object at the path must carry a Button, since the component is
    // used without a check.
    static void Tap(BaseWindow* window, const char* path) {
        Transform* t = window->GetTransform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        t->GetGameObject()->GetComponent<Button>()->Click();
    }
    // Looks only in the current world and dereferences the result at once, so the id must belong
    // to that world.
    static FloorInfo& Floor(int id) { return *WorldMgr::Instance().GetCurrentWorldInfo()->GetFloor(id); }
    static bool IsOpen(BaseWindow* window) { return window != nullptr && window->hasOpen; }

private:
    EconomySandbox m_economy;
};

TEST_F(EconomyWindowsTest, EveryTemplateOpensWithAllItsControls) {
    EconomySandbox::Launch();
    // Capturing starts after the launch, so only messages from opening, stepping and closing the
    // windows count against the test.
    LogCapture log;
    for (const char* name : {"ResetFloorWindow", "RateWindow", "OfflineWindow", "GameClearWindow"}) {
        BaseWindow* window = Mgr().OpenWindow(name);
        ASSERT_NE(window, nullptr) << name;
        EXPECT_TRUE(window->hasOpen) << name;
        Step(20);
        Mgr().CloseWindow(name);
        Step(20);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(EconomyWindowsTest, OfflineOfferShowsTheCashAndPaysItOnClose) {
    LocalSave::SetInt("World_1000Floor_3Level", 1); // 550 per second
    EconomySandbox::Launch();
    // 100 seconds at 550 per second make an offer of 55000.
    OfflineWindow::OpenWindow(100);
    OfflineWindow* window = OfflineWindow::Instance();
    ASSERT_TRUE(IsOpen(window));
    const Text* cash =
        window->GetTransform()->Find("Root/BG/missionsBg/txtCash")->GetGameObject()->GetComponent<Text>();
    // The label is compared with the window's own reward put through the same formatter, so this
    // checks that the two agree; the amount itself is checked by the gold below.
    EXPECT_EQ(cash->GetText(), ToolMgr::Instance().ACNum(window->reward, false, 3));
    Tap(window, "Root/BG/btnClose");
    EXPECT_NEAR(CurrencyMgr::Instance().Gold(), 55000.0, 0.1);
    EXPECT_FALSE(window->hasOpen);

    // Watching the ad pays twice the amount.
    WatchedAds ads;
    AdManager::SetService(&ads);
    OfflineWindow::OpenWindow(100);
    Tap(window, "Root/BG/btnAD");
    // The 55000 from the first offer is still there: 55000 + 2 x 55000 = 165000.
    EXPECT_NEAR(CurrencyMgr::Instance().Gold(), 165000.0, 0.1);
    EXPECT_FALSE(window->hasOpen);
}

TEST_F(EconomyWindowsTest, NothingToOfferOpensNoWindow) {
    EconomySandbox::Launch();
    // No level is saved, so no floor earns and 100 seconds are worth nothing. IsOpen accepts
    // either outcome, a window that was never created or one that is closed.
    OfflineWindow::OpenWindow(100);
    EXPECT_FALSE(IsOpen(OfflineWindow::Instance()));
}

TEST_F(EconomyWindowsTest, PrestigeWindowPrestigesItsFloorOnceTheAdIsWatched) {
    // 25 is the top level, which makes the floor ready to prestige.
    LocalSave::SetInt("World_1000Floor_3Level", 25);
    EconomySandbox::Launch();
    MsgRecorder messages({SendType::FreshUpgradeInfo});
    ResetFloorWindow* window = Mgr().OpenWindow<ResetFloorWindow>();
    ASSERT_NE(window, nullptr);
    window->SetData(&Floor(3));

    Tap(window, "Root/BG/btnReset"); // no ad ready: nothing happens
    EXPECT_EQ(Floor(3).PrestigeLv(), 0);
    EXPECT_TRUE(window->hasOpen);

    WatchedAds ads;
    AdManager::SetService(&ads);
    Tap(window, "Root/BG/btnReset");
    EXPECT_EQ(Floor(3).PrestigeLv(), 1);
    EXPECT_EQ(Floor(3).Level(), 1);
    ASSERT_EQ(messages.Count(SendType::FreshUpgradeInfo), 1u);
    // The message carries 2 for floor 3, one less than the id used here.
    EXPECT_EQ(messages.entries[0].args.at(0).AsInt(), 2);
    EXPECT_FALSE(window->hasOpen);
}

TEST_F(EconomyWindowsTest, RatePromptAsksForTheReviewOnYesOnly) {
    EconomySandbox::Launch();
    StoreReview store;
    RateMgr::Instance().SetReviewService(&store);
    int& reviews = store.reviews;
    RateWindow* window = Mgr().OpenWindow<RateWindow>();
    ASSERT_NE(window, nullptr);
    Tap(window, "Root/bg/btnNo");
    EXPECT_EQ(reviews, 0);
    EXPECT_FALSE(window->hasOpen);
    // The returned pointer is dropped and the taps go on through the first one, so this relies on
    // the manager reopening the same window object.
    Mgr().OpenWindow<RateWindow>();
    Tap(window, "Root/bg/btnYes");
    EXPECT_EQ(reviews, 1);
    EXPECT_FALSE(window->hasOpen);
}

TEST_F(EconomyWindowsTest, GameClearStartsTheGameOver) {
    LocalSave::SetInt("World_1000Floor_1Level", 25);
    EconomySandbox::Launch();
    // Gold and floor 1 both start well above zero, so the zeros expected below can only come from
    // the reset.
    CurrencyMgr::Instance().SetGold(1e12);
    GameClearWindow* window = Mgr().OpenWindow<GameClearWindow>();
    ASSERT_NE(window, nullptr);
    Tap(window, "Root/BG/btnGO");
    EXPECT_EQ(ResetWorldMger::Instance().ResetWorldLevel(), 1);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0.0);
    EXPECT_EQ(Floor(1).Level(), 0);
}
} // namespace
