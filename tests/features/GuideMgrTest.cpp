// Tests of the tutorial guide: its start rules, the road through its steps, what survives a restart,
// and the theatre's steps left out while the game has no theatre.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "economy/EconomyTestSupport.h"
#include "features/GuideMgr.h"
#include "frame/GuideHooks.h"
#include "frame/LocalSave.h"
#include "presentation/WorldViewHooks.h"
#include "ui/ScreenHooks.h"

namespace {

using economy_test::EconomyTest;

// What SetTheatre installs in the guide. None leaves the callback empty, which the guide takes as
// a game without a theatre; the other two install one that answers false or true.
enum class Theatre { None, NotCollected, Collected };

class GuideTest : public EconomyTest {
protected:
    // The guide's hooks, callback and instance are static and outlive a test, so they are cleared
    // here; a later test would otherwise begin with this one's theatre. The guide goes before the
    // economy it reads from.
    void TearDown() override {
        GuideMgr::DisconnectHooks();
        GuideMgr::theatreHasClick = nullptr;
        GuideMgr::ResetInstance();
        EconomyTest::TearDown();
    }

    static void SetTheatre(Theatre theatre) {
        // Static, so that the lambda can read it without a capture. A later call therefore also
        // changes what a callback installed earlier answers.
        static bool collected = false;
        collected = theatre == Theatre::Collected;
        if (theatre == Theatre::None)
            GuideMgr::theatreHasClick = nullptr;
        else
            GuideMgr::theatreHasClick = [] { return collected; };
    }

    // A fresh process on the same save: the economy's start-up, then the guide's.
    static GuideMgr& Restart() {
        // The save is left alone and the objects are rebuilt from it. Init comes last because its
        // start rules look at the current world and its floors, which Launch sets up.
        GuideMgr::ResetInstance();
        ResetManagers();
        Launch();
        GuideMgr::Instance().Init();
        return GuideMgr::Instance();
    }

    // The default differs from "None", which is a real step that can be saved.
    static std::string SavedState() { return LocalSave::GetString(GuideMgr::GUIDE_STATE, "(none)"); }
    static GuideMgr& Guide() { return GuideMgr::Instance(); }
};

// Each row is a save plus a theatre, and the step Init must settle on. A saved FloorUnlock with a
// floor already open moves to GoMovie, or to FloorUpgrade when there is no theatre. Back is
// likewise replaced without a theatre, while WorldCollect and FloorUpgrade are kept.
TEST_F(GuideTest, StartRules) {
    struct Case {
        const char* name;
        std::optional<bool> savedGuide;
        const char* savedState; // nullptr: nothing saved
        int world;
        bool unlockedFloor;
        Theatre theatre;
        bool onGuide;
        GuideState state;
    };
    const Case cases[] = {
        {"new player", {}, nullptr, 1000, false, Theatre::None, true, GuideState::FloorUnlock},
        {"another world finishes",
         {},
         nullptr,
         1001,
         false,
         Theatre::NotCollected,
         false,
         GuideState::Finish},
        {"unlocked floor jumps to the theatre",
         {},
         "FloorUnlock",
         1000,
         true,
         Theatre::NotCollected,
         true,
         GuideState::GoMovie},
        {"unlocked floor, no theatre: on to the upgrade",
         {},
         "FloorUnlock",
         1000,
         true,
         Theatre::None,
         true,
         GuideState::FloorUpgrade},
        {"theatre once collected: never again", true, "WorldCollect", 1000, true, Theatre::Collected, false,
         GuideState::Finish},
        {"theatre step saved, no theatre: on to the upgrade", true, "Back", 1000, true, Theatre::None, true,
         GuideState::FloorUpgrade},
        {"theatre step saved, theatre there", true, "Back", 1000, true, Theatre::NotCollected, true,
         GuideState::Back},
        {"later steps need no theatre", true, "FloorUpgrade", 1000, true, Theatre::None, true,
         GuideState::FloorUpgrade},
        {"finished stays finished", false, "Finish", 1001, true, Theatre::Collected, false,
         GuideState::Finish},
        {"steps by name ignore case", true, "worldcollect", 1000, true, Theatre::None, true,
         GuideState::WorldCollect},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one save, so a key left by the row before would decide the next one.
        LocalSave::DeleteAll();
        if (c.savedGuide) LocalSave::SetBool(GuideMgr::GUIDE, *c.savedGuide);
        if (c.savedState != nullptr) LocalSave::SetString(GuideMgr::GUIDE_STATE, c.savedState);
        LocalSave::SetInt(WorldMgr::CURRENTWORLDID, c.world);
        // A player is only ever in a world they have bought.
        LocalSave::SetBool("World_" + std::to_string(c.world) + "_IsUnlock", true);
        SetTheatre(c.theatre);
        GuideMgr::ResetInstance();
        ResetManagers();
        Launch();
        // The floor exists only after Launch and must be open before Init, which decides from its
        // level.
        if (c.unlockedFloor) World().GetCurrentWorldInfo()->floorDic.begin()->second->SetLevel(1);
        Guide().Init();
        EXPECT_EQ(Guide().IsOnGuide(), c.onGuide);
        EXPECT_EQ(Guide().GuideState(), c.state);
        // Whatever the rules decided is what the next start reads.
        EXPECT_EQ(LocalSave::GetBool(GuideMgr::GUIDE, true), c.onGuide);
        // A new player who stays on FloorUnlock may have no step saved yet, so that row is left
        // out. The saved text is parsed before comparing, because its case may differ, as in
        // "worldcollect".
        if (c.savedState != nullptr || c.state != GuideState::FloorUnlock) {
            EXPECT_EQ(EnumParse<GuideState>(SavedState()), c.state);
        }
    }
}

TEST_F(GuideTest, AnUnknownSavedStepStartsAtTheFirstStep) {
    LocalSave::SetString(GuideMgr::GUIDE_STATE, "Dance");
    LogCapture logs;
    Restart();
    EXPECT_TRUE(logs.Has(LogLevel::Warning,
                         "GuideMgr: saved guide step \"Dance\" is unknown; starting at FloorUnlock"));
    EXPECT_EQ(Guide().GuideState(), GuideState::FloorUnlock);
    EXPECT_TRUE(Guide().IsOnGuide());
}

// The road as the views walk it, through the slots they call, with a theatre that has not paid yet.
TEST_F(GuideTest, StepsInOrderEachAnnouncedOnce) {
    // The theatre must be there and unpaid for the whole road to be walked: without one GoMovie
    // turns into FloorUpgrade, and with a paid one into Finish.
    SetTheatre(Theatre::NotCollected);
    Restart();
    MsgRecorder msgs({SendType::OnChangeGuideState});
    struct Step {
        const char* by;
        void (*advance)();
        GuideState expect;
    };
    const Step road[] = {
        {"main window opens on None", [] { GuideHooks::ChangeGuideState(GuideState::FloorUnlock); },
         GuideState::FloorUnlock},
        {"unlock view", [] { GuideHooks::ChangeGuideState(GuideState::WorldCollect); },
         GuideState::WorldCollect},
        {"collect", [] { GuideHooks::ChangeGuideState(GuideState::GoMovie); }, GuideState::GoMovie},
        {"movie button", [] { GuideHooks::ChangeGuideState(GuideState::Collect); }, GuideState::Collect},
        {"theatre money", [] { GuideMgr::Instance().ChangeGuideState(GuideState::Back); }, GuideState::Back},
        {"back button", [] { GuideHooks::ChangeGuideState(GuideState::FloorUpgrade); },
         GuideState::FloorUpgrade},
        {"upgrade view", [] { GuideHooks::ChangeGuideState(GuideState::Scale); }, GuideState::Scale},
        {"pinch", [] { GuideHooks::ChangeGuideState(GuideState::Finish); }, GuideState::Finish},
    };
    // Counts the announcements expected so far, one for each step. The first step sets FloorUnlock
    // while the guide is already on it, and that is announced too.
    std::size_t sent = 0;
    for (const Step& step : road) {
        SCOPED_TRACE(step.by);
        // Checked before the step is taken, because the last one, Finish, switches the guide off.
        EXPECT_TRUE(Guide().IsOnGuide());
        step.advance();
        EXPECT_EQ(Guide().GuideState(), step.expect);
        EXPECT_EQ(SavedState(), EnumName(step.expect));
        EXPECT_EQ(GuideHooks::GuideState(), step.expect);
        EXPECT_EQ(msgs.Count(SendType::OnChangeGuideState), ++sent);
    }
    EXPECT_FALSE(Guide().IsOnGuide());
    // The default is true, so a false here must have been saved.
    EXPECT_FALSE(LocalSave::GetBool(GuideMgr::GUIDE, true));
    EXPECT_FALSE(GuideHooks::isOnGuide());
    EXPECT_FALSE(GuideHooks::IsOnGuide());

    // None saves but tells nobody.
    Guide().ChangeGuideState(GuideState::None);
    EXPECT_EQ(SavedState(), "None");
    EXPECT_EQ(msgs.Count(SendType::OnChangeGuideState), sent);
}

// The theatre is asked again at the moment of the change, not just at start-up: it pays while the
// guide stands on WorldCollect, and GoMovie then becomes Finish.
TEST_F(GuideTest, GoMovieAfterTheTheatrePaidFinishes) {
    SetTheatre(Theatre::NotCollected);
    Restart();
    Guide().ChangeGuideState(GuideState::WorldCollect);
    SetTheatre(Theatre::Collected);
    Guide().ChangeGuideState(GuideState::GoMovie);
    EXPECT_EQ(Guide().GuideState(), GuideState::Finish);
    EXPECT_FALSE(Guide().IsOnGuide());
}

// Until the theatre exists, the world's first collection leads on to the upgrade and zoom lessons.
TEST_F(GuideTest, WithoutTheatreTheFirstCollectionLeadsToTheUpgrade) {
    ASSERT_TRUE(GuideMgr::SkipsTheatre());
    Restart();
    MsgRecorder msgs({SendType::OnChangeGuideState});
    GuideHooks::ChangeGuideState(GuideState::WorldCollect);
    ASSERT_TRUE(Guide().IsOnGuide());
    // What the top bar's collect button does with coin waiting.
    ASSERT_EQ(GuideHooks::GuideState(), GuideState::WorldCollect);
    GuideHooks::ChangeGuideState(GuideState::GoMovie);
    EXPECT_EQ(Guide().GuideState(), GuideState::FloorUpgrade);
    EXPECT_TRUE(Guide().IsOnGuide());
    // One for WorldCollect and one for FloorUpgrade: the GoMovie that was asked for is replaced
    // before anything is announced. The restart below shows that the replacement is also what was
    // saved.
    EXPECT_EQ(msgs.Count(SendType::OnChangeGuideState), 2u);
    Restart();
    EXPECT_TRUE(Guide().IsOnGuide());
    EXPECT_EQ(Guide().GuideState(), GuideState::FloorUpgrade);
    // The rest of the road is the theatre's-free one.
    GuideHooks::ChangeGuideState(GuideState::Scale);
    GuideHooks::ChangeGuideState(GuideState::Finish);
    EXPECT_FALSE(Guide().IsOnGuide());

    // Having a callback is enough for the theatre's steps to count, even while it answers false.
    SetTheatre(Theatre::NotCollected);
    EXPECT_FALSE(GuideMgr::SkipsTheatre());
}

TEST_F(GuideTest, ProgressSurvivesRestarts) {
    SetTheatre(Theatre::NotCollected);
    Restart();
    GuideHooks::ChangeGuideState(GuideState::WorldCollect);
    World().GetCurrentWorldInfo()->floorDic.begin()->second->SetLevel(1);
    // An unlocked floor jumps FloorUnlock only: a later step is kept.
    Restart();
    EXPECT_TRUE(Guide().IsOnGuide());
    EXPECT_EQ(Guide().GuideState(), GuideState::WorldCollect);
    Guide().ChangeGuideState(GuideState::FloorUpgrade);
    Restart();
    EXPECT_EQ(Guide().GuideState(), GuideState::FloorUpgrade);
    Guide().GuideFinish();
    Restart();
    EXPECT_FALSE(Guide().IsOnGuide());
}

// GuideCheck answers for the step passed in, not the one the guide is on, which stays the same
// throughout the loop. FloorUnlock is the one step whose answer depends on the floor: true at
// level 0, false at level 1.
TEST_F(GuideTest, ChecksTheViewsAsk) {
    SetTheatre(Theatre::NotCollected);
    Restart();
    struct Case {
        GuideState state;
        bool noFloor;
        bool oneFloor;
    };
    const Case cases[] = {
        {GuideState::None, false, false},         {GuideState::FloorUnlock, true, false},
        {GuideState::WorldCollect, true, true},   {GuideState::GoMovie, true, true},
        {GuideState::Collect, true, true},        {GuideState::Back, false, false},
        {GuideState::FloorUpgrade, false, false}, {GuideState::Scale, false, false},
        {GuideState::Finish, false, false},
    };
    FloorInfo& first = *World().GetCurrentWorldInfo()->floorDic.begin()->second;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.state)));
        first.SetLevel(0);
        EXPECT_EQ(Guide().GuideCheck(c.state), c.noFloor);
        EXPECT_EQ(GuideHooks::GuideCheck(c.state), c.noFloor);
        first.SetLevel(1);
        EXPECT_EQ(Guide().GuideCheck(c.state), c.oneFloor);
    }
    // "Is it running in this state" needs both.
    Guide().ChangeGuideState(GuideState::FloorUpgrade);
    EXPECT_TRUE(GuideHooks::IsState(GuideState::FloorUpgrade));
    EXPECT_FALSE(GuideHooks::IsState(GuideState::Scale));
    Guide().SetIsOnGuide(false);
    EXPECT_FALSE(GuideHooks::IsState(GuideState::FloorUpgrade));
    // With the guide switched off, the steps that passed above are refused as well.
    for (const Case& c : cases)
        EXPECT_FALSE(Guide().GuideCheck(c.state));
}

} // namespace
