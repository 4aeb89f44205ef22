// World bench: one frame of a fully built world (every floor at step 5, the camera gliding), logic and
// drawing, at 750x1334 offscreen.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "data/RefDataMgr.h"
#include "economy/CurrencyMgr.h"
#include "economy/WorldMgr.h"
#include "frame/Send.h"
#include "frame/TimeMgr.h"
#include "platform/anim/AnimComponents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/UIComponents.h"
#include "presentation/CameraMgr.h"
#include "presentation/InstantiateMgr.h"
#include "presentation/LangProxy.h"
#include "presentation/MotionComponents.h"
#include "presentation/WorldViewComponents.h"
#include "presentation/WorldViewMgr.h"
#include "presentation/scenery/SceneryComponents.h"

namespace {

class Drawer final : public CanvasDrawer {
public:
    void DrawWorldCanvases(Renderer2D& r, const CameraView& camera, int width, int height) override {
        CanvasRenderer::DrawWorld(r, camera.projection * camera.view, width, height);
    }
    void DrawScreenCanvases(Renderer2D& r, int width, int height) override {
        CanvasRenderer::DrawScreen(r, width, height);
    }
};

// Runs the world views' and the camera's steps at their places in the frame, as Launch does.
class FrameDriver : public Behaviour {
public:
    void Update() override {
        WorldMgr::Instance().Update();
        WorldViewMgr::Instance().Update();
        CameraMgr::Instance().Update();
    }
    void LateUpdate() override { CameraMgr::Instance().LateUpdate(); }
};

struct World {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<SceneRenderer> scene;
    Drawer drawer;
    float t = 0.0f;

    bool Open(bool draw) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (draw) {
            WindowOptions o;
            o.width = 750;
            o.height = 1334;
            o.visibility = WindowVisibility::Hidden;
            o.vsync = VSync::Off;
            WindowResult w = Window::Create(o);
            if (!w) return false;
            window = std::move(w.window);
            RendererResult r = Renderer::Create(*window);
            if (!r) return false;
            renderer = std::move(r.renderer);
            scene = std::make_unique<SceneRenderer>(*renderer);
            scene->SetCanvasDrawer(&drawer);
            scene->Attach();
        }
        Screen::SetSize(750, 1334);
        static bool registered = false;
        if (!registered) {
            registered = true;
            RegisterRenderComponents();
            RegisterUIComponents();
            RegisterPhysicsComponents();
            RegisterAnimComponents();
            RegisterMotionComponents();
            LangProxy::RegisterComponent();
            RegisterWorldViewComponents();
            RegisterSceneryComponents();
        }
        PrefStore::Install(PrefStore::CreateInMemory());
        LogCapture quiet;
        RefDataMgr::Instance().InitBasic();
        CurrencyMgr::Instance().Init();
        WorldMgr::Instance().Init();
        InstantiateMgr::Instance().Init();
        CameraMgr::Instance().Init();
        WorldViewMgr::Instance().Init();
        GameObject::Create("FrameDriver")->AddComponent<FrameDriver>();
        // Every floor at step 5, built as a loaded save builds it.
        WorldInfo* world = WorldMgr::Instance().GetCurrentWorldInfo();
        for (const auto& [id, floor] : world->floorDic) {
            floor->state = FloorState::Unlock;
            floor->SetLevel(WorldInfo::FLOOR_MAX_LEVEL);
        }
        WorldViewMgr::Instance().DestroyViews();
        WorldViewMgr::Instance().InitWorld();
        Send::SendMsg(SendType::ChangeScene, {SceneType::World});
        CurrencyMgr::Instance().SetGold(1e30);
        for (int i = 0; i < 120; ++i)
            Frame();
        return true;
    }
    // A frame with the camera gliding to a target that keeps moving, as under a slow drag.
    void Frame() {
        t += 1.0f / 60.0f;
        const Vector3 home = CameraMgr::StartPos[0];
        CameraMgr::Instance().SetTargetPos(home +
                                           Vector3{0.8f * std::sin(t), 0.5f * std::sin(0.7f * t), 0.0f});
        if (renderer) renderer->BeginFrame();
        Engine::Instance().Step(1.0f / 60.0f);
        if (renderer) {
            renderer->EndFrame();
            glFinish();
        }
    }
    void Close() {
        WorldViewMgr::Instance().DestroyViews();
        WorldViewMgr::ResetInstance();
        CameraMgr::ResetInstance();
        InstantiateMgr::ResetInstance();
        WorldMgr::ResetInstance();
        CurrencyMgr::ResetInstance();
        Engine::Instance().Reset();
        if (scene) scene->Detach();
        scene.reset();
        if (renderer) CanvasRenderer::ReleaseTextures();
        renderer.reset();
        window.reset();
    }
};

void BM_WorldFrameDrawn(benchmark::State& state) {
    World w;
    if (!w.Open(true)) {
        state.SkipWithError("no offscreen GL");
        return;
    }
    for (auto _ : state)
        w.Frame();
    state.counters["renderers"] = static_cast<double>(w.scene->SubmittedRenderers());
    // Triangles of the renderers on show (before the view's culling).
    double triangles = 0;
    for (const MeshRenderer* r : MeshRenderer::All())
        if (r->Enabled() && r->GetGameObject()->ActiveInHierarchy())
            triangles += static_cast<double>(MeshData::Build(r->Shape()).TriangleCount());
    state.counters["triangles"] = triangles;
    w.Close();
}
BENCHMARK(BM_WorldFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WorldFrameLogic(benchmark::State& state) {
    World w;
    w.Open(false);
    for (auto _ : state)
        w.Frame();
    w.Close();
}
BENCHMARK(BM_WorldFrameLogic)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
