// The balance bot on the shipped tables takes each offer at the rate the game makes it: the day's chests
// at their minute marks, ten spins a day, a bubble a minute of income time, the director's visits, the
// tips.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "data/RefDataMgr.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "tools/balance/BalanceBot.h"

namespace {

class BalanceOffers : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = Resources::Root();
        Resources::SetRoot(REELSTACK_ASSET_DIR);
        RefDataMgr::ClearAll();
        ASSERT_TRUE(BalanceBot::LoadTables());
    }
    void TearDown() override {
        RefDataMgr::ClearAll();
        Resources::SetRoot(m_root);
    }

    // An hour of play over two calendar days of 36 minutes each.
    static BalanceResult PlayAnHour(const char* profile) {
        BalanceOptions options;
        options.profile = profile;
        options.hours = 1.0;
        options.hoursPerDay = 0.6;
        options.fps = 20.0f;
        return BalanceBot::Run(options);
    }

private:
    std::filesystem::path m_root;
};

TEST_F(BalanceOffers, EveryOfferIsTakenAtTheGamesRateAndTheNewDayBringsChestsAndSpinsAgain) {
    LogCapture quiet;
    const BalanceResult every = PlayAnHour("every");
    const BalanceOfferCounts& o = every.offers;
    EXPECT_EQ(every.days, 2);
    // Play minutes 5, 10, 20 and 30 on the first day (the guide's seconds not counted), 5, 10 and 20 on
    // the second; the 45- and 60-minute chests are never reached.
    EXPECT_EQ(o.chests, 7);
    EXPECT_EQ(o.spins, 20);
    // A bubble every 60 s of income time plus its 2 s flight; automatic collection only when it is off.
    const int bubbles = o.cashBubbles + o.autoCollects;
    EXPECT_GE(bubbles, 56);
    EXPECT_LE(bubbles, 59);
    EXPECT_GT(o.autoCollects, 0);
    EXPECT_LE(o.autoCollects, 7) << "600 s each, taken again only once it has run out";
    // The director every 120 s while the double income (300 s) is off, and at each world change.
    EXPECT_EQ(o.doubleIncomes, o.directorVisits);
    EXPECT_GE(o.directorVisits, 8);
    EXPECT_LE(o.directorVisits, 12);
    const double doubled = o.doubleIncomeSeconds / every.simulatedSeconds;
    EXPECT_GT(doubled, 0.6);
    EXPECT_LT(doubled, 0.8);
    EXPECT_GT(o.chestDiamonds, 0.0);
    EXPECT_GT(o.spinDiamonds, 0.0);
    // The tips: the box-office report every 180 s, the cash gift at 130 s and then every 120 s at even odds.
    EXPECT_EQ(o.boxOffices, 19);
    EXPECT_GE(o.cashGifts, 3);
    EXPECT_LE(o.cashGifts, 30);

    // Without adverts: the chests' and the tips' free rewards alone, each paid once.
    const BalanceResult noads = PlayAnHour("noads");
    EXPECT_EQ(noads.adsWatched, 0);
    EXPECT_EQ(noads.offers.chests, 7);
    EXPECT_EQ(noads.offers.boxOffices, 19);
    EXPECT_EQ(noads.offers.spins + noads.offers.cashBubbles + noads.offers.doubleIncomes, 0);
    EXPECT_EQ(noads.offers.chestDiamonds, o.chestDiamonds / 2.0) << "the advert doubles the chests";
}

} // namespace
