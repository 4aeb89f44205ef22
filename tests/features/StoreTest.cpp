// Store purchases in the booted game: the dialog's answer, the grant exactly once across kills and
// restarts, the permanent removal of ads back on a new save, and a damaged receipt list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "economy/CurrencyMgr.h"
#include "features/GuideMgr.h"
#include "features/IAPManager.h"
#include "frame/AdManager.h"
#include "frame/SDKBundle.h"
#include "platform/prefs/PrefStore.h"
#include "support/TempDir.h"
#include "support/TestGame.h"
#include "ui/WindowMgr.h"

namespace {

constexpr const char* kPack = "vostreminiap2"; // 550 diamonds for $4.99
constexpr const char* kForever = "vostreminnoadsplus";

// A save past the tutorial, so nothing covers the store's dialog.
void SeedSave(const std::filesystem::path& dir) {
    std::unique_ptr<PrefStore> store = PrefStore::Create(dir);
    store->SetInt(GuideMgr::GUIDE, 0);
    store->Save();
}

SandboxStore& Store() {
    return IAPManager::Instance().Store();
}

double Diamonds() {
    return CurrencyMgr::Instance().Diamond();
}

// Starts the purchase and answers the dialog as the player would.
::testing::AssertionResult Buy(TestGame& game, const char* product, StoreOutcome outcome, bool yes = true) {
    Store().SetOutcome(outcome);
    IAPManager::Instance().Purchase(product);
    game.Step(0.5);
    if (!WindowMgr::Instance().IsOpen("StoreConfirmWindow"))
        return ::testing::AssertionFailure() << "no confirmation dialog";
    auto tapped =
        game.Tap(yes ? "Win_StoreConfirmWindow/Root/bg/btnBuy" : "Win_StoreConfirmWindow/Root/bg/btnCancel");
    game.Step(0.3);
    return tapped;
}

class StoreTest : public ::testing::Test {
protected:
    StoreTest() : m_dir("reelstack-store") { SeedSave(m_dir.Path()); }
    const std::filesystem::path& Dir() const { return m_dir.Path(); }
    std::filesystem::path Receipts() const { return Dir() / SandboxStore::kReceiptFile; }

private:
    TempDir m_dir;
};

} // namespace

TEST_F(StoreTest, ACompletedPurchaseIsGrantedOnceAndStaysGrantedAcrossARestart) {
    TestGame game({.saveDir = Dir()});
    ASSERT_TRUE(game.WaitForMain());
    const double before = Diamonds();
    ASSERT_TRUE(Buy(game, kPack, StoreOutcome::Complete));
    EXPECT_EQ(Diamonds(), before + 550);
    EXPECT_EQ(SDKBundle::PurchaseEvents(), 1);
    ASSERT_EQ(Store().Receipts().size(), 1u);
    EXPECT_TRUE(Store().Receipts()[0].finished);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("StoreConfirmWindow"));

    game.Restart();
    ASSERT_TRUE(game.WaitForMain());
    EXPECT_EQ(Diamonds(), before + 550) << "granted again at the next start";
    EXPECT_EQ(IAPManager::Instance().Granted(), 0);
}

// The two moments a kill can fall between the store's answer and the end of the grant.
TEST_F(StoreTest, AGameKilledDuringTheGrantPaysThePurchaseExactlyOnce) {
    double before = 0.0;
    std::string tx;
    {
        TestGame game({.saveDir = Dir()});
        ASSERT_TRUE(game.WaitForMain());
        before = Diamonds();
        // Killed before the grant: the store has its receipt, the game never heard of it.
        Store().onPurchased = nullptr;
        ASSERT_TRUE(Buy(game, kPack, StoreOutcome::Complete));
        ASSERT_EQ(Store().Receipts().size(), 1u);
        EXPECT_FALSE(Store().Receipts()[0].finished);
        EXPECT_EQ(Diamonds(), before);
    }
    {
        TestGame game({.saveDir = Dir()});
        ASSERT_TRUE(game.WaitForMain());
        EXPECT_EQ(Diamonds(), before + 550) << "not granted at the next start";
        EXPECT_EQ(SDKBundle::PurchaseEvents(), 1);
        ASSERT_EQ(Store().Receipts().size(), 1u);
        EXPECT_TRUE(Store().Receipts()[0].finished);
        tx = Store().Receipts()[0].transactionId;
    }
    // Killed after the grant and its mark were saved but before the store let the receipt go.
    {
        std::unique_ptr<PrefStore> store = PrefStore::Create(Dir());
        store->SetString(IAPManager::GRANTED_KEY, "[\"" + tx + "\"]");
        store->Save();
        std::ofstream out(Receipts(), std::ios::trunc);
        out << "[{\"transactionId\":\"" << tx << "\",\"productId\":\"" << kPack << "\",\"finished\":false}]";
    }
    {
        TestGame game({.saveDir = Dir()});
        ASSERT_TRUE(game.WaitForMain());
        EXPECT_EQ(Diamonds(), before + 550) << "granted twice";
        EXPECT_EQ(SDKBundle::PurchaseEvents(), 0);
        ASSERT_EQ(Store().Receipts().size(), 1u);
        EXPECT_TRUE(Store().Receipts()[0].finished);
    }
}

TEST_F(StoreTest, FailedCancelledOrPendingPurchasesGrantNothingUntilTheStoreCompletes) {
    TestGame game({.saveDir = Dir()});
    ASSERT_TRUE(game.WaitForMain());
    const double before = Diamonds();
    ASSERT_TRUE(Buy(game, kPack, StoreOutcome::Fail));
    ASSERT_TRUE(Buy(game, kPack, StoreOutcome::Complete, /*yes=*/false));
    ASSERT_TRUE(Buy(game, kForever, StoreOutcome::Complete, /*yes=*/false));
    EXPECT_EQ(Diamonds(), before);
    EXPECT_FALSE(AdManager::IsRemoveAD());
    EXPECT_TRUE(Store().Receipts().empty());
    EXPECT_EQ(SDKBundle::PurchaseEvents(), 0);

    ASSERT_TRUE(Buy(game, kPack, StoreOutcome::Pending));
    EXPECT_TRUE(Store().IsPending(kPack));
    EXPECT_EQ(Diamonds(), before);
    Store().CompletePending(kPack);
    Store().CompletePending(kPack);
    EXPECT_EQ(Diamonds(), before + 550);
    EXPECT_EQ(SDKBundle::PurchaseEvents(), 1);
}

// A purchase the store deferred is the store's to settle, also after the game was killed over it: it
// stays deferred at the next start and pays once when completed there; one the store completed while the
// game was away pays once at the start; one it refused pays nothing.
TEST_F(StoreTest, APurchaseStillPendingWhenTheGameIsKilledIsSettledOnceAfterwards) {
    double before = 0.0;
    {
        TestGame game({.saveDir = Dir()});
        ASSERT_TRUE(game.WaitForMain());
        before = Diamonds();
        ASSERT_TRUE(Buy(game, kPack, StoreOutcome::Pending));
        ASSERT_TRUE(Buy(game, kForever, StoreOutcome::Pending));
        EXPECT_EQ(IAPManager::Instance().Pending(), 2);
    }
    {
        TestGame game({.saveDir = Dir()});
        ASSERT_TRUE(game.WaitForMain());
        EXPECT_EQ(Diamonds(), before) << "paid while still deferred";
        EXPECT_FALSE(AdManager::IsRemoveAD());
        ASSERT_TRUE(Store().IsPending(kPack));
        ASSERT_TRUE(Store().IsPending(kForever));
        Store().CompletePending(kPack);
        Store().FailPending(kForever);
        EXPECT_EQ(Diamonds(), before + 550);
        EXPECT_FALSE(AdManager::IsRemoveAD());
        EXPECT_EQ(SDKBundle::PurchaseEvents(), 1);
        // Deferred again, and the store completes it while the game is not running.
        ASSERT_TRUE(Buy(game, kPack, StoreOutcome::Pending));
    }
    {
        std::ifstream in(Receipts());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t at = text.find("\"pending\": true");
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, std::string("\"pending\": true").size(), "\"pending\": false");
        std::ofstream(Receipts(), std::ios::trunc) << text;
    }
    for (int run = 0; run < 2; ++run) {
        TestGame game({.saveDir = Dir()});
        ASSERT_TRUE(game.WaitForMain());
        EXPECT_EQ(Diamonds(), before + 1100) << "run " << run;
        EXPECT_EQ(IAPManager::Instance().Pending(), 0);
        EXPECT_EQ(SDKBundle::PurchaseEvents(), run == 0 ? 1 : 0);
    }
}

TEST_F(StoreTest, ThePermanentRemovalOfAdsComesBackOnANewSave) {
    {
        TestGame game({.saveDir = Dir()});
        ASSERT_TRUE(game.WaitForMain());
        ASSERT_TRUE(Buy(game, kForever, StoreOutcome::Complete));
        EXPECT_TRUE(AdManager::IsRemoveAD());
    }
    // A new save beside the same store.
    for (const auto& entry : std::filesystem::directory_iterator(Dir()))
        if (entry.path().filename().string().rfind("prefs.db", 0) == 0) std::filesystem::remove(entry.path());
    SeedSave(Dir());
    TestGame game({.saveDir = Dir()});
    ASSERT_TRUE(game.WaitForMain());
    EXPECT_TRUE(AdManager::IsRemoveAD());
    EXPECT_EQ(game.Prefs().GetInt(AdManager::REMOVE_AD_KEY), 1);
    EXPECT_EQ(SDKBundle::PurchaseEvents(), 0) << "a restore is no new purchase";
}

TEST_F(StoreTest, AReceiptListThatIsNotJsonIsReadAsEmptyWithAWarning) {
    for (const char* text :
         {"not json {", "{\"transactionId\":\"t\"}",
          "[{\"transactionId\":\"t\",\"productId\":\"vostreminnoadsplus\",\"finished\":\"yes\"}]"}) {
        SCOPED_TRACE(text);
        {
            std::ofstream out(Receipts(), std::ios::trunc);
            out << text;
        }
        TestGame game({.saveDir = Dir()});
        ASSERT_TRUE(game.WaitForMain());
        EXPECT_TRUE(game.Logs().HasSubstring(LogLevel::Warning, Receipts().string()));
        EXPECT_TRUE(Store().Receipts().empty());
        EXPECT_FALSE(AdManager::IsRemoveAD()) << "a damaged list gave the removal of ads away";
        // The store still sells, and writes a sound list again.
        ASSERT_TRUE(Buy(game, kPack, StoreOutcome::Complete));
        EXPECT_EQ(Store().Receipts().size(), 1u);
        std::filesystem::remove(Receipts());
    }
}
