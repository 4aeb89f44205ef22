// BenchGame: boots the game for the frame benches and steps it, drawn offscreen or as logic alone.
#include "BenchGame.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "app/GameApp.h"
#include "app/LaunchOptions.h"
#include "economy/WorldMgr.h"
#include "frame/GameStateMgr.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/CanvasRenderer.h"
#include "presentation/WorldViewMgr.h"

// Boots one game and gives the benches a single way to step it. Open makes the save folder, game,
// hidden window, renderer and scene renderer in that order, then runs Frame until the main screen
// shows; OpenFloors changes the world's data and rebuilds its views. Frame reads m_drawing to
// decide whether to wrap the engine's step in a rendered frame, and SetDrawing keeps the scene
// renderer's attachment in line with that flag. The drawer passes canvas work on to
// CanvasRenderer, with projection times view as the world matrix.
class BenchGame::Drawer final : public CanvasDrawer {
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

BenchGame::BenchGame() : m_drawer(std::make_unique<Drawer>()) {}
BenchGame::~BenchGame() = default;

bool BenchGame::Open() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    m_dir = std::filesystem::temp_directory_path() / ("reelstack-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(m_dir);
    // The exit handler is a plain function and can capture nothing, so it reads the path from this
    // static. Being constructed before atexit is called, the static is still alive when the
    // handler runs; the error_code overload keeps a failed removal from throwing during exit.
    static std::filesystem::path saveDir;
    saveDir = m_dir;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(saveDir, ec);
    });
    LaunchOptions options;
    options.headless = true;
    options.saveDir = m_dir;
    m_app = std::make_unique<GameApp>(options);
    WindowOptions o;
    o.width = 750;
    o.height = 1334;
    o.visibility = WindowVisibility::Hidden;
    o.vsync = VSync::Off;
    WindowResult w = Window::Create(o);
    if (!w) return false;
    m_window = std::move(w.window);
    RendererResult r = Renderer::Create(*m_window);
    if (!r) return false;
    m_renderer = std::move(r.renderer);
    m_scene = std::make_unique<SceneRenderer>(*m_renderer);
    m_scene->SetCanvasDrawer(m_drawer.get());
    m_scene->Attach();
    Screen::SetSize(750, 1334);
    m_app->Boot();
    // At most 600 steps of 1/60 s, ten seconds of game time.
    for (int i = 0; i < 600 && GameStateMgr::Instance().curState != GameState::Main; ++i)
        Frame();
    m_ready = GameStateMgr::Instance().curState == GameState::Main;
    return m_ready;
}

void BenchGame::OpenFloors(int floors) {
    if (floors <= m_floorsOpen) return;
    WorldInfo* world = WorldMgr::Instance().GetCurrentWorldInfo();
    int index = 0;
    for (const auto& [id, floor] : world->floorDic) {
        // With 3 floors asked for, the fourth pass breaks with index at 4 and min gives 3; a world
        // of only 5 floors asked for 9 gives 5.
        if (index++ >= floors) break;
        floor->state = FloorState::Unlock;
        floor->SetLevel(WorldInfo::FLOOR_MAX_LEVEL);
        floor->FreshData();
    }
    m_floorsOpen = std::min(floors, index);
    WorldViewMgr::Instance().DestroyViews();
    WorldViewMgr::Instance().InitWorld();
    Frames(300);
}

void BenchGame::Frame(const std::function<void(long frame)>& drive) {
    ++m_frame;
    if (drive && GameStateMgr::Instance().curState == GameState::Main) drive(m_frame);
    Input::NewFrame();
    if (m_drawing) m_renderer->BeginFrame();
    Engine::Instance().Step(kStep);
    if (m_drawing) {
        m_renderer->EndFrame();
        glFinish();
    }
}

void BenchGame::Frames(int count, const std::function<void(long frame)>& drive) {
    for (int i = 0; i < count; ++i)
        Frame(drive);
}

void BenchGame::SetDrawing(bool drawing) {
    // Open attaches while m_drawing is already true, so this return prevents a second Attach.
    if (drawing == m_drawing) return;
    m_drawing = drawing;
    if (drawing) {
        m_scene->Attach();
    } else {
        m_scene->Detach();
    }
}
