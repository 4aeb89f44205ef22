// Cash and diamonds: loading, rounding, saving and the change messages.
#include "economy/CurrencyMgr.h"

#include "EconomyTestSupport.h"
#include "frame/LocalSave.h"

using namespace economy_test;

namespace {
class CurrencyMgrTest : public EconomyTest {};

TEST_F(CurrencyMgrTest, FirstLaunchStartsAtZeroAndWritesNothing) {
    Currency().Init();
    EXPECT_EQ(Currency().Gold(), 0.0);
    EXPECT_EQ(Currency().Diamond(), 0.0);
    EXPECT_FALSE(LocalSave::HasKey("Gold"));
    EXPECT_FALSE(LocalSave::HasKey("Diamond"));
}

TEST_F(CurrencyMgrTest, DiamondsRoundTiesToEvenAndSaveWholeText) {
    struct Case {
        double start;
        double add;
        double expected;
        const char* saved;
    };
    const Case cases[] = {
        {2, 0.5, 2, "2"}, {2, 1.5, 4, "4"}, {0, -2.5, -2, "-2"}, {0, 2.4, 2, "2"}, {0, -0.4, 0, "0"}};
    Currency().Init();
    for (const Case& c : cases) {
        Currency().SetDiamond(c.start);
        MsgRecorder messages({SendType::DiamondChange});
        Currency().AddDiamond(c.add);
        EXPECT_EQ(Currency().Diamond(), c.expected) << c.start << " + " << c.add;
        EXPECT_EQ(LocalSave::GetString("Diamond"), c.saved) << c.start << " + " << c.add;
        ASSERT_EQ(messages.Count(SendType::DiamondChange), 1u);
        EXPECT_TRUE(messages.entries[0].args.empty());
    }
}

TEST_F(CurrencyMgrTest, EveryGoldWriteSavesAndAnnouncesTheNewBalance) {
    Currency().Init();
    Currency().SetGold(12.5);
    MsgRecorder messages({SendType::GoldChange});
    // Listeners read the property inside the handler: it must already hold the new balance.
    double seenInHandler = -1;
    struct Reader {
        double* seen;
        void On() { *seen = CurrencyMgr::Instance().Gold(); }
    } reader{&seenInHandler};
    Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Bind<&Reader::On>(&reader));

    Currency().SetGold(12.5); // the same value still saves and announces
    Currency().AddCash(-20.25);
    Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Bind<&Reader::On>(&reader));

    ASSERT_EQ(messages.Count(SendType::GoldChange), 2u);
    EXPECT_EQ(messages.entries[0].args.at(0).AsDouble(), 12.5);
    EXPECT_EQ(messages.entries[1].args.at(0).AsDouble(), -7.75);
    EXPECT_EQ(seenInHandler, -7.75);
    EXPECT_EQ(LocalSave::GetString("Gold"), "-7.75");
}

// Cash with more digits than the save keeps (a sum of theatre payments): the balance in play is the
// one a restart reads back, so it never changes across a restart.
TEST_F(CurrencyMgrTest, CashInPlayIsTheCashTheSaveHolds) {
    Currency().Init();
    Currency().SetGold(450.00000001490116);
    const double inPlay = Currency().Gold();
    EXPECT_NEAR(inPlay, 450.00000001490116, 1e-9);
    ResetManagers();
    Currency().Init();
    EXPECT_EQ(Currency().Gold(), inPlay);
}

TEST_F(CurrencyMgrTest, LargeCashIsSavedInExponentFormAndReadBackEqual) {
    Currency().Init();
    Currency().SetGold(1.5e20);
    EXPECT_EQ(LocalSave::GetString("Gold"), "1.5E+20");
    ResetManagers();
    Currency().Init();
    EXPECT_EQ(Currency().Gold(), 1.5e20);
}

TEST_F(CurrencyMgrTest, UnreadableDiamondsGiveZeroAndOneErrorWithCashKept) {
    LocalSave::SetString("Gold", "250");
    LocalSave::SetString("Diamond", "abc");
    LogCapture log;
    Currency().Init();
    EXPECT_EQ(Currency().Diamond(), 0.0);
    EXPECT_EQ(Currency().Gold(), 250.0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "abc Error:"));
}

TEST_F(CurrencyMgrTest, UnreadableGoldGivesZeroAndOneClearErrorWithDiamondsKept) {
    LocalSave::SetString("Gold", "12x");
    LocalSave::SetString("Diamond", "7");
    LogCapture log;
    Currency().Init();
    EXPECT_EQ(Currency().Gold(), 0.0);
    EXPECT_EQ(Currency().Diamond(), 7.0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(
        log.Has(LogLevel::Error, "CurrencyMgr: saved Gold \"12x\" is not a number; cash starts at 0"));
    // Nothing is rewritten until the balance changes: the damaged text stays for inspection.
    EXPECT_EQ(LocalSave::GetString("Gold"), "12x");
}
} // namespace
