// World bench: one frame of the booted game's main screen over a world with the given number of floors
// open at step 5, the camera gliding, coins flying to the top bar and its texts changing as the income
// comes in; drawn at 750x1334 offscreen, and as logic alone; and the full world's frame again with the
// reward bubble out, three boost clocks running and both gifts in the tip column. Each counts the heap
// allocations of a frame once the game is warm.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include <unistd.h>

#include "app/GameApp.h"
#include "app/LaunchOptions.h"
#include "economy/CurrencyMgr.h"
#include "economy/WorldMgr.h"
#include "features/TipMgr.h"
#include "frame/GameStateMgr.h"
#include "frame/Send.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Window.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/CanvasRenderer.h"
#include "presentation/CameraMgr.h"
#include "presentation/WorldViewMgr.h"
#include "ui/FlyRewardProxy.h"
#include "ui/MainWindow.h"
#include "ui/TipPanelProxy.h"
#include "ui/WindowMgr.h"

// Every allocation through operator new in this program is counted.
namespace {
std::atomic<long> g_allocations{0};
}
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
// GCC pairs the inlined malloc above with these frees and warns of a mismatch that is not one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

namespace fs = std::filesystem;

constexpr float kStep = 1.0f / 60.0f;

class Drawer final : public CanvasDrawer {
public:
    void DrawWorldCanvases(Renderer2D& r, const CameraView& camera, int width, int height) override {
        CanvasRenderer::DrawWorld(r, camera.projection * camera.view, width, height);
    }
    void DrawScreenCanvases(Renderer2D& r, int width, int height) override {
        CanvasRenderer::DrawScreen(r, width, height);
    }
    bool ScreenCovered(int width, int height) override {
        return CanvasRenderer::ScreenCovered(width, height);
    }
};

// The game booted as the launcher boots it, on a fresh save in a folder of its own.
struct Game {
    fs::path dir;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<SceneRenderer> scene;
    Drawer drawer;
    LogCapture quiet;
    long frame = 0;

    bool ready = false;
    bool drawing = true;
    int floorsOpen = 0;

    bool Ready() const { return ready; }

    bool Open() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        dir = fs::temp_directory_path() / ("reelstack-bench-world-" + std::to_string(getpid()));
        fs::remove_all(dir);
        static const fs::path saveDir = dir;
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(saveDir, ec);
        });
        LaunchOptions options;
        options.headless = true;
        options.saveDir = dir;
        app = std::make_unique<GameApp>(options);
        {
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
        app->Boot();
        for (int i = 0; i < 600 && GameStateMgr::Instance().curState != GameState::Main; ++i)
            Frame();
        ready = GameStateMgr::Instance().curState == GameState::Main;
        return ready;
    }

    // The first `floors` floors open at step 5, built as a loaded save builds them; then warm: every
    // pooled coin made, every text of the top bar laid out.
    void OpenFloors(int floors) {
        if (floors <= floorsOpen) return;
        WorldInfo* world = WorldMgr::Instance().GetCurrentWorldInfo();
        int index = 0;
        for (const auto& [id, floor] : world->floorDic) {
            if (index++ >= floors) break;
            floor->state = FloorState::Unlock;
            floor->SetLevel(WorldInfo::FLOOR_MAX_LEVEL);
        }
        floorsOpen = std::min(floors, index);
        WorldViewMgr::Instance().DestroyViews();
        WorldViewMgr::Instance().InitWorld();
        for (int i = 0; i < 300; ++i)
            Frame();
    }

    // A frame with the camera gliding under a slow drag, and a handful of coins sent flying to the top
    // bar twice a second and the cash going up once a second, as collections do.
    void Frame() {
        ++frame;
        const float t = static_cast<float>(frame) * kStep;
        if (GameStateMgr::Instance().curState == GameState::Main) {
            const Vector3 home = CameraMgr::StartPos[0];
            CameraMgr::Instance().SetTargetPos(home +
                                               Vector3{0.8f * std::sin(t), 0.5f * std::sin(0.7f * t), 0.0f});
            if (frame % 30 == 0) Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, home, 5});
            if (frame % 60 == 0)
                CurrencyMgr::Instance().AddCash(1234.0 + CurrencyMgr::Instance().Gold() * 0.01);
        }
        Input::NewFrame();
        if (drawing) renderer->BeginFrame();
        Engine::Instance().Step(kStep);
        if (drawing) {
            renderer->EndFrame();
            glFinish();
        }
    }
};

// One game for the whole program (its managers are process-wide): each case opens more floors on it.
Game& TheGame(int floors) {
    // Never destroyed: the engine it runs on goes away at exit before it could be.
    static Game& game = *new Game;
    static bool open = game.Open();
    if (open) game.OpenFloors(floors);
    return game;
}

// Arguments: floors open, drawn (1) or logic alone (0).
void BM_MainScreenFrame(benchmark::State& state) {
    Game& game = TheGame(static_cast<int>(state.range(0)));
    if (!game.Ready()) {
        state.SkipWithError("no offscreen GL, or the game did not reach the main screen");
        return;
    }
    const bool drawn = state.range(1) != 0;
    game.drawing = drawn;
    if (!drawn) game.scene->Detach();
    // A second of frames first, so that every text of the top bar has changed once in this setting.
    for (int i = 0; i < 60; ++i)
        game.Frame();
    const long before = g_allocations.load();
    const std::uint64_t runsBefore = TextRenderer::Instance().Misses();
    long frames = 0;
    for (auto _ : state) {
        game.Frame();
        ++frames;
    }
    const long allocations = g_allocations.load() - before;
    game.drawing = true;
    if (!drawn) game.scene->Attach();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // Texts drawn anew (each a run of glyphs rendered), per second of game time: the texts that change.
    if (drawn)
        state.counters["new_texts_per_s"] =
            static_cast<double>(TextRenderer::Instance().Misses() - runsBefore) /
            (static_cast<double>(frames) * static_cast<double>(kStep));
    state.counters["floors_open"] = static_cast<double>(game.floorsOpen);
    if (drawn) {
        state.counters["renderers"] = static_cast<double>(game.scene->SubmittedRenderers());
        // Triangles of the renderers on show (before the view's culling).
        double triangles = 0;
        for (const MeshRenderer* r : MeshRenderer::All())
            if (r->Enabled() && r->GetGameObject()->ActiveInHierarchy())
                triangles += static_cast<double>(MeshData::Build(r->Shape()).TriangleCount());
        state.counters["triangles"] = triangles;
    }
}
BENCHMARK(BM_MainScreenFrame)
    ->ArgNames({"floors", "drawn"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Args({9, 0})
    ->Args({9, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The full world's frame again with the reward bubble hovering over it and three boost clocks in the
// column (double income, the chest's double income and its tripled box office), both gifts standing in
// the tip column, to set beside the frame above. Arguments: drawn (1) or logic alone (0).
void BM_MainScreenFrameWithBubbleAndBoosts(benchmark::State& state) {
    Game& game = TheGame(9);
    auto* main = WindowMgr::Instance().GetWindow<MainWindow>();
    auto* bubble = main != nullptr ? dynamic_cast<FlyRewardProxy*>(main->flyRewardProxy.get()) : nullptr;
    if (!game.Ready() || bubble == nullptr) {
        state.SkipWithError("no offscreen GL, or the game did not reach the main screen with its bubble");
        return;
    }
    const bool drawn = state.range(0) != 0;
    game.drawing = drawn;
    if (!drawn) game.scene->Detach();
    // The floors were opened behind the world's back: their income is worked out again, so that a
    // bubble has something to offer.
    WorldInfo* world = WorldMgr::Instance().GetCurrentWorldInfo();
    for (const auto& [id, floor] : world->floorDic)
        floor->FreshData();
    world->RefreshSecondIncome();
    // Both gifts come at once and stay, untapped: the column is full and the tips' clocks stand.
    TipGift& gifts = TipMgr::Instance().tipGift;
    gifts.firstGift = true;
    gifts.curTime = gifts.giftTime;
    gifts.curGoldTime = gifts.goldTime;
    // Each boost is started again before it runs out, and a bubble sent out whenever none is.
    const WorldMgr& boosts = WorldMgr::Instance();
    auto keepUp = [&] {
        if (!boosts.DoubleIncome || boosts.GetTime(FlyRewardType::DoubleIncome) < 5)
            Send::SendMsg(SendType::OnStartADTime, {FlyRewardType::DoubleIncome});
        if (boosts.GetTime(FlyRewardType::IncomeReward) < 5)
            Send::SendMsg(SendType::OnStartRewardTime, {FlyRewardType::IncomeReward, 600.0f});
        if (boosts.GetTime(FlyRewardType::MovieRevenue) < 5)
            Send::SendMsg(SendType::OnStartRewardTime, {FlyRewardType::MovieRevenue, 600.0f});
        if (!bubble->ItemGO->ActiveSelf()) Send::SendMsg(SendType::ShowFlyReward);
    };
    // Warm: every text of the column and the bubble's flights laid out once.
    for (int i = 0; i < 600; ++i) {
        keepUp();
        game.Frame();
    }
    const long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        keepUp();
        game.Frame();
        ++frames;
    }
    const long allocations = g_allocations.load() - before;
    game.drawing = true;
    if (!drawn) game.scene->Attach();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["timers_shown"] = static_cast<double>(main->timePanelProxy->activeCount);
    state.counters["bubbles_shown"] = static_cast<double>(bubble->ShownCount());
    const auto* tips = dynamic_cast<const TipPanelProxy*>(main->tipPanelProxy.get());
    state.counters["tips_shown"] = tips != nullptr ? static_cast<double>(tips->ShownCount()) : 0.0;
}
BENCHMARK(BM_MainScreenFrameWithBubbleAndBoosts)
    ->ArgNames({"drawn"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace
