// The shop in the booted game: the top bar's button opens it, diamond packs are bought through the
// waiting window and the store's dialog, time warps for diamonds, and every text fits in every language.
// ShopLook writes shop.png, shop_wait.png and shop_confirm.png (see ShotDir).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "economy/CurrencyMgr.h"
#include "economy/WorldMgr.h"
#include "features/GuideMgr.h"
#include "features/IAPManager.h"
#include "frame/AdManager.h"
#include "frame/ToolMgr.h"
#include "frame/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/ScrollRect.h"
#include "support/ShotDir.h"
#include "support/TempDir.h"
#include "support/TestGame.h"
#include "support/TextFit.h"
#include "ui/IAPWaitWindow.h"
#include "ui/KXMsgTipWindow.h"
#include "ui/SettingsMgr.h"
#include "ui/ShopWindow.h"
#include "ui/WindowMgr.h"

namespace {

// A save past the tutorial with a floor earning, and some diamonds.
void SeedSave(const std::filesystem::path& dir, double diamonds) {
    // The store is local, so it is saved and released before the game opens the same folder.
    std::unique_ptr<PrefStore> store = PrefStore::Create(dir);
    store->SetInt(GuideMgr::GUIDE, 0);
    // Gives the floor an income above zero, which the time warp test needs to have something to
    // multiply.
    store->SetInt("World_1000Floor_1Level", 10);
    // Diamonds are stored as text: 100 becomes "100.000000".
    store->SetString(CurrencyMgr::DIAMOND_KEY, std::to_string(diamonds));
    store->Save();
}

double Diamonds() {
    return CurrencyMgr::Instance().Diamond();
}

ShopWindow* OpenShop(TestGame& game) {
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. Callers check the result for null instead.
    EXPECT_TRUE(game.Tap("Win_TopDataWindow/Root/Bottom/btnShop"));
    game.Step(0.8);
    return WindowMgr::Instance().IsOpen("ShopWindow") ? WindowMgr::Instance().GetWindow<ShopWindow>()
                                                      : nullptr;
}

// A missing or hidden label yields a text that no price or amount equals, so the comparison fails
// and shows why.
std::string Shown(GroupItemView& view, Text* text) {
    return text != nullptr && view.gameObject->ActiveInHierarchy() ? text->GetText() : "(hidden)";
}

class ShopWindowTest : public ::testing::Test {
protected:
    // The save is written while the fixture is constructed, before a test body creates its
    // TestGame on this folder. The default argument lets the test framework construct the fixture
    // without any.
    explicit ShopWindowTest(double diamonds = 100.0) : m_dir("reelstack-shop") {
        SeedSave(m_dir.Path(), diamonds);
    }
    const std::filesystem::path& Dir() const { return m_dir.Path(); }

private:
    // Lives as long as the fixture, and so longer than the game, which is a local of each test
    // body.
    TempDir m_dir;
};

} // namespace

TEST_F(ShopWindowTest, TheTopBarOpensTheShopWithTheSixPacksInCatalogueOrderAndTheFourTimeWarps) {
    TestGame game({.saveDir = Dir()});
    ASSERT_TRUE(game.WaitForMain());
    game.Step(0.5);
    ShopWindow* shop = OpenShop(game);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(WorldMgr::Instance().curSceneType, SceneType::Shop);
    const auto& packs = shop->IAP()->viewList;
    // Fatal on a mismatch, because the loop below uses the same index into two arrays of six.
    ASSERT_EQ(packs.size(), 6u);
    // Compared character by character, so the space at the end of the third price is part of what
    // is expected.
    const char* prices[] = {"$1.99", "$4.99", "$9.99 ", "$19.99", "$49.99", "$99.99"};
    const char* amounts[] = {"200", "550", "1150", "2400", "6000", "13000"};
    for (std::size_t i = 0; i < packs.size(); ++i) {
        EXPECT_EQ(Shown(*packs[i], packs[i]->txtCost), prices[i]) << i;
        // The amount passes through the game's own number format, so the test pins the value and
        // not the way it is shortened.
        EXPECT_EQ(Shown(*packs[i], packs[i]->txtTitle), ToolMgr::Instance().ACNum(std::stod(amounts[i])))
            << i;
    }
    EXPECT_EQ(shop->TimeWarp()->viewList.size(), 4u);
    // Its own close button goes back to the film set as the top bar's does.
    ASSERT_TRUE(game.Tap("Win_ShopWindow/Root/btnClose"));
    game.Step(0.5);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("ShopWindow"));
    EXPECT_EQ(WorldMgr::Instance().curSceneType, SceneType::World);
}

// Follows one purchase through its windows: the shop, the waiting window with the store's
// question, then the notice. The diamonds are read both before and after the waiting window
// closes, to catch a second payment.
TEST_F(ShopWindowTest, APackBoughtInTheShopPaysOnceAndTheWaitingWindowSaysSo) {
    TestGame game({.saveDir = Dir()});
    ASSERT_TRUE(game.WaitForMain());
    game.Step(0.5);
    ShopWindow* shop = OpenShop(game);
    ASSERT_NE(shop, nullptr);
    const double before = Diamonds();
    ASSERT_TRUE(game.Tap(shop->IAP()->viewList[0]->button->GetGameObject()));
    game.Step(0.5);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("IAPWaitWindow"));
    IAPWaitWindow* wait = WindowMgr::Instance().GetWindow<IAPWaitWindow>();
    // The close button is absent while the store has not answered, so the player cannot leave a
    // pending purchase.
    EXPECT_FALSE(Util::GetChildControl<GameObject>(wait->GetGameObject(), "BG/btnClose")->ActiveSelf())
        << "no way out at first";
    ASSERT_TRUE(game.Tap("Win_StoreConfirmWindow/Root/bg/btnBuy"));
    game.Step(0.5);
    // The seed is 100 and the first pack holds 200, so the balance is 300 as soon as the store
    // confirms, with the waiting window still open.
    EXPECT_EQ(Diamonds(), before + 200);
    EXPECT_TRUE(wait->isSuccess);
    ASSERT_TRUE(game.Tap("Win_IAPWaitWindow/BG/btnClose"));
    game.Step(0.3);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("IAPWaitWindow"));
    EXPECT_TRUE(WindowMgr::Instance().IsOpen("KXMsgTipWindow"));
    // Closing the waiting window must not pay again: still 300.
    EXPECT_EQ(Diamonds(), before + 200);

    // The permanent removal bought: the removal group goes.
    ASSERT_TRUE(game.Tap("Win_KXMsgTipWindow/Root/btnClose"));
    game.Step(0.5);
    ASSERT_TRUE(game.Tap(shop->NoAds()->noAdsPlusView->btnBuy->GetGameObject()));
    game.Step(0.5);
    ASSERT_TRUE(game.Tap("Win_StoreConfirmWindow/Root/bg/btnBuy"));
    game.Step(0.5);
    // The flag is set on the store's confirmation, without the waiting window having to be closed
    // first.
    EXPECT_TRUE(AdManager::IsRemoveAD());
    EXPECT_FALSE(shop->NoAds()->gameObject->ActiveSelf());
}

TEST_F(ShopWindowTest, ATimeWarpCostsItsDiamondsAndPaysItsHoursOrChargesNothingWhenShort) {
    TestGame game({.saveDir = Dir()});
    ASSERT_TRUE(game.WaitForMain());
    game.Step(0.5);
    ShopWindow* shop = OpenShop(game);
    ASSERT_NE(shop, nullptr);
    // Must be above zero, or the expected gain would be zero and a warp that paid nothing would
    // pass.
    const double income = WorldMgr::Instance().FactorysPerSecondIncome();
    ASSERT_GT(income, 0.0);
    // One row of the table: the warp's place in the view list, its price in diamonds, the play
    // time it pays for, and whether the balance covers it.
    struct Case {
        std::size_t warp;
        double price;
        double seconds;
        bool affordable;
    };
    // The player scrolls down to them.
    Util::GetChildControl<ScrollRect>(shop->GetGameObject(), "Root/Scroll")
        ->SetVerticalNormalizedPosition(0.0f);
    // Lets the scroll take effect before the buttons are tapped at their new places.
    game.Step(0.2);
    // 100 diamonds: the one-hour warp (20) is bought, then the 24-hour one (260) is too dear.
    for (const Case c : {Case{0, 20, 3600, true}, Case{3, 260, 86400, false}}) {
        SCOPED_TRACE(c.warp);
        // Both balances are read afresh in each round, so income earned during the pause between
        // rounds is not counted as the warp's.
        const double diamonds = Diamonds();
        const double cash = CurrencyMgr::Instance().Gold();
        ASSERT_TRUE(game.Tap(shop->TimeWarp()->viewList[c.warp]->button->GetGameObject()));
        // The first round goes from 100 to 80. The second needs 260, so the balance must stay at
        // exactly 80.
        EXPECT_EQ(Diamonds(), c.affordable ? diamonds - c.price : diamonds);
        // The income's beat may pay a little of its own meanwhile: cash is not asserted to the coin.
        if (c.affordable)
            EXPECT_NEAR(CurrencyMgr::Instance().Gold() - cash, income * c.seconds, income * 2.0);
        else
            EXPECT_NEAR(CurrencyMgr::Instance().Gold(), cash, income * 2.0);
        EXPECT_EQ(WindowMgr::Instance().IsOpen("MsgTipWindow"), !c.affordable)
            << "the notice of too few diamonds";
        game.Step(2.5);
    }
}

// Measures the texts in two states, because the waiting window says something else once the store
// has refused. Pictures are taken only when the game renders; the fit is checked regardless.
TEST_F(ShopWindowTest, EveryTextOfTheShopFitsInEveryLanguage) {
    TestGame game({.saveDir = Dir()});
    ASSERT_TRUE(game.WaitForMain());
    game.Step(0.5);
    ShopWindow* shop = OpenShop(game);
    ASSERT_NE(shop, nullptr);
    const std::filesystem::path dir = ShotDir();
    if (game.Rendered()) game.Screenshot(dir / "shop.png");
    // The waiting window and the store's question over it, for the 550-diamond pack.
    ASSERT_TRUE(game.Tap(shop->IAP()->viewList[1]->button->GetGameObject()));
    game.Step(0.6);
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("StoreConfirmWindow"));
    if (game.Rendered()) game.Screenshot(dir / "shop_confirm.png");
    // The three windows are open together, so one change of language covers all of them.
    for (const auto& [code, name] : SettingsMgr::Instance().languageDic) {
        SettingsMgr::Instance().SetCurLang(code);
        // One frame lets the new texts be laid out before they are measured.
        game.Frames(1);
        for (const char* window : {"ShopWindow", "IAPWaitWindow", "StoreConfirmWindow"}) {
            // An empty result means that everything fits; otherwise the string lists the offenders
            // and goes into the failure message.
            const std::string misfits = TextMisfits(WindowMgr::Instance().GetWindow(window)->GetGameObject());
            EXPECT_TRUE(misfits.empty()) << window << " in " << name << ":\n" << misfits;
        }
    }
    // Back to English, so the path that follows and its picture do not depend on the last language
    // in the list.
    SettingsMgr::Instance().SetCurLang(SettingsMgr::kEnglish);
    ASSERT_TRUE(game.Tap("Win_StoreConfirmWindow/Root/bg/btnCancel"));
    game.Step(0.5);
    // The store's "no": the waiting window reports the failure with its OK.
    IAPWaitWindow* wait = WindowMgr::Instance().GetWindow<IAPWaitWindow>();
    EXPECT_FALSE(wait->isSuccess);
    if (game.Rendered()) game.Screenshot(dir / "shop_wait.png");
    // A second pass over the languages, for the failure text and button that the first could not
    // see.
    for (const auto& [code, name] : SettingsMgr::Instance().languageDic) {
        SettingsMgr::Instance().SetCurLang(code);
        game.Frames(1);
        const std::string misfits = TextMisfits(wait->GetGameObject());
        EXPECT_TRUE(misfits.empty()) << "IAPWaitWindow in " << name << ":\n" << misfits;
    }
}

// The seven-day pass is sold in the shop and, bought, shows its time left where its buy button was; the
// offer window pushed behind adverts carries both removals. Every text of both fits in every language.
// Writes notads_window.png and shop_pass.png (see ShotDir).
TEST_F(ShopWindowTest, EveryTextOfTheOfferWindowAndThePassFitsAndThePassShowsItsTimeLeft) {
    TestGame game({.saveDir = Dir()});
    ASSERT_TRUE(game.WaitForMain());
    game.Step(0.5);
    const std::filesystem::path dir = ShotDir();
    // Opened directly, so no advert has to play first.
    ASSERT_NE(WindowMgr::Instance().OpenWindow("NotAdsWindow"), nullptr);
    game.Step(0.6);
    if (game.Rendered()) game.Screenshot(dir / "notads_window.png");
    for (const auto& [code, name] : SettingsMgr::Instance().languageDic) {
        SettingsMgr::Instance().SetCurLang(code);
        game.Frames(1);
        const std::string misfits =
            TextMisfits(WindowMgr::Instance().GetWindow("NotAdsWindow")->GetGameObject());
        EXPECT_TRUE(misfits.empty()) << "NotAdsWindow in " << name << ":\n" << misfits;
    }
    SettingsMgr::Instance().SetCurLang(SettingsMgr::kEnglish);
    ASSERT_TRUE(game.Tap("Win_NotAdsWindow/Root/BG/btnClose"));
    game.Step(0.5);

    ShopWindow* shop = OpenShop(game);
    ASSERT_NE(shop, nullptr);
    // A reference into the shop's own view, used again after the purchase to see the same button
    // disappear.
    NoAdsView& pass = *shop->NoAds()->limitNotAdsView;
    ASSERT_TRUE(pass.gameObject->ActiveInHierarchy()) << "the pass is not sold";
    EXPECT_EQ(pass.txtCost->GetText(), "$4.99");
    // Before the purchase the time left is hidden; afterwards the two swap, with the button gone
    // and the time shown.
    EXPECT_FALSE(shop->NoAds()->txtLimitTime->GetGameObject()->ActiveInHierarchy());
    ASSERT_TRUE(game.Tap(pass.btnBuy->GetGameObject()));
    game.Step(0.5);
    ASSERT_TRUE(game.Tap("Win_StoreConfirmWindow/Root/bg/btnBuy"));
    game.Step(0.5);
    ASSERT_TRUE(game.Tap("Win_IAPWaitWindow/BG/btnClose"));
    // Leaves time for the countdown to appear, and takes a little off the full seven days.
    game.Step(1.5);
    EXPECT_FALSE(pass.btnBuy->GetGameObject()->ActiveInHierarchy()) << "the pass is sold again while it runs";
    Text* left = shop->NoAds()->txtLimitTime;
    ASSERT_TRUE(left->GetGameObject()->ActiveInHierarchy());
    // Seven days are 168 hours, so a few seconds later the clock reads 167:59 and some seconds.
    // rfind from position 0 tests the beginning alone, which leaves the seconds open.
    EXPECT_EQ(left->GetText().rfind("current valid time:\n167:59:", 0), 0u) << left->GetText();
    if (game.Rendered()) game.Screenshot(dir / "shop_pass.png");
    for (const auto& [code, name] : SettingsMgr::Instance().languageDic) {
        SettingsMgr::Instance().SetCurLang(code);
        game.Frames(1);
        // Just the removal group is measured here, now with the running time in it.
        const std::string misfits = TextMisfits(shop->NoAds()->gameObject);
        EXPECT_TRUE(misfits.empty()) << "the removal group in " << name << ":\n" << misfits;
    }
    SettingsMgr::Instance().SetCurLang(SettingsMgr::kEnglish);
}

// Restore asks the store's receipts again: with none it says so; with the permanent removal bought on
// this account elsewhere it gives the removal back and the group goes; a damaged list gives nothing.
TEST_F(ShopWindowTest, TheRestoreButtonGivesBackThePermanentRemovalTheReceiptsHold) {
    TestGame game({.saveDir = Dir()});
    ASSERT_TRUE(game.WaitForMain());
    game.Step(0.5);
    ShopWindow* shop = OpenShop(game);
    ASSERT_NE(shop, nullptr);
    const std::string restore = "Win_ShopWindow/Root/Scroll/groups/NoAds/title/btnRestore";
    const auto receipts = game.SaveDir() / SandboxStore::kReceiptFile;
    // Gives the notice's title while it is open and an empty string otherwise, so a notice that
    // never came fails the comparison instead of matching an old title.
    const auto tip = [] {
        KXMsgTipWindow* w = WindowMgr::Instance().GetWindow<KXMsgTipWindow>();
        return WindowMgr::Instance().IsOpen("KXMsgTipWindow") && w->txtTitle != nullptr
                   ? w->txtTitle->GetText()
                   : std::string();
    };
    for (const char* list : {"", "[{\"transactionId\": 7}]"}) {
        SCOPED_TRACE(list);
        // An empty list writes nothing and leaves the store's file as it was. The stream is a
        // temporary, closed at the end of this statement, so the text is on disk before the tap.
        if (*list != '\0') std::ofstream(receipts, std::ios::trunc) << list;
        ASSERT_TRUE(game.Tap(restore));
        game.Step(0.3);
        EXPECT_EQ(tip(), "Nothing to restore");
        EXPECT_FALSE(AdManager::IsRemoveAD());
        // Both rounds expect the same title, so the notice gets time to leave; otherwise the
        // second round could read the first one's.
        game.Step(3.0);
    }
    // The unusable list must not pass silently: a warning names the receipt file.
    EXPECT_TRUE(game.Logs().HasSubstring(LogLevel::Warning, receipts.string()));
    // Replaces the damaged list with one finished purchase that this game did not make itself, so
    // the removal can come only from the receipts.
    std::ofstream(receipts, std::ios::trunc)
        << R"([{"transactionId": "elsewhere-1", "productId": "vostreminnoadsplus", "finished": true}])";
    ASSERT_TRUE(game.Tap(restore));
    game.Step(0.3);
    EXPECT_EQ(tip(), "Purchases restored");
    EXPECT_TRUE(AdManager::IsRemoveAD());
    // The removal is also written to the saved settings, beyond the flag in memory.
    EXPECT_EQ(game.Prefs().GetInt(AdManager::REMOVE_AD_KEY), 1);
    EXPECT_FALSE(shop->NoAds()->gameObject->ActiveSelf());
}
