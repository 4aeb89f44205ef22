// Theatre bench: one frame of the booted game with the theatre full (every seat bought and seated, the
// rich customer in his two seats, bills flying to the pile, earn popups rising), as logic alone and drawn
// at 750x1334 offscreen; beside it, in the same run, the full world's frame (nine floors at step 5) that
// the drawn theatre must not cost more than. Each counts the heap allocations of a warm frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <functional>

#include "BenchGame.h"
#include "data/RefSeat.h"
#include "economy/CurrencyMgr.h"
#include "economy/WorldMgr.h"
#include "frame/Send.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/BezierMgr.h"
#include "presentation/CameraMgr.h"
#include "support/AllocationCounter.h"
#include "ui/TopDataWindow.h"
#include "ui/WindowMgr.h"

namespace {

// The world as bench_world drives it: the camera gliding under a slow drag, coins flying to the top bar
// twice a second, the cash going up once a second.
void DriveWorld(long frame) {
    const float t = static_cast<float>(frame) * BenchGame::kStep;
    const Vector3 home = CameraMgr::StartPos[0];
    CameraMgr::Instance().SetTargetPos(home + Vector3{0.8f * std::sin(t), 0.5f * std::sin(0.7f * t), 0.0f});
    if (frame % 30 == 0) Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, home, 5});
    if (frame % 60 == 0) CurrencyMgr::Instance().AddCash(1234.0 + CurrencyMgr::Instance().Gold() * 0.01);
}

// The theatre plays by itself: its seats pay into the pile, which waits for a tap, so the cash stands still.
void DriveTheatre(long) {}

void ShowScene(SceneType scene) {
    if (WorldMgr::Instance().curSceneType == scene) return;
    auto* top = WindowMgr::Instance().GetWindow<TopDataWindow>();
    if (top == nullptr) return;
    if (scene == SceneType::Movie) {
        top->OnMovieClick();
    } else {
        top->OnCloseClick();
    }
}

BenchGame& TheGame() {
    // Never destroyed: the engine it runs on goes away at exit before it could be.
    static BenchGame& game = *new BenchGame;
    static bool open = [] {
        if (!game.Open()) return false;
        game.OpenFloors(9);
        // The seats pay a tenth of the income per second: the top bar's figure is made anew.
        Send::SendMsg(SendType::FreshPerIncome);
        // Every seat bought (the one message the theatre takes for that alone), and the rich customer for
        // longer than any run.
        for (std::size_t i = 0; i < RefSeat::cacheMap.size(); ++i)
            Send::SendMsg(SendType::SeatSingleUnlock);
        Send::SendMsg(SendType::OnStartRewardTime, {FlyRewardType::RichMan, 1.0e7f});
        Send::SendMsg(SendType::OnRichManOpen, {true});
        // Half a minute for every customer to walk in and sit, undrawn.
        game.SetDrawing(false);
        game.Frames(1800);
        game.SetDrawing(true);
        return true;
    }();
    (void)open;
    return game;
}

double Triangles() {
    double triangles = 0;
    for (const MeshRenderer* r : MeshRenderer::All())
        if (r->Enabled() && r->GetGameObject()->ActiveInHierarchy())
            triangles += static_cast<double>(MeshData::Build(r->Shape()).TriangleCount());
    return triangles;
}

// Arguments: the scene (0 the world, 1 the theatre), drawn (1) or logic alone (0).
void BM_Frame(benchmark::State& state) {
    BenchGame& game = TheGame();
    if (!game.Ready()) {
        state.SkipWithError("no offscreen GL, or the game did not reach the main screen");
        return;
    }
    const bool theatre = state.range(0) != 0;
    const bool drawn = state.range(1) != 0;
    ShowScene(theatre ? SceneType::Movie : SceneType::World);
    const std::function<void(long)> drive = theatre ? DriveTheatre : DriveWorld;
    game.SetDrawing(drawn);
    // Two seconds first: the camera has arrived, every text has changed once in this setting.
    game.Frames(120, drive);
    AllocationCounter allocations;
    long frames = 0;
    std::size_t inFlight = 0;
    for (auto _ : state) {
        game.Frame(drive);
        inFlight += BezierMgr::Instance().ListUse.size();
        ++frames;
    }
    const long allocated = allocations.Count();
    game.SetDrawing(true);
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    state.counters["in_flight"] = static_cast<double>(inFlight) / static_cast<double>(frames);
    if (drawn) {
        state.counters["renderers"] = static_cast<double>(game.Scene().SubmittedRenderers());
        state.counters["triangles"] = Triangles();
    }
}
BENCHMARK(BM_Frame)
    ->ArgNames({"theatre", "drawn"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

} // namespace
