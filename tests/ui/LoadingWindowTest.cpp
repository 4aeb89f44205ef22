// LoadingWindow: the switch to the main state waits for waitTime and for start-up; offline earnings only at
// start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "economy/OfflineMgr.h"
#include "economy/WorldMgr.h"
#include "frame/GameStateMgr.h"
#include "frame/Launch.h"
#include "frame/Send.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteInfo.h"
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

// The launcher names the loading screen's pictures from its file before the window opens, so that they
// decode meanwhile: they must be the pictures the built screen shows, every one of them.
TEST_F(LoadingWindowTest, ThePicturesNamedFromItsFileAreThoseTheBuiltScreenShows) {
    std::vector<std::string> named = Image::NamePicturesOf("ui/Win_LoadingWindow");
    GameObject* win = Instantiate("ui/Win_LoadingWindow");
    ASSERT_NE(win, nullptr);
    std::vector<std::string> shown;
    for (const Image* image : win->GetComponentsInChildren<Image>(true))
        if (image->Sprite() != nullptr) shown.push_back(image->Sprite()->path);
    for (auto* list : {&named, &shown}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    EXPECT_GE(shown.size(), 5u);
    EXPECT_EQ(named, shown);
}
