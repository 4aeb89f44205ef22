// Shared set-up of the world presentation tests: the shipped tables and templates, a memory store, the camera
// and world views.
#pragma once

#include <chrono>
#include <memory>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "data/RefDataMgr.h"
#include "economy/CurrencyMgr.h"
#include "economy/EconomyHooks.h"
#include "economy/IFloorView.h"
#include "economy/WorldMgr.h"
#include "frame/AdManager.h"
#include "frame/BroadcastCallBack.h"
#include "frame/CoDelegator.h"
#include "frame/MsgArg.h"
#include "frame/SDKBundle.h"
#include "frame/Send.h"
#include "frame/TimeMgr.h"
#include "frame/ToolMgr.h"
#include "platform/anim/AnimComponents.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIComponents.h"
#include "presentation/CameraMgr.h"
#include "presentation/InstantiateMgr.h"
#include "presentation/LangProxy.h"
#include "presentation/MotionComponents.h"
#include "presentation/WorldViewComponents.h"
#include "presentation/WorldViewHooks.h"
#include "presentation/WorldViewMgr.h"
#include "presentation/scenery/SceneryComponents.h"
#include "support/GameReset.h"
#include "support/MsgRecorder.h"

namespace world_test {

inline std::chrono::system_clock::time_point FixedNow() {
    return std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000));
}

// Runs the camera's two steps and the world views' step at their places in the frame, as Launch does.
class FrameDriver : public Behaviour {
public:
    void Update() override {
        WorldViewMgr::Instance().Update();
        CameraMgr::Instance().Update();
    }
    void LateUpdate() override { CameraMgr::Instance().LateUpdate(); }
};

inline void RegisterTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterRenderComponents();
    RegisterUIComponents();
    RegisterPhysicsComponents();
    RegisterAnimComponents();
    RegisterMotionComponents();
    LangProxy::RegisterComponent();
    RegisterWorldViewComponents();
    RegisterSceneryComponents();
}

// The game from a fresh save up to the world scene: tables, currencies, worlds, pools, camera, world views.
class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Instance().Reset();
        RegisterTypes();
        m_screenW = Screen::Width();
        m_screenH = Screen::Height();
        Screen::SetSize(750, 1334);
        m_oldStore = PrefStore::Install(PrefStore::CreateInMemory());
        {
            LogCapture quiet;
            RefDataMgr::Instance().InitBasic();
        }
        TimeMgr::SetClockSource(&FixedNow);
        Input::Reset();
        Launch();
    }
    void TearDown() override {
        WorldViewMgr::Instance().DestroyViews();
        test_support::ResetGame();
        PrefStore::Install(std::move(m_oldStore));
        Screen::SetSize(m_screenW, m_screenH);
    }

    // The managers' share of the start-up order.
    void Launch() {
        CurrencyMgr::Instance().Init();
        WorldMgr::Instance().Init();
        InstantiateMgr::Instance().Init();
        CameraMgr::Instance().Init();
        WorldViewMgr::Instance().Init();
        GameObject::Create("FrameDriver")->AddComponent<FrameDriver>();
        Step();
    }

    static void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            Engine::Instance().Step(dt);
            Input::NewFrame();
        }
    }
    // Frames of dt until `seconds` of game time have passed.
    static void Run(float seconds, float dt = 1.0f / 60.0f) {
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        Step(frames, dt);
    }

    static WorldView* View() { return WorldViewMgr::Instance().CurrentWorldView(); }
    static FloorInfo& Floor(int id) {
        FloorInfo* f = WorldMgr::Instance().GetCurrentWorldInfo()->GetFloor(id);
        EXPECT_NE(f, nullptr) << "no floor " << id;
        return *f;
    }
    // Unlocks the floor through the model and brings it to a level, its views refreshed as a level-up does.
    static void UnlockTo(int id, int level) {
        FloorInfo& f = Floor(id);
        if (f.Level() == 0) f.OnUnlockFinish();
        if (level != f.Level()) {
            f.SetLevel(level);
            if (f.floorView != nullptr) {
                f.floorView->Upgrade();
                f.floorView->FreshUpgradeUI();
            }
        }
    }

private:
    std::unique_ptr<PrefStore> m_oldStore;
    int m_screenW = 0;
    int m_screenH = 0;
};

} // namespace world_test
