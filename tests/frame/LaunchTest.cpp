// Start-up: the creation step, the fixed manager order, the first frame, focus and quit; the state switch;
// the crash hook.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "economy/OfflineMgr.h"
#include "frame/CoDelegator.h"
#include "frame/CrashCallBack.h"
#include "frame/GameStateMgr.h"
#include "frame/Launch.h"
#include "frame/Send.h"
#include "frame/SoundMgr.h"
#include "frame/TimeMgr.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "ui/WindowMgr.h"
#include "ui/WindowTestSupport.h"

namespace {

// The state windows are probe windows served from test templates, so every open and close is recorded.
class LaunchTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Groups 1 to 3 are the ones a state switch closes. Keeper sits in group 7 to show that a
        // switch leaves higher groups alone.
        AddProbe("LoadingWindow", R"("group": 1)");
        AddProbe("TopDataWindow", R"("group": 2)");
        AddProbe("MainWindow", R"("group": 3)");
        AddProbe("Keeper", R"("group": 7)");
        // As the composition root connects them; the booted game's own wiring is checked by the boot test.
        GameStateMgr::openWindow = [](std::string_view name) { WindowMgr::Instance().OpenWindow(name); };
        GameStateMgr::closeGroupWindow = [](int group) { WindowMgr::Instance().CloseGroupWindow(group); };
    }
    // The hooks are cleared before the base class takes the window system down, so no state switch
    // can reach the windows from then on.
    void TearDown() override {
        GameStateMgr::openWindow = nullptr;
        GameStateMgr::closeGroupWindow = nullptr;
        WindowTest::TearDown();
    }

    // A Launch whose steps only write into the journal, so the order of every call can be read.
    Launch* MakeLaunch() {
        Launch* launch = GameObject::Create("Launch")->AddComponent<Launch>();
        LaunchSteps s;
        s.firstFrame = {Record("store")};
        s.init = {Record("init1"), Record("init2")};
        s.update = {Probe("update1"), Probe("update2")};
        s.lateUpdate = {Probe("late")};
        s.focus = {
            {"focus", [this](bool hasFocus) { journal.push_back(hasFocus ? "focus:true" : "focus:false"); }}};
        s.quit = {Record("quit1"), Record("quit2")};
        // Awake has already run inside AddComponent. Setting the steps this late works because
        // they are first used in the first frame, so call this before Engine::Step.
        launch->steps = std::move(s);
        return launch;
    }
    // The lambda keeps the bare pointer, so pass string literals or other text that outlives the
    // Launch.
    LaunchStep Record(const char* name) {
        return {name, [this, name] { journal.push_back(name); }};
    }
    // A per-frame step that also notes whether start-up had finished when it ran.
    LaunchStep Probe(const char* name) {
        // A step that ran too early would be written as "update1(before init)", so comparing with
        // the plain names also proves that start-up came first.
        return {name, [this, name] {
                    journal.push_back(std::string(name) + (Launch::Instance().isInit ? "" : "(before init)"));
                }};
    }

    std::vector<std::string> journal;
};

TEST_F(LaunchTest, AwakeLogsFixesTheCultureAndAttachesTheRunnerAndSound) {
    int vSync = -1;
    bool neverSleep = false;
    // Both platform hooks must be in place before MakeLaunch, because Awake calls them while the
    // component is being added.
    LaunchPlatform::neverSleep = [&] { neverSleep = true; };
    LaunchPlatform::setVSyncCount = [&](int count) { vSync = count; };
    LogCapture logs;
    Launch* launch = MakeLaunch();

    // Stops the test here when there are too few entries, since the next lines index into them.
    ASSERT_GE(logs.Entries().size(), 2u);
    EXPECT_EQ(logs.Entries()[0].text, " Launch Awake Begin......");
    EXPECT_EQ(logs.Entries()[1].text, " KXFrameWork Version:0.2.3");
    EXPECT_TRUE(neverSleep);
    EXPECT_EQ(vSync, 1);
    GameObject* go = launch->GetGameObject();
    EXPECT_NE(go->GetComponent<CoDelegator>(), nullptr);
    EXPECT_NE(go->GetComponent<SoundMgr>(), nullptr);
    // The singleton must be the very component attached to this object, not a second one made on
    // demand.
    EXPECT_EQ(&CoDelegator::Instance(), go->GetComponent<CoDelegator>());
    EXPECT_TRUE(journal.empty()); // nothing of start-up before the first frame
    EXPECT_FALSE(launch->isInit);
}

TEST_F(LaunchTest, FirstFrameInitialisesEverythingThenRunsEveryPerFrameStep) {
    Launch* launch = MakeLaunch();
    Engine::Instance().Step(0.016f);
    // One frame does it all: the first-frame step, the init steps in order, then the updates and
    // the late update, none of them marked "(before init)".
    EXPECT_EQ(journal, (std::vector<std::string>{"store", "init1", "init2", "update1", "update2", "late"}));
    EXPECT_TRUE(launch->isInit);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Loading);
    EXPECT_TRUE(Mgr().IsOpen("LoadingWindow"));

    // The second frame must run the per-frame steps alone, which shows that start-up happens once.
    journal.clear();
    Engine::Instance().Step(0.016f);
    EXPECT_EQ(journal, (std::vector<std::string>{"update1", "update2", "late"}));
}

TEST_F(LaunchTest, FocusAndQuitReachTheManagersInOrder) {
    MakeLaunch();
    // Start-up is completed first and its entries dropped, so the journal then holds just the
    // focus and quit calls.
    Engine::Instance().Step(0.016f);
    journal.clear();
    Engine::Instance().SendFocus(false);
    Engine::Instance().SendFocus(true);
    Engine::Instance().SendQuit();
    EXPECT_EQ(journal, (std::vector<std::string>{"focus:false", "focus:true", "quit1", "quit2"}));
}

// The game's own lists keep the fixed order whatever managers have joined so far.
TEST(LaunchStepsTest, TheGameListsFollowTheFixedOrder) {
    const std::vector<std::string_view> initOrder = {
        "AdManager",         "NotAdsMgr",         "InstantiateMgr", "CameraMgr",     "CurrencyMgr",
        "SettingsMgr",       "MovieMgr",          "WorldMgr",       "WorldViewMgr",  "GuideMgr",
        "ActionMgr.DicInit", "ActionMgr.InitMsg", "RewardMgr",      "OfflineMgr",    "SpinMgr",
        "RateMgr",           "ShopMgr",           "TipMgr",         "ResetWorldMger"};
    const std::vector<std::string_view> updateOrder = {"WorldMgr",  "WorldViewMgr", "MovieMgr", "CameraMgr",
                                                       "BezierMgr", "NotAdsMgr",    "TipMgr",   "SpinMgr",
                                                       "RewardMgr", "OfflineMgr"};
    const std::vector<std::string_view> quitOrder = {"OfflineMgr", "RewardMgr"};
    // Checks that the steps appear in the given order, with gaps allowed. In the update list
    // WorldViewMgr stands at 2 and MovieMgr at 3, so MovieMgr before WorldViewMgr fails on 2 > 3.
    // The strict comparison also fails a step listed twice.
    const auto inOrder = [](const std::vector<LaunchStep>& steps,
                            const std::vector<std::string_view>& order) {
        // Zero means no step seen yet. Positions count from 1, so the first name in the order can
        // pass the check.
        std::size_t last = 0;
        for (const LaunchStep& step : steps) {
            const auto it = std::find(order.begin(), order.end(), step.name);
            if (it == order.end()) {
                ADD_FAILURE() << "a step the order does not know: " << step.name;
                return;
            }
            const auto at = static_cast<std::size_t>(it - order.begin()) + 1;
            EXPECT_GT(at, last) << step.name << " is out of order";
            last = at;
        }
    };
    const LaunchSteps game = LaunchSteps::Game();
    inOrder(game.init, initOrder);
    inOrder(game.update, updateOrder);
    inOrder(game.quit, quitOrder);
    ASSERT_EQ(game.firstFrame.size(), 1u);
    EXPECT_EQ(game.firstFrame[0].name, "IAPManager");
    // An empty list would pass inOrder, so the init and update lists must also be shown to hold
    // something.
    EXPECT_FALSE(game.init.empty());
    EXPECT_FALSE(game.update.empty());
}

// Losing focus or quitting stores the offline stamp; regaining focus works out the time away.
TEST(LaunchStepsTest, FocusAndQuitOfTheGameReachTheOfflineManager) {
    std::unique_ptr<PrefStore> savedStore = PrefStore::Install(PrefStore::CreateInMemory());
    // Static, so that the clock lambda below can read it without a capture. The test moves time by
    // changing it.
    static std::int64_t now = 1'000'000;
    TimeMgr::SetClockSource(
        [] { return std::chrono::system_clock::time_point{} + std::chrono::seconds(now); });
    // Fresh instances, made after the store and the clock are replaced, so no stamp or listener
    // from another test takes part.
    OfflineMgr::ResetInstance();
    Send::ResetInstance();
    // Set by hand because this test runs the focus and quit steps without the init steps.
    OfflineMgr::Instance().hasInit = true;
    std::vector<std::int64_t> gains;
    // A static pointer lets the message callback, which captures nothing, reach the local list.
    static std::vector<std::int64_t>* sink = nullptr;
    sink = &gains;
    Send::RegisterMsg(SendType::OfflineTimeGain, BroadcastCallBack([](std::span<const MsgArg> objs) {
                          sink->push_back(objs[0].AsInt64());
                      }));

    const LaunchSteps game = LaunchSteps::Game();
    const auto focus = [&](bool hasFocus) {
        for (const LaunchFocusStep& step : game.focus)
            step.run(hasFocus);
    };
    focus(false);
    EXPECT_EQ(OfflineMgr::Instance().OfflineDate(), 1'000'000);
    EXPECT_TRUE(gains.empty());
    // Away from 1'000'000 to 1'000'090, so regaining focus must report 90 seconds.
    now += 90;
    focus(true);
    EXPECT_EQ(gains, (std::vector<std::int64_t>{90}));
    now += 10;
    for (const LaunchStep& step : game.quit)
        step.run();
    // Quitting stamps 1'000'090 + 10 = 1'000'100. The gain count stays at one, because storing the
    // stamp reports nothing.
    EXPECT_EQ(OfflineMgr::Instance().OfflineDate(), 1'000'100);
    EXPECT_EQ(gains.size(), 1u);

    // The registered callback writes through sink into gains, which dies with this test, so the
    // listeners have to go before it returns.
    Send::ResetInstance();
    OfflineMgr::ResetInstance();
    TimeMgr::SetClockSource(nullptr);
    PrefStore::Install(std::move(savedStore));
}

TEST_F(LaunchTest, SwitchStateClosesTheStateGroupsAndOpensTheStateWindows) {
    GameStateMgr& states = GameStateMgr::Instance();
    LogCapture logs;
    Mgr().OpenWindow("Keeper"); // a group above the states' survives every switch
    states.SwitchState(GameState::Loading);
    EXPECT_EQ(states.curState, GameState::Loading);
    EXPECT_EQ(states.preState, GameState::None);
    EXPECT_TRUE(Mgr().IsOpen("LoadingWindow"));
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);

    // Drops the calls made while Keeper and LoadingWindow opened, so the order checked below is
    // that of this switch alone.
    ClearCalls();
    states.SwitchState(GameState::Main);
    EXPECT_FALSE(Mgr().IsOpen("LoadingWindow"));
    // The list keeps opening order: Keeper was opened first and never closed, then the top bar,
    // then the main window.
    EXPECT_EQ(Mgr().openList, (std::vector<std::string>{"Keeper", "TopDataWindow", "MainWindow"}));
    const auto calls = Calls();
    // Gives the position of a call in the record. A call that was never made gives calls.size(),
    // so a missing close fails the first comparison below.
    const auto at = [&](const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) - calls.begin();
    };
    EXPECT_LT(at("LoadingWindow.OnClose"), at("TopDataWindow.OnOpen"));
    EXPECT_LT(at("TopDataWindow.OnOpen"), at("MainWindow.OnOpen"));

    states.SwitchState(GameState::Main); // a mistake, but carried out: closed and opened again
    EXPECT_TRUE(logs.Has(LogLevel::Error, "The Same State, Please Check Code"));
    EXPECT_EQ(Mgr().openList, (std::vector<std::string>{"Keeper", "TopDataWindow", "MainWindow"}));
    EXPECT_EQ(states.preState, GameState::Main);

    logs.Clear();
    // A state without windows logs its name but still closes the groups of the state before it,
    // leaving only Keeper.
    states.SwitchState(GameState::Battle);
    EXPECT_TRUE(logs.Has(LogLevel::Error, "Undefined:Battle"));
    EXPECT_EQ(Mgr().openList, (std::vector<std::string>{"Keeper"}));
    // A value without a name is logged as its number. The previous state is then Battle, so
    // undefined states are stored like the others.
    states.SwitchState(static_cast<GameState>(7));
    EXPECT_TRUE(logs.Has(LogLevel::Error, "Undefined:7"));
    EXPECT_EQ(states.preState, GameState::Battle);

    // None opens nothing, so only Keeper is left.
    states.SwitchState(GameState::None);
    EXPECT_EQ(Mgr().openList, (std::vector<std::string>{"Keeper"}));
}

TEST_F(LaunchTest, CrashCallBackRegistersAndFlushesOnTheReportersCalls) {
    LogCapture logs;
    CrashCallBack* hook = GameObject::Create("Crash")->AddComponent<CrashCallBack>();
    EXPECT_TRUE(logs.Has(LogLevel::Info, "【CrashCallBack :Try InitCarshCallBack"));
    EXPECT_TRUE(logs.Has(LogLevel::Info, "【CrashCallBack :InitCarshCallBack"));
    // Called by hand in the order a crash would use, which checks both messages without crashing
    // the test program.
    hook->CarshCallBack();
    hook->CarshHandle();
    EXPECT_TRUE(logs.Has(LogLevel::Info, "【CrashCallBack :CarshCallBack"));
    EXPECT_TRUE(logs.Has(LogLevel::Info, "【CrashCallBack :CarshHandle"));
    // Takes the crash handling down again, so it does not stay active for later tests.
    CrashHandler::Shutdown();
}

TEST_F(LaunchTest, CrashCallBackSpeaksFromInsideTheCrash) {
    // In this style the child process starts the test program afresh and runs up to the death
    // test, instead of going on from a fork of the running process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The component is created inside the statement, so the handler is set up only in the child
    // that dies. The pattern is matched against the child's error output, and (.|\n)* allows
    // further lines between the two messages.
    EXPECT_DEATH(
        {
            GameObject::Create("Crash")->AddComponent<CrashCallBack>();
            std::raise(SIGSEGV);
        },
        "CrashCallBack :CarshCallBack(.|\n)*CrashCallBack :CarshHandle");
    CrashHandler::Shutdown();
}

} // namespace
