// Tests of the spin wheel's allowance and draw: the weights, the daily refill on the local calendar and
// the clock put back or forward, what a damaged save reads as, and each slice's pay.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "data/D2TableMgr.h"
#include "data/RefSpin.h"
#include "economy/EconomyTestSupport.h"
#include "features/SpinMgr.h"
#include "frame/LocalSave.h"
#include "platform/prefs/PrefStore.h"

namespace {

using economy_test::EconomyTest;
using economy_test::g_nowSeconds;

constexpr std::int64_t kDay = 86'400;

// Each test swaps in its own wheel table, builds a manager from it with Start and moves the faked
// wall clock g_nowSeconds. Start resets the singleton but leaves the prefs alone, so calling it
// again plays the part of quitting and reopening the game on one save.
class SpinMgrTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        // Weights 1, 1 and 2 add up to 4, small enough to check each possible draw by hand.
        SetTable("1\tCoin\t60\t1\n2\tDiamond\t5\t1\n3\tItem\t0\t2\n");
    }

    // Replaces the whole table. A wheel already built is not rebuilt by this, so call it before
    // Start.
    static void SetTable(const std::string& rows) {
        LogCapture quiet;
        RefSpin::cacheMap.Clear();
        D2TableMgr::LoadByTable(RefSpin::cacheMap,
                                D2TableMgr::LoadTableByText(
                                    "spin", "note\nIndex\tRewardType\tValue\tProbability\n" + rows, 2, 3));
    }

    // A fresh process on the same save, then a second of play (the first check of the day).
    static SpinMgr& Start() {
        SpinMgr::ResetInstance();
        SpinMgr::Instance().Init();
        // One whole second in a single step is enough to reach the first date check; a shorter
        // step would leave the saved count standing.
        SpinMgr::Instance().Update(1.0f);
        return SpinMgr::Instance();
    }

    // Ends only because OnStartSpin uses up the allowance that CanSpinCheck reads. Afterwards the
    // saved count is 0.
    static void SpendAll(SpinMgr& mgr) {
        while (mgr.CanSpinCheck())
            mgr.OnStartSpin();
    }

    void TearDown() override {
        SpinMgr::ResetInstance();
        RefSpin::cacheMap.Clear();
        EconomyTest::TearDown();
    }
};

TEST_F(SpinMgrTest, TheDrawWalksTheWeightsInTableOrder) {
    SpinMgr& mgr = Start();
    ASSERT_EQ(mgr.totalProbability, 4);
    // The running sums of the weights are 1, 2 and 4, and a draw takes the first slice whose sum
    // reaches r. So r = 3 and r = 4 both land on slice 3, and r starts at 1, not 0.
    const std::map<int, int> expected{{1, 1}, {2, 2}, {3, 3}, {4, 3}};
    for (const auto& [r, index] : expected)
        EXPECT_EQ(mgr.GetSpinIndex(r), index) << "r = " << r;

    SetTable("");
    EXPECT_EQ(Start().GetSpinIndex(), 0) << "an empty wheel draws no slice";
}

TEST_F(SpinMgrTest, ASeededDrawOverManySpinsFollowsTheShippedWeights) {
    // The weights add up to 100, so each one reads as a percentage.
    SetTable("1\tCoin\t60\t25\n2\tDiamond\t5\t15\n3\tCoin\t180\t20\n4\tDiamond\t10\t10\n"
             "5\tCoin\t300\t12\n6\tDiamond\t20\t6\n7\tCoin\t600\t8\n8\tDiamond\t50\t4\n");
    SpinMgr& mgr = Start();
    // A fixed seed makes every run draw the same sequence, so the tolerance below cannot fail now
    // and then by chance.
    mgr.SetSeed(20261225);
    constexpr int kDraws = 40'000;
    std::map<int, int> hits;
    for (int i = 0; i < kDraws; ++i)
        ++hits[mgr.GetSpinIndex()];
    // Only drawn indexes get a key, so a slice never drawn would leave fewer than eight. The
    // rarest, weight 4, is expected about 1600 times.
    ASSERT_EQ(hits.size(), 8u) << "every slice comes up";
    for (const SpinInfo& info : mgr.infoList) {
        // Slice 1 should get 25 / 100 = 0.25, about 10000 hits. It has the widest spread:
        // sqrt(0.25 * 0.75 / 40000) is about 0.0022, four times that about 0.0087.
        const double want = static_cast<double>(info.refSpin->Probability) / mgr.totalProbability;
        const double got = static_cast<double>(hits[info.refSpin->Index]) / kDraws;
        // Four standard deviations of a binomial share over 40 000 draws is under 0.9 points.
        EXPECT_NEAR(got, want, 0.009) << "slice " << info.refSpin->Index;
    }
}

TEST_F(SpinMgrTest, SpinsRefillOnANewLocalDateAndNeverOnAClockPutBack) {
    SpinMgr& first = Start();
    EXPECT_EQ(first.AdSpinNum(), SpinMgr::MaxSpinNum) << "a new save starts with the day's ten";
    SpendAll(first);
    // The default of -1 tells a saved zero from a key that was never written.
    EXPECT_EQ(LocalSave::GetInt(SpinMgr::AD_SPIN_NUM_KEY, -1), 0);

    // The same day after a restart keeps what is left.
    EXPECT_EQ(Start().AdSpinNum(), 0);

    // The clock put back a day, and forward again to today: no second allowance today.
    g_nowSeconds -= kDay;
    // This start runs under yesterday's date. If it made yesterday the date to compare with, the
    // return to today would pass for a new day and refill.
    SpinMgr& back = Start();
    EXPECT_EQ(back.AdSpinNum(), 0);
    g_nowSeconds += kDay;
    back.Update(1.0f);
    EXPECT_EQ(back.AdSpinNum(), 0) << "back to today after a clock put back";

    // The next day refills while playing, at once.
    g_nowSeconds += kDay;
    // A single short frame is enough here, because this instance has already made its first check.
    back.Update(0.016f);
    EXPECT_EQ(back.AdSpinNum(), SpinMgr::MaxSpinNum);
    EXPECT_EQ(LocalSave::GetString(SpinMgr::LAST_DATE_TIME_KEY), SpinMgr::DateText(SpinMgr::TodayLocal()));
}

TEST_F(SpinMgrTest, AClockSetForwardAndBackRefillsOnTheNextRealDay) {
    const std::int64_t realToday = g_nowSeconds;
    SpinMgr& mgr = Start();
    SpendAll(mgr);
    g_nowSeconds += 30 * kDay;
    mgr.Update(1.0f);
    EXPECT_EQ(mgr.AdSpinNum(), SpinMgr::MaxSpinNum) << "a date ahead counts as a new day";
    SpendAll(mgr);

    // The allowance was last refilled under a date 30 days ahead. The next real day is still 29
    // days short of it, so refilling only on dates later than that one would keep the wheel empty
    // for weeks.
    g_nowSeconds = realToday;
    EXPECT_EQ(Start().AdSpinNum(), 0) << "back to the real date: nothing more today";
    g_nowSeconds = realToday + kDay;
    EXPECT_EQ(Start().AdSpinNum(), SpinMgr::MaxSpinNum) << "the next real day refills";
}

TEST_F(SpinMgrTest, TheFirstSecondOfPlayChecksTheDate) {
    SpendAll(Start());
    g_nowSeconds += kDay;
    // Done by hand instead of through Start, whose full second would already include the check.
    // Two half seconds show the count on either side of it.
    SpinMgr::ResetInstance();
    SpinMgr& mgr = SpinMgr::Instance();
    mgr.Init();
    mgr.Update(0.5f);
    EXPECT_EQ(mgr.AdSpinNum(), 0) << "the saved count stands until the first check";
    mgr.Update(0.5f);
    EXPECT_EQ(mgr.AdSpinNum(), SpinMgr::MaxSpinNum);
}

TEST_F(SpinMgrTest, ADamagedSaveReadsAsTheDefaultAndNamesTheKey) {
    struct Case {
        const char* name;
        void (*plant)();
        const char* key;
    };
    const Case cases[] = {
        {"count -5", [] { LocalSave::SetInt(SpinMgr::AD_SPIN_NUM_KEY, -5); }, SpinMgr::AD_SPIN_NUM_KEY},
        {"count 1e9", [] { LocalSave::SetInt(SpinMgr::AD_SPIN_NUM_KEY, 1'000'000'000); },
         SpinMgr::AD_SPIN_NUM_KEY},
        {"count abc", [] { LocalSave::SetString(SpinMgr::AD_SPIN_NUM_KEY, "abc"); },
         SpinMgr::AD_SPIN_NUM_KEY},
        {"count 1e9 as a number", [] { PrefStore::Current().SetFloat(SpinMgr::AD_SPIN_NUM_KEY, 1e9f); },
         SpinMgr::AD_SPIN_NUM_KEY},
        {"date abc", [] { LocalSave::SetString(SpinMgr::LAST_DATE_TIME_KEY, "abc"); },
         SpinMgr::LAST_DATE_TIME_KEY},
        {"date 2026-02-30", [] { LocalSave::SetString(SpinMgr::LAST_DATE_TIME_KEY, "2026-02-30"); },
         SpinMgr::LAST_DATE_TIME_KEY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrefStore::Current().DeleteAll();
        // Three differs from both an empty and a full allowance, so the result shows whether the
        // count was kept or replaced by the default. The count cases overwrite it.
        LocalSave::SetInt(SpinMgr::AD_SPIN_NUM_KEY, 3);
        c.plant();
        // Capturing begins after the damage is planted, so only warnings from the start itself are
        // counted.
        LogCapture logs;
        SpinMgr& mgr = Start();
        const int warned = logs.Count(LogLevel::Warning);
        EXPECT_EQ(warned, 1);
        bool named = false;
        for (const LogEntry& e : logs.Entries())
            named = named || (e.level == LogLevel::Warning && e.text.find(c.key) != std::string::npos);
        EXPECT_TRUE(named) << "the warning names " << c.key;
        if (std::string(c.key) == SpinMgr::AD_SPIN_NUM_KEY) {
            EXPECT_EQ(mgr.AdSpinNum(), SpinMgr::MaxSpinNum);
        } else {
            // A date that cannot be read counts as today: the saved count stays, no refill.
            EXPECT_EQ(mgr.AdSpinNum(), 3);
        }
        // Read once: the next start is quiet.
        LogCapture again;
        Start();
        EXPECT_EQ(again.Count(LogLevel::Warning), 0);
    }
}

TEST_F(SpinMgrTest, EachSliceKindPaysItsOwnCurrency) {
    // The floor's level must be in the save before Launch, or there might be no income for the
    // Coin slice to multiply.
    LocalSave::SetInt("World_1000Floor_1Level", 5);
    Launch();
    SpinMgr& mgr = Start();
    const double income = World().GetALLFactorysPerSecondIncome();
    ASSERT_GT(income, 0.0);
    const double cash = Currency().Gold();
    const double diamonds = Currency().Diamond();
    // A Coin slice's Value is seconds of income: 60 here pays income * 60. A Diamond slice's Value
    // is the plain amount, 5.
    mgr.GetSpinInfo(1)->GetReward();
    EXPECT_NEAR(Currency().Gold(), cash + income * 60, 1e-9 * (cash + income * 60));
    mgr.GetSpinInfo(2)->GetReward();
    EXPECT_DOUBLE_EQ(Currency().Diamond(), diamonds + 5);
    mgr.GetSpinInfo(3)->GetReward();
    EXPECT_NEAR(Currency().Gold(), cash + income * 60, 1e-9 * (cash + income * 60))
        << "an Item slice pays nothing";
    EXPECT_DOUBLE_EQ(Currency().Diamond(), diamonds + 5);
    // An index that is not on the wheel gives null, so callers must check before using the result.
    EXPECT_EQ(mgr.GetSpinInfo(9), nullptr);
}

} // namespace
