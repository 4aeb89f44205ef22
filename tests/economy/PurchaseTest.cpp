// Buying floors and worlds: the purchase checks the balance itself, and the price is announced before
// what it bought arrives.
#include <functional>
#include <span>

#include "EconomyTestSupport.h"
#include "economy/FloorInfo.h"
#include "economy/WorldInfo.h"
#include "frame/BroadcastCallBack.h"
#include "frame/LocalSave.h"

using namespace economy_test;

namespace {

// Notes what `progress` reads at the moment GoldChange is delivered.
struct GoldWatch {
    std::function<int()> progress;
    std::vector<int> seen;
    // Runs while the message is being delivered, so the value noted is the state at that moment
    // and not the one after the purchase has returned.
    void On(std::span<const MsgArg>) { seen.push_back(progress()); }
};

class PurchaseTest : public EconomyTest {
protected:
    // A new game on an empty store with floors 1 and 3 open at level 1.
    static void LaunchFresh() {
        // Called once for each case, so the managers and the store are both replaced; otherwise a
        // floor or world bought in one case would still be owned in the next. The levels are saved
        // before Launch because the launch reads them.
        ResetManagers();
        PrefStore::Install(PrefStore::CreateInMemory());
        LocalSave::SetInt("World_1000Floor_1Level", 1);
        LocalSave::SetInt("World_1000Floor_3Level", 1);
        Launch();
    }
};

TEST_F(PurchaseTest, OneShortSpendsNothingAndTheExactPriceBuysWithTheBalanceAnnouncedFirst) {
    struct Case {
        const char* what;
        std::function<BuyResult()> buy;
        double price;
        std::function<int()> progress; // a level, or 1 for an owned world
    };
    // Floor 3 at level 1 with rate 3 costs 10^3 x 4 x 3 x 3 x 1 = 36000 to upgrade. Floor 2 is at
    // level 0, where BuyUpgrade charges the unlock price of 8000 instead of an upgrade price.
    const Case cases[] = {
        {"unlock of floor 2", [] { return Floor(2).BuyUnlock(); }, 8000.0, [] { return Floor(2).Level(); }},
        {"next level of floor 2, still closed: its unlock", [] { return Floor(2).BuyUpgrade(); }, 8000.0,
         [] { return Floor(2).Level(); }},
        {"level 2 of floor 3", [] { return Floor(3).BuyUpgrade(); }, 36000.0,
         [] { return Floor(3).Level(); }},
        {"world 1001", [] { return World().GetWorldInfoFromID(1001)->Buy(); }, 2000000.0,
         [] { return World().GetWorldInfoFromID(1001)->IsUnlock() ? 1 : 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LaunchFresh();
        // 0 for floor 2 and for the world, 1 for floor 3, which is already open.
        const int before = c.progress();
        GoldWatch watch{c.progress, {}};
        Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Bind<&GoldWatch::On>(&watch));

        Currency().SetGold(c.price - 1.0);
        // Cleared after SetGold, so that only what the purchase itself sends is counted.
        watch.seen.clear();
        EXPECT_EQ(c.buy(), BuyResult::TooPoor);
        EXPECT_EQ(Currency().Gold(), c.price - 1.0);
        EXPECT_EQ(c.progress(), before);
        EXPECT_TRUE(watch.seen.empty()) << "nothing spent, nothing announced";

        Currency().SetGold(c.price);
        watch.seen.clear();
        EXPECT_EQ(c.buy(), BuyResult::Done);
        EXPECT_EQ(Currency().Gold(), 0.0);
        // The spent balance must also have reached the store, where gold is kept as text.
        EXPECT_EQ(LocalSave::GetString("Gold", ""), "0");
        EXPECT_EQ(c.progress(), before + 1);
        // One announcement of the new balance, while the old level (or the lock) still stood.
        EXPECT_EQ(watch.seen, std::vector<int>{before});
        // The binding holds the address of a watch that lives for one pass of the loop, so it has
        // to be removed before the pass ends.
        Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Bind<&GoldWatch::On>(&watch));
    }
}

TEST_F(PurchaseTest, WhatIsOwnedOrAtTheTopIsMaxedAndCostsNothing) {
    LaunchFresh();
    Floor(3).SetLevel(WorldInfo::FLOOR_MAX_LEVEL);
    Currency().SetGold(1e12);
    // Created after the level and the gold are set, so the preparation leaves no entries and the
    // empty list below speaks for the three refused purchases alone.
    MsgRecorder messages({SendType::GoldChange, SendType::FreshPerIncome, SendType::OnFloorUnlock});
    EXPECT_EQ(Floor(1).BuyUnlock(), BuyResult::Maxed) << "already open";
    EXPECT_EQ(Floor(3).BuyUpgrade(), BuyResult::Maxed) << "at the top level";
    EXPECT_EQ(World().GetWorldInfoFromID(1000)->Buy(), BuyResult::Maxed) << "the first world is always owned";
    EXPECT_EQ(Currency().Gold(), 1e12);
    EXPECT_EQ(Floor(1).Level(), 1);
    EXPECT_EQ(Floor(3).Level(), WorldInfo::FLOOR_MAX_LEVEL);
    EXPECT_TRUE(messages.entries.empty());

    World().GetWorldInfoFromID(1001)->Buy();
    EXPECT_EQ(World().GetWorldInfoFromID(1001)->Buy(), BuyResult::Maxed) << "bought once, never twice";
    // The price was taken once: two successful purchases would have left 1e12 - 4000000.
    EXPECT_EQ(Currency().Gold(), 1e12 - 2000000.0);
}

} // namespace
