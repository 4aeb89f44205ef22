// LoadingWindow: the switch to the main state waits for waitTime and for start-up; offline earnings only at
// start-up.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "economy/OfflineMgr.h"
#include "economy/WorldMgr.h"
#include "frame/GameStateMgr.h"
#include "frame/Launch.h"
#include "frame/Send.h"
#include "platform/prefs/PrefStore.h"
#include "ui/LoadingWindow.h"

namespace {
struct OfflineCounter {
    int count = 0;
    void On(std::span<const MsgArg>) { ++count; }
};
} // namespace

class LoadingWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        m_oldStore = PrefStore::Install(PrefStore::CreateInMemory());
        // The main state's windows are not part of this test: a bare probe stands in for each.
        AddProbe("TopDataWindow");
        AddProbe("MainWindow");
        GameObject* go = GameObject::Create("Launch");
        launch = go->AddComponent<Launch>();
        launch->SetEnabled(false); // no start-up of its own: the test plays it
        OfflineMgr::Instance().hasInit = true;
        Send::RegisterMsg(SendType::OfflineTimeGain, BroadcastCallBack::Bind<&OfflineCounter::On>(&offline));
    }
    void TearDown() override {
        Send::UnregisterMsg(SendType::OfflineTimeGain,
                            BroadcastCallBack::Bind<&OfflineCounter::On>(&offline));
        WindowTest::TearDown();
        PrefStore::Install(std::move(m_oldStore));
    }
    static GameState State() { return GameStateMgr::Instance().curState; }

    Launch* launch = nullptr;
    OfflineCounter offline;

private:
    std::unique_ptr<PrefStore> m_oldStore;
};

TEST_F(LoadingWindowTest, StartUpScreenWaitsForInitAndTheMinimumTimeThenAsksForOfflineEarnings) {
    LogCapture logs;
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    LoadingWindow* loading = LoadingWindow::Instance();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->hasOpen);
    EXPECT_TRUE(loading->isStart) << "opened before the managers were initialised";

    Step(30, 0.05f); // 1.5 s, but start-up has not finished
    EXPECT_EQ(State(), GameState::Loading);
    launch->isInit = true;
    WorldMgr::Instance().isOnChange = true;
    Step();
    EXPECT_EQ(State(), GameState::Main);
    EXPECT_FALSE(WorldMgr::Instance().isOnChange);
    EXPECT_FALSE(loading->hasOpen);
    EXPECT_EQ(offline.count, 1);
}

TEST_F(LoadingWindowTest, WorldChangeScreenNeverLeavesBeforeWaitTimeAndAsksNoOfflineEarnings) {
    launch->isInit = true;
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    LoadingWindow* loading = LoadingWindow::Instance();
    EXPECT_FALSE(loading->isStart);
    Step(19, 0.05f); // 0.95 s
    EXPECT_EQ(State(), GameState::Loading);
    Step(1, 0.05f);
    EXPECT_EQ(State(), GameState::Main);
    EXPECT_EQ(offline.count, 0);

    // A second world change shows the screen again from zero.
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    EXPECT_TRUE(loading->hasOpen);
    EXPECT_FLOAT_EQ(loading->curTime, 0.0f);
    EXPECT_FALSE(loading->isComplete);
    Step(10, 0.05f);
    EXPECT_EQ(State(), GameState::Loading);
}
