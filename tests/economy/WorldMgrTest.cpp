// The income beat, the boost clocks, automatic collection, world changes and the world reset.
#include "economy/WorldMgr.h"

#include "EconomyTestSupport.h"
#include "frame/LocalSave.h"
#include "frame/ToolMgr.h"

using namespace economy_test;

namespace {

// Drives WorldMgr by hand: a test writes a save, launches the managers, starts boosts through
// messages and advances time with Step, then checks coin, clocks and messages. A beat's coin lands
// in the current world, and automatic collection moves it on to the gold. Saved values go in
// before Launch, which is when they are read.
class WorldMgrTest : public EconomyTest {
protected:
    // Floor 3 alone at level 1: 550 per second.
    void LaunchAt550() {
        LocalSave::SetInt("World_1000Floor_3Level", 1);
        Launch();
        ASSERT_NEAR(World().FactorysPerSecondIncome(), 550.0, 1e-3);
    }
    static void Run(float seconds, float dt) {
        // Steps of 0.25 and 0.5 are exact in binary, so the number of steps is exact too: Run(3,
        // 0.25f) makes 12 and Run(61, 0.5f) makes 122.
        for (float t = 0; t < seconds; t += dt)
            World().Step(dt);
    }
    static double Coin() { return World().GetCurrentWorldInfo()->Coin(); }
    static void StartAd(FlyRewardType type) { Send::SendMsg(SendType::OnStartADTime, {type}); }
    static void StartReward(FlyRewardType type, float seconds) {
        Send::SendMsg(SendType::OnStartRewardTime, {type, seconds});
    }
};

// The beat clock must pass 2 s, not just reach it: eight frames of 0.25 s make 2.0 and pay
// nothing, the ninth makes 2.25 and pays 550 * 2 = 1100.
TEST_F(WorldMgrTest, TheBeatPaysTwoSecondsOfIncomeOnceMoreThanTwoSecondsHavePassed) {
    LaunchAt550();
    MsgRecorder messages({SendType::ShowGain});
    for (int frame = 0; frame < 8; ++frame)
        World().Step(0.25f); // exactly 2 s: not yet
    EXPECT_EQ(Coin(), 0.0);
    World().Step(0.25f);
    EXPECT_NEAR(Coin(), 1100.0, 1.0);
    ASSERT_EQ(messages.Count(SendType::ShowGain), 1u);
    EXPECT_NEAR(messages.entries[0].args.at(0).AsDouble(), 1100.0, 1e-3);
    // A hitch of several seconds still pays only one beat.
    World().Step(5.0f);
    // The 5 s step adds 1100, not the 2750 that five seconds at 550 would come to.
    EXPECT_NEAR(Coin(), 2200.0, 1.0);
}

// The speed boost makes the beat clock run twice as fast, while the income boosts multiply the
// coin paid. At double speed a 0.25 s frame counts as 0.5 s, so four frames only reach 2.0 and the
// fifth pays, against the ninth without it.
TEST_F(WorldMgrTest, BoostsSpeedUpTheBeatOrMultiplyItsCoin) {
    struct Case {
        const char* name;
        std::vector<FlyRewardType> ads;
        bool incomeReward;
        double perBeat;
        int framesPerBeat; // at 0.25 s a frame
    };
    const Case cases[] = {
        {"none", {}, false, 1100, 9},
        {"speed", {FlyRewardType::Boost}, false, 1100, 5},
        {"double income", {FlyRewardType::DoubleIncome}, false, 2200, 9},
        {"double income and income reward", {FlyRewardType::DoubleIncome}, true, 4400, 9},
    };
    LaunchAt550();
    for (const Case& c : cases) {
        WorldMgr& world = World();
        // The cases share one launched world, so flags, clocks and coin are put back by hand. Time
        // left in gainTime from the case before would bring the beat early and upset the frame
        // count.
        world.Boost = world.DoubleIncome = world.IncomeReward = false;
        world.boostTime = world.incomeTime = world.incomeRewardTime = 0;
        world.gainTime = 0;
        world.GetCurrentWorldInfo()->SetCoin(0);
        for (FlyRewardType type : c.ads)
            StartAd(type);
        if (c.incomeReward) StartReward(FlyRewardType::IncomeReward, 60);
        MsgRecorder gains({SendType::ShowGain});
        for (int frame = 0; frame < c.framesPerBeat - 1; ++frame)
            world.Step(0.25f);
        EXPECT_EQ(Coin(), 0.0) << c.name;
        world.Step(0.25f);
        EXPECT_NEAR(Coin(), c.perBeat, 1.0) << c.name;
        // The gain number shows the beat without the income factors.
        ASSERT_EQ(gains.Count(SendType::ShowGain), 1u) << c.name;
        EXPECT_NEAR(gains.entries[0].args.at(0).AsDouble(), 1100.0, 1e-3) << c.name;
    }
    // The last case is still in force here: no speed boost gives 1, and double income with the
    // income reward gives 2 * 2 = 4.
    EXPECT_EQ(World().GetBoost(), 1.0f);
    EXPECT_EQ(World().GetDoubleIncome(), 4.0f);
}

// With no floor open the beat clock does not even run, so no waiting time builds up for the first
// floor to cash in.
TEST_F(WorldMgrTest, NoBeatWithoutAnOpenFloorOrWhileAWorldLoads) {
    Launch();
    Run(10, 0.25f);
    EXPECT_EQ(Coin(), 0.0);
    EXPECT_EQ(World().gainTime, 0.0f);

    LocalSave::SetInt("World_1000Floor_3Level", 1);
    ResetManagers();
    Launch();
    // Set directly, to test the flag without the rest of a world change. The open floor would
    // otherwise pay its first beat in the ninth of these forty frames.
    World().isOnChange = true;
    Run(10, 0.25f);
    EXPECT_EQ(Coin(), 0.0);
}

// An advert boost goes back to its full 300 s: after 100 s a second start gives 300, not 200 +
// 300. The income reward adds up instead: 600 + 600 = 1200.
TEST_F(WorldMgrTest, StartingABoostAgainRestartsItAndRewardsAccumulate) {
    LaunchAt550();
    MsgRecorder messages({SendType::ADTimeOpen, SendType::FreshPerIncome, SendType::BoostAnim,
                          SendType::HideIncome, SendType::DoubleIncomeOpen});
    StartAd(FlyRewardType::Boost);
    Run(100, 0.5f);
    StartAd(FlyRewardType::Boost);
    EXPECT_EQ(World().GetTime(FlyRewardType::Boost), 300);
    EXPECT_EQ(World().GetBoost(), 2.0f);
    EXPECT_EQ(ToolMgr::BoostFactor(), 2.0f); // the interface's pop animations follow the boost
    StartAd(FlyRewardType::DoubleIncome);
    ASSERT_EQ(messages.Count(SendType::HideIncome), 1u);
    EXPECT_TRUE(messages.Of(SendType::HideIncome)[0].args.at(0).AsBool());
    EXPECT_EQ(World().GetTime(FlyRewardType::DoubleIncome), 300);

    StartReward(FlyRewardType::IncomeReward, 600);
    StartReward(FlyRewardType::IncomeReward, 600);
    EXPECT_EQ(World().GetTime(FlyRewardType::IncomeReward), 1200);
    StartReward(FlyRewardType::RichMan, 60);
    StartReward(FlyRewardType::MovieRevenue, 180);
    EXPECT_EQ(World().GetMovieRevenue(), 3.0f);
    EXPECT_TRUE(World().RichMan);

    // Every start is answered with [true, type], whatever the type.
    StartAd(FlyRewardType::Coin);
    const auto opened = messages.Of(SendType::ADTimeOpen);
    // Boost twice, double income once, four rewards and the Coin start make eight; starting a
    // boost that already runs counts as well.
    ASSERT_EQ(opened.size(), 8u);
    EXPECT_TRUE(opened.back().args.at(0).AsBool());
    EXPECT_EQ(opened.back().args.at(1).As<FlyRewardType>(), FlyRewardType::Coin);
    EXPECT_EQ(messages.Count(SendType::FreshPerIncome), 2u);
    EXPECT_EQ(messages.Count(SendType::BoostAnim), 2u);
}

// Rewards of 60 s and adverts of 300 s start together but end in separate runs: 61 s gets past the
// first group, 61 + 240 = 301 s past the second.
TEST_F(WorldMgrTest, BoostsRunOutWithTheirMessages) {
    LaunchAt550();
    StartAd(FlyRewardType::Boost);
    StartAd(FlyRewardType::DoubleIncome);
    StartReward(FlyRewardType::RichMan, 60);
    StartReward(FlyRewardType::IncomeReward, 60);
    // Made after the starts, so the ADTimeOpen entries it holds are the closing ones.
    MsgRecorder messages({SendType::SpeedBoostOpen, SendType::HideIncome, SendType::DoubleIncomeOpen,
                          SendType::ADTimeOpen, SendType::OnRichManClose});
    Run(61, 0.5f);
    EXPECT_FALSE(World().RichMan);
    EXPECT_FALSE(World().IncomeReward);
    EXPECT_EQ(messages.Count(SendType::OnRichManClose), 1u);
    const auto closed = messages.Of(SendType::ADTimeOpen);
    ASSERT_EQ(closed.size(), 2u);
    EXPECT_FALSE(closed[0].args.at(0).AsBool());
    // The income reward is closed first although RichMan was started before it, so the closing
    // messages do not follow the order of the starts.
    EXPECT_EQ(closed[0].args.at(1).As<FlyRewardType>(), FlyRewardType::IncomeReward);
    EXPECT_EQ(closed[1].args.at(1).As<FlyRewardType>(), FlyRewardType::RichMan);
    EXPECT_TRUE(World().Boost);

    Run(240, 0.5f);
    EXPECT_FALSE(World().Boost);
    EXPECT_FALSE(World().DoubleIncome);
    EXPECT_EQ(World().boostTime, 0.0f);
    ASSERT_EQ(messages.Count(SendType::SpeedBoostOpen), 1u);
    EXPECT_FALSE(messages.Of(SendType::SpeedBoostOpen)[0].args.at(0).AsBool());
    ASSERT_EQ(messages.Count(SendType::DoubleIncomeOpen), 1u);
    EXPECT_FALSE(messages.Of(SendType::DoubleIncomeOpen)[0].args.at(0).AsBool());
    EXPECT_EQ(World().GetBoost(), 1.0f);
    EXPECT_EQ(World().GetDoubleIncome(), 1.0f);
}

TEST_F(WorldMgrTest, ClickBoostOnlyWithoutTheSpeedBoostAndForOneSecond) {
    LaunchAt550();
    MsgRecorder messages({SendType::Sweat, SendType::BoostAnim});
    Send::SendMsg(SendType::ClickBoostOpen);
    EXPECT_EQ(World().GetBoost(), 2.0f);
    Run(1.0f, 0.25f);
    EXPECT_FALSE(World().ClickBoost);
    ASSERT_EQ(messages.Count(SendType::Sweat), 1u);
    EXPECT_FALSE(messages.Of(SendType::Sweat)[0].args.at(0).AsBool());

    StartAd(FlyRewardType::Boost);
    // Ignored while the advert boost runs: the factor stays 2 and does not become 4.
    Send::SendMsg(SendType::ClickBoostOpen);
    EXPECT_FALSE(World().ClickBoost);
    EXPECT_EQ(World().GetBoost(), 2.0f);
}

// Collection also empties a world the player is not in: 300 + 700 = 1000 gold. The first sweep
// comes with the start itself, the later ones once a second.
TEST_F(WorldMgrTest, AutomaticCollectionEmptiesEveryWorldEachSecondForTenMinutes) {
    LaunchAt550();
    World().GetWorldInfoFromID(1001)->SetCoin(300);
    World().GetCurrentWorldInfo()->SetCoin(700);
    MsgRecorder messages({SendType::WorldCoinChange, SendType::AutoCollectOpen});
    StartAd(FlyRewardType::AutoCollect);
    EXPECT_EQ(Currency().Gold(), 1000.0); // at once
    EXPECT_EQ(World().GetWorldInfoFromID(1001)->Coin(), 0.0);
    EXPECT_EQ(World().GetTime(FlyRewardType::AutoCollect), 600);

    // Twelve frames: the beat pays on the ninth, at 2.25 s, which leaves 0.75 s for the next
    // sweep.
    Run(3.0f, 0.25f); // one beat of 1100, collected within a second
    EXPECT_EQ(Coin(), 0.0);
    EXPECT_NEAR(Currency().Gold(), 2100.0, 1.0);

    Run(600.0f, 0.25f);
    EXPECT_FALSE(World().AutoCollect());
    // One message in total, and it is the closing one, so the start sends no AutoCollectOpen.
    ASSERT_EQ(messages.Count(SendType::AutoCollectOpen), 1u);
    EXPECT_FALSE(messages.Of(SendType::AutoCollectOpen)[0].args.at(0).AsBool());
    EXPECT_EQ(World().collectTime, 0.0f);
    // Afterwards the coin waits in the world again.
    Run(3.0f, 0.25f);
    EXPECT_GT(Coin(), 0.0);
}

// A change saves the new id, clears the beat clock, announces the old id and raises isOnChange.
// That flag holds back the income until it is lowered, which the test does itself here.
TEST_F(WorldMgrTest, ChangingWorldAnnouncesTheOldIdAndEarnsNothingUntilLoaded) {
    LaunchAt550();
    std::vector<GameState> states;
    std::vector<std::string> skies;
    EconomyHooks::switchState = [&](GameState state) { states.push_back(state); };
    EconomyHooks::setSkyBox = [&](std::string_view path) { skies.emplace_back(path); };
    MsgRecorder messages({SendType::WorldChange, SendType::ChangeScene});

    World().ChangeWorld(1000); // already there: nothing
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_TRUE(states.empty());

    // Puts 1.5 s on the beat clock, so that the zero checked after the change shows a reset and
    // not a clock that never ran.
    World().Step(1.5f);
    World().ChangeWorld(1001);
    EXPECT_EQ(World().currentWorldID(), 1001);
    EXPECT_EQ(LocalSave::GetInt("CurrentWorldID"), 1001);
    EXPECT_TRUE(World().isOnChange);
    EXPECT_EQ(World().gainTime, 0.0f);
    ASSERT_EQ(messages.Count(SendType::WorldChange), 1u);
    EXPECT_EQ(messages.Of(SendType::WorldChange)[0].args.at(0).AsInt(), 1000);
    ASSERT_EQ(messages.Count(SendType::ChangeScene), 1u);
    EXPECT_EQ(messages.Of(SendType::ChangeScene)[0].args.at(0).As<SceneType>(), SceneType::World);
    EXPECT_EQ(states, std::vector<GameState>{GameState::Loading});
    EXPECT_EQ(skies, std::vector<std::string>{"Material/World_1001"});
    EXPECT_EQ(World().GetCurWorldID(), 1);

    World().GetWorldInfoFromID(1001)->WorldUnlock();
    Run(10, 0.25f);
    EXPECT_EQ(Coin(), 0.0);
    World().isOnChange = false; // the loading screen is done
    Run(3, 0.25f);
    EXPECT_GT(Coin(), 0.0);
}

// ChangeWorld(1000) does nothing when already there, but the reset sends WorldChange from the
// first world as well, with 1000 as the old id. It clears coin, levels and prestige, and locks
// world 1001 again while the first world stays open.
TEST_F(WorldMgrTest, WorldResetGoesBackToTheFirstWorldEvenFromThere) {
    LocalSave::SetInt("World_1000Floor_1Level", 9);
    LocalSave::SetInt("World_1000Floor_2FLOOR_PRESTIGE_LEVEL", 2);
    LocalSave::SetInt("World_1000Floor_2Level", 3);
    Launch();
    World().GetWorldInfoFromID(1001)->WorldUnlock();
    World().GetCurrentWorldInfo()->SetCoin(50);
    MsgRecorder messages({SendType::WorldChange});
    World().ResetWorld();
    EXPECT_EQ(World().currentWorldID(), 1000);
    ASSERT_EQ(messages.Count(SendType::WorldChange), 1u);
    EXPECT_EQ(messages.entries[0].args.at(0).AsInt(), 1000);
    EXPECT_FALSE(World().GetWorldInfoFromID(1001)->IsUnlock());
    EXPECT_TRUE(World().GetWorldInfoFromID(1000)->IsUnlock());
    for (int id = 1; id <= 7; ++id) {
        EXPECT_EQ(Floor(id).Level(), 0) << id;
        EXPECT_EQ(Floor(id).PrestigeLv(), 0) << id;
    }
    EXPECT_EQ(World().GetCurrentWorldInfo()->Coin(), 0.0);
    EXPECT_EQ(World().FactorysPerSecondIncome(), 0.0);
}

// The fallback also corrects the saved id; otherwise the next start would meet the bad one again.
// The log capture has to exist before Launch, where the id is read.
TEST_F(WorldMgrTest, SavedWorldIdThatIsNoWorldFallsBackToTheFirst) {
    LocalSave::SetInt("CurrentWorldID", 4242);
    LogCapture log;
    Launch();
    EXPECT_TRUE(log.Has(LogLevel::Error, "WorldMgr: saved CurrentWorldID 4242 is not a world; back to 1000"));
    EXPECT_EQ(World().currentWorldID(), 1000);
    EXPECT_EQ(LocalSave::GetInt("CurrentWorldID"), 1000);
    EXPECT_NE(World().GetCurrentWorldInfo(), nullptr);
}

TEST_F(WorldMgrTest, WorldPricesIncomeSumsAndTheEndOfTheGame) {
    LocalSave::SetInt("World_1000Floor_3Level", 1);
    LocalSave::SetInt("World_1001_IsUnlock", 1);
    LocalSave::SetInt("World_1001Floor_4Level", 1);
    Launch();
    EXPECT_EQ(World().GetUnlockWorldCost(), 2000000.0);
    EXPECT_NEAR(World().GetALLFactorysPerSecondIncome(),
                World().FactorysPerSecondIncome() + World().GetWorldInfoFromID(1001)->FloorsPerSecondIncome(),
                1e-9);
    EXPECT_NEAR(World().GetWorldInfoFromID(1001)->FloorsPerSecondIncome(), 5500.0, 1e-2);
    EXPECT_FALSE(World().UnlockFinish());

    // World 1002 is the last one and is entered here without being unlocked. Arriving is not
    // enough to finish the game: UnlockFinish turns true once this world is unlocked too.
    World().ChangeWorld(1002);
    EXPECT_EQ(World().GetNextWorldInfo(), nullptr);
    EXPECT_EQ(World().GetUnlockWorldCost(), 0.0); // the last world: nothing to buy, no crash
    EXPECT_FALSE(World().UnlockFinish());
    World().GetCurrentWorldInfo()->WorldUnlock();
    EXPECT_TRUE(World().UnlockFinish());
}
} // namespace
