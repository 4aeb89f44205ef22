// A world's coin, its floors' states at start, buying it, and the progress questions asked of it.
#include "economy/WorldInfo.h"

#include "EconomyTestSupport.h"
#include "frame/LocalSave.h"

using namespace economy_test;

namespace {
// The tests share one layout: floors 1 to 3 belong to world 1000, 4 to 6 to world 1001, and floor
// 7 is the first of world 1002.
class WorldInfoTest : public EconomyTest {};

TEST_F(WorldInfoTest, CoinRoundsTiesToEvenAndOnlyTheCurrentWorldAnnouncesIt) {
    Launch();
    WorldInfo& current = *World().GetWorldInfoFromID(1000);
    WorldInfo& other = *World().GetWorldInfoFromID(1001);
    struct Case {
        double start, add, expected;
    };
    // Rounding halves up would turn both 2.5 sums into 3, and cutting off the fraction would turn
    // 1.5 into 1 and 3.5 into 3, so the four cases together leave only ties to even.
    const Case cases[] = {{0, 2.5, 2}, {2, 0.5, 2}, {0, 1.5, 2}, {0, 3.5, 4}};
    for (const Case& c : cases) {
        current.SetCoin(c.start);
        current.AddCoin(c.add);
        EXPECT_EQ(current.Coin(), c.expected) << c.start << " + " << c.add;
    }
    // Starts after the loop, whose changes to the current world's coin would otherwise be counted
    // too.
    MsgRecorder messages({SendType::WorldCoinChange});
    current.AddCoin(10);
    other.AddCoin(7);
    ASSERT_EQ(messages.Count(SendType::WorldCoinChange), 1u);
    EXPECT_EQ(messages.entries[0].args.at(0).AsInt(), 1000);
    // The other world's coin is stored even though no message was sent for it.
    EXPECT_EQ(LocalSave::GetString("World_1001_WORLD_COIN"), "7");
    // The last case left 4, and 4 + 10 = 14.
    EXPECT_EQ(LocalSave::GetString("World_1000_WORLD_COIN"), "14");
}

TEST_F(WorldInfoTest, CoinLeftInAnyWorldIsPaidOutAtTheNextLaunch) {
    LocalSave::SetString("World_1001_WORLD_COIN", "5000");
    LocalSave::SetString("World_1000_WORLD_COIN", "250");
    LocalSave::SetString("Gold", "1");
    Launch();
    // 1 saved + 5000 + 250 = 5251, so the coin of a world the player is not in is paid as well.
    EXPECT_EQ(Currency().Gold(), 5251.0);
    EXPECT_EQ(World().GetWorldInfoFromID(1001)->Coin(), 0.0);
    // The stored coin must be emptied along with the one in memory, or the following launch would
    // pay it again.
    EXPECT_EQ(LocalSave::GetString("World_1001_WORLD_COIN"), "0");
}

TEST_F(WorldInfoTest, UnreadableSavedCoinCountsAsZeroWithAnError) {
    // The text begins like a number. Reading only that part would pay out 100000, so the whole
    // text has to be valid.
    LocalSave::SetString("World_1002_WORLD_COIN", "1e5x");
    // Capturing must begin before Launch, because the saved coin is read during it.
    LogCapture log;
    Launch();
    EXPECT_EQ(Currency().Gold(), 0.0);
    EXPECT_EQ(World().GetWorldInfoFromID(1002)->Coin(), 0.0);
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "WorldInfo: saved coin \"1e5x\" of world 1002 is not a number; it counts as 0"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(WorldInfoTest, FreshInstallOpensOnlyTheFirstFloorOfEachWorld) {
    Launch();
    EXPECT_TRUE(World().GetWorldInfoFromID(1000)->IsUnlock());
    EXPECT_FALSE(World().GetWorldInfoFromID(1001)->IsUnlock());
    EXPECT_FALSE(World().GetWorldInfoFromID(1002)->IsUnlock());
    // Floors 1, 4 and 7 come first in their worlds and can be unlocked even where the world itself
    // is still closed; the floors after them wait for their predecessor.
    const std::pair<int, FloorState> states[] = {{1, FloorState::CanUnlock}, {2, FloorState::Lock},
                                                 {3, FloorState::Lock},      {4, FloorState::CanUnlock},
                                                 {5, FloorState::Lock},      {7, FloorState::CanUnlock}};
    for (const auto& [floor, state] : states) {
        EXPECT_EQ(Floor(floor).state, state) << "floor " << floor;
        EXPECT_EQ(Floor(floor).Level(), 0) << "floor " << floor;
    }
    EXPECT_EQ(World().GetWorldInfoFromID(1000)->FloorsPerSecondIncome(), 0.0);
}

TEST_F(WorldInfoTest, TheFirstFloorOfTheWorldThePlayerIsInOpensByItselfAtLaunch) {
    LocalSave::SetInt("CurrentWorldID", 1001);
    LocalSave::SetBool("World_1001_IsUnlock", true);
    // The floor opens during Launch, so the recorder has to be listening before it.
    MsgRecorder messages({SendType::OnFloorUnlock});
    Launch();
    EXPECT_EQ(Floor(4).Level(), 1);
    EXPECT_EQ(Floor(4).state, FloorState::Unlock);
    EXPECT_EQ(Floor(5).state, FloorState::CanUnlock);
    EXPECT_EQ(Floor(7).Level(), 0); // another later world waits to be bought
    EXPECT_EQ(messages.Count(SendType::OnFloorUnlock), 1u);
}

TEST_F(WorldInfoTest, BuyingAWorldOpensItsFirstFloorWithoutTheUnlockCeremony) {
    struct Counter : IGameStatsClient {
        std::vector<std::string> names;
        bool SendCustomEvent(std::string_view name) override {
            names.emplace_back(name);
            return true;
        }
    } stats;
    // Set before the launch and the unlock, so an event sent by either would appear in the names
    // checked below.
    SDKBundle::SetGameStatsClient(&stats);
    Launch();
    WorldInfo& world = *World().GetWorldInfoFromID(1001);
    MsgRecorder messages({SendType::FreshPerIncome, SendType::FreshFloorState, SendType::OnFloorUnlock});
    // WorldUnlock neither asks for nor takes gold: the balance is 0 here and the world still
    // opens. The price is handled by Buy.
    world.WorldUnlock();
    EXPECT_TRUE(world.IsUnlock());
    EXPECT_TRUE(LocalSave::GetBool("World_1001_IsUnlock", false));
    EXPECT_EQ(Floor(4).Level(), 1);
    EXPECT_EQ(Floor(4).state, FloorState::Unlock);
    EXPECT_EQ(Floor(5).state, FloorState::CanUnlock);
    EXPECT_EQ(messages.Count(SendType::FreshFloorState), 1u);
    EXPECT_EQ(messages.Count(SendType::FreshPerIncome), 1u);
    // This is where it differs from a floor opened at launch or by OnUnlockFinish, both of which
    // send OnFloorUnlock. The statistics event is still sent, with floor 4 named by its number
    // inside the world, 1.
    EXPECT_EQ(messages.Count(SendType::OnFloorUnlock), 0u);
    EXPECT_EQ(stats.names, std::vector<std::string>{"production:1001:1"});
    EXPECT_NEAR(world.FloorsPerSecondIncome(), Floor(4).GetPerSecondIncome(), 1e-6);
    EXPECT_GT(world.FloorsPerSecondIncome(), 0.0);

    // Bought again with the first floor already open: only the flag, and nothing sent.
    world.SetIsUnlock(false);
    // Drops the messages of the first unlock, so the empty list below covers the second call only.
    messages.Clear();
    world.WorldUnlock();
    EXPECT_TRUE(world.IsUnlock());
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(WorldInfoTest, ProgressQuestions) {
    // Floor 6 is open while floors 4 and 5 are not, so the answers for world 1001 cannot rest on
    // just any open floor.
    LocalSave::SetInt("World_1001Floor_6Level", 3);
    LocalSave::SetInt("World_1000Floor_3Level", 1);
    Launch();
    const WorldInfo& first = *World().GetWorldInfoFromID(1000);
    const WorldInfo& second = *World().GetWorldInfoFromID(1001);
    // Only the first "Background" floor counts, however many there are.
    EXPECT_FALSE(second.BackGroundUnlockCheck());
    EXPECT_FALSE(first.BackGroundUnlockCheck());
    EXPECT_TRUE(first.WindUnlockCheck());
    EXPECT_FALSE(second.WindUnlockCheck());
    // Counts open floors, not the highest one reached: floor 3 is open but floors 1 and 2 are
    // closed, which gives 1.
    EXPECT_EQ(first.GetUnlockFloorNum(), 1);
    EXPECT_TRUE(first.UnlockCheck(3));
    EXPECT_FALSE(first.UnlockCheck(2));
    // An id that the world does not have gives false, the same answer as a closed floor.
    EXPECT_FALSE(first.UnlockCheck(99));
    EXPECT_FALSE(first.IsUnlockFinish());
    EXPECT_FALSE(first.FloorUnlockFinish());
    EXPECT_EQ(first.GetFloorID(), 0);
    // For a world this is the number of floors before it: floor 4 is number 4 - 3 = 1 in world
    // 1001.
    EXPECT_EQ(second.GetFloorID(), 3);
}
} // namespace
