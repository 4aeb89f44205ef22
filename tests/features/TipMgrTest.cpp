// Tests of the gift tips' clocks: when a fan's gift and the box-office report come, the odds of the
// later gifts, and the column that stops both clocks while it is full.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/RefTipGift.h"
#include "features/TipGift.h"
#include "features/TipGiftInfo.h"
#include "support/MsgRecorder.h"

namespace {

class TipGiftTest : public ::testing::Test {
protected:
    void SetUp() override {
        RefTipGift cash;
        cash.Index = 1;
        cash.TipGiftType = TipGiftType::Cash;
        cash.Desc = "A fan sent the studio a gift!";
        RefTipGift gold;
        gold.Index = 2;
        gold.TipGiftType = TipGiftType::GoldProduct;
        gold.Desc = "The box office report is in!";
        RefTipGift::cacheMap.Set(1, cash);
        RefTipGift::cacheMap.Set(2, gold);
        gifts.SetSeed(7);
        gifts.Init();
    }
    void TearDown() override { RefTipGift::cacheMap.Clear(); }

    // Half-second frames (exact in floats); the kinds of gift shown on the way, and when.
    std::vector<std::pair<double, TipGiftType>> Play(double seconds) {
        std::vector<std::pair<double, TipGiftType>> shown;
        MsgRecorder tips({SendType::ShowTip});
        for (int frame = 0; frame < static_cast<int>(seconds * 2.0); ++frame) {
            gifts.m_Update(0.5f);
            for (const auto& e : tips.entries) {
                auto* gift = dynamic_cast<TipGiftInfo*>(e.args.at(0).As<TipInfo*>());
                shown.emplace_back(m_clock + 0.5 * (frame + 1),
                                   gift != nullptr ? gift->GiftType() : TipGiftType::None);
            }
            tips.Clear();
        }
        m_clock += seconds;
        return shown;
    }

    TipGift gifts;
    double m_clock = 0.0;
};

using Shown = std::vector<std::pair<double, TipGiftType>>;

TEST_F(TipGiftTest, TheFirstGiftComesAt130sTheReportAt180sAndAFullColumnStopsBothClocks) {
    EXPECT_EQ(Play(129.5), Shown{});
    EXPECT_EQ(Play(0.5), (Shown{{130.0, TipGiftType::Cash}}));
    EXPECT_EQ(gifts.curShowCount, 1);
    EXPECT_FALSE(gifts.GetGiftTip(TipGiftType::Cash)->canUse);
    EXPECT_EQ(Play(50.0), (Shown{{180.0, TipGiftType::GoldProduct}}));
    ASSERT_EQ(gifts.curShowCount, 2);
    // Two on screen: ten minutes bring nothing, and the clocks stand at zero.
    EXPECT_EQ(Play(600.0), Shown{});
    EXPECT_EQ(gifts.curTime, 0.0f);
    EXPECT_EQ(gifts.curGoldTime, 0.0f);

    // The windows hand their tips back: the places are free and both clocks start over from zero.
    gifts.Recycle(gifts.GetGiftTip(TipGiftType::GoldProduct));
    EXPECT_EQ(gifts.curShowCount, 1);
    EXPECT_TRUE(gifts.GetGiftTip(TipGiftType::GoldProduct)->canUse);
    gifts.Recycle(gifts.GetGiftTip(TipGiftType::Cash));
    const double freed = m_clock;
    const Shown next = Play(180.0);
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next.back(), (std::pair{freed + 180.0, TipGiftType::GoldProduct}));
    if (next.size() > 1) {
        EXPECT_EQ(next.front(), (std::pair{freed + 120.0, TipGiftType::Cash}))
            << "later gifts come 120 s apart";
    }
}

TEST_F(TipGiftTest, AfterTheFirstGiftTheLaterOnesComeAtEvenOdds) {
    gifts.RandomTip();
    ASSERT_FALSE(gifts.firstGift);
    gifts.Recycle(gifts.GetGiftTip(TipGiftType::Cash));
    int shown = 0;
    constexpr int kTries = 4000;
    for (int i = 0; i < kTries; ++i) {
        const int before = gifts.curShowCount;
        gifts.RandomTip();
        if (gifts.curShowCount > before) {
            ++shown;
            gifts.Recycle(gifts.GetGiftTip(TipGiftType::Cash));
        }
    }
    EXPECT_NEAR(static_cast<double>(shown) / kTries, 0.5, 0.03);
    EXPECT_EQ(gifts.curShowCount, 0);
}

TEST_F(TipGiftTest, ATableWithoutARowOfAKindNeverShowsThatKind) {
    RefTipGift::cacheMap.Clear();
    RefTipGift gold;
    gold.Index = 2;
    gold.TipGiftType = TipGiftType::GoldProduct;
    RefTipGift::cacheMap.Set(2, gold);
    gifts.Init();
    const Shown shown = Play(400.0);
    EXPECT_EQ(shown, (Shown{{180.0, TipGiftType::GoldProduct}, {360.0, TipGiftType::GoldProduct}}));
    EXPECT_TRUE(gifts.firstGift) << "no gift was shown, so the first one is still to come";
}

} // namespace
