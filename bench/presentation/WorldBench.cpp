// World bench: one frame of the booted game's main screen over a world with the given number of floors
// open at step 5, the camera gliding, coins flying to the top bar and its texts changing as the income
// comes in; drawn at 750x1334 offscreen, and as logic alone; and the full world's frame again with the
// reward bubble out, three boost clocks running and both gifts in the tip column. Each counts the heap
// allocations of a frame once the game is warm, on every thread (REELSTACK_ALLOC_STACKS=1 writes out where
// they come from), and the minutes of play that turned meanwhile.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>

#include "BenchGame.h"
#include "economy/CurrencyMgr.h"
#include "economy/WorldMgr.h"
#include "features/TipMgr.h"
#include "frame/Send.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/text/TextRenderer.h"
#include "presentation/CameraMgr.h"
#include "publisher/KXSDKTime.h"
#include "support/AllocationCounter.h"
#include "ui/FlyRewardProxy.h"
#include "ui/MainWindow.h"
#include "ui/TipPanelProxy.h"
#include "ui/WindowMgr.h"

namespace {

using KXGames::Bundles::Internal::KXSDKTime;

// The camera gliding under a slow drag, and a handful of coins sent flying to the top bar twice a
// second and the cash going up once a second, as collections do.
void DriveWorld(long frame) {
    const float t = static_cast<float>(frame) * BenchGame::kStep;
    const Vector3 home = CameraMgr::StartPos[0];
    CameraMgr::Instance().SetTargetPos(home + Vector3{0.8f * std::sin(t), 0.5f * std::sin(0.7f * t), 0.0f});
    if (frame % 30 == 0) Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Cash, home, 5});
    if (frame % 60 == 0) CurrencyMgr::Instance().AddCash(1234.0 + CurrencyMgr::Instance().Gold() * 0.01);
}

// With REELSTACK_ALLOC_STACKS set, the call chains of the allocations counted in a case's frames are
// written out after them, each once with its count (file offsets: scripts/alloc-stacks.py names them).
class StackRecord {
public:
    StackRecord() : m_on(std::getenv("REELSTACK_ALLOC_STACKS") != nullptr) {
        if (!m_on) return;
        AllocationCounter::ClearStacks();
        AllocationCounter::RecordStacks(true);
    }
    void Print() {
        if (!m_on) return;
        m_on = false;
        AllocationCounter::RecordStacks(false);
        AllocationCounter::PrintStacks();
    }
    ~StackRecord() { Print(); }

private:
    bool m_on;
};

// Undrawn frames until a minute of play turns. Each turn sends the play clock's analytics events (for
// the first hours of play) and hands them to the services' thread, which allocates; the drawn frames
// that follow, well under a minute of game time, are the steady frames between two turns. The
// logic-only cases run for hours of game time and count the turns' allocations with the rest.
void PastAMinuteTurn(BenchGame& game, const std::function<void(long)>& drive) {
    const bool drawing = game.Drawing();
    game.SetDrawing(false);
    const int minutes = KXSDKTime::Instance().CountMinutes();
    for (int i = 0; i < 4000 && KXSDKTime::Instance().CountMinutes() == minutes; ++i)
        game.Frame(drive);
    game.SetDrawing(drawing);
}

// The timed frames of a world bench, driven by `drive`: the allocations they make (named by their call
// chains when asked for) and the minutes of play that turned in them. Returns the number of frames.
long TimeFrames(benchmark::State& state, BenchGame& game, const std::function<void(long)>& drive) {
    StackRecord stacks;
    AllocationCounter allocations;
    const int minutesBefore = KXSDKTime::Instance().CountMinutes();
    long frames = 0;
    for (auto _ : state) {
        game.Frame(drive);
        ++frames;
    }
    const long allocated = allocations.Count();
    stacks.Print();
    game.SetDrawing(true);
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    state.counters["minutes_turned"] = KXSDKTime::Instance().CountMinutes() - minutesBefore;
    return frames;
}

// One game for the whole program (its managers are process-wide): each case opens more floors on it.
BenchGame& TheGame(int floors) {
    // Never destroyed: the engine it runs on goes away at exit before it could be.
    static BenchGame& game = *new BenchGame;
    static bool open = game.Open();
    if (open) game.OpenFloors(floors);
    return game;
}

// Arguments: floors open, drawn (1) or logic alone (0).
void BM_MainScreenFrame(benchmark::State& state) {
    BenchGame& game = TheGame(static_cast<int>(state.range(0)));
    if (!game.Ready()) {
        state.SkipWithError("no offscreen GL, or the game did not reach the main screen");
        return;
    }
    const bool drawn = state.range(1) != 0;
    game.SetDrawing(drawn);
    if (drawn) PastAMinuteTurn(game, DriveWorld);
    // A second of frames first, so that every text of the top bar has changed once in this setting.
    game.Frames(60, DriveWorld);
    const std::uint64_t runsBefore = TextRenderer::Instance().Misses();
    const long frames = TimeFrames(state, game, DriveWorld);
    // Texts drawn anew (each a run of glyphs rendered), per second of game time: the texts that change.
    if (drawn)
        state.counters["new_texts_per_s"] =
            static_cast<double>(TextRenderer::Instance().Misses() - runsBefore) /
            (static_cast<double>(frames) * static_cast<double>(BenchGame::kStep));
    state.counters["floors_open"] = static_cast<double>(game.FloorsOpen());
    if (drawn) {
        state.counters["renderers"] = static_cast<double>(game.Scene().SubmittedRenderers());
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
    BenchGame& game = TheGame(9);
    auto* main = WindowMgr::Instance().GetWindow<MainWindow>();
    auto* bubble = main != nullptr ? dynamic_cast<FlyRewardProxy*>(main->flyRewardProxy.get()) : nullptr;
    if (!game.Ready() || bubble == nullptr) {
        state.SkipWithError("no offscreen GL, or the game did not reach the main screen with its bubble");
        return;
    }
    const bool drawn = state.range(0) != 0;
    game.SetDrawing(drawn);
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
    auto keepUp = [&](long frame) {
        if (!boosts.DoubleIncome || boosts.GetTime(FlyRewardType::DoubleIncome) < 5)
            Send::SendMsg(SendType::OnStartADTime, {FlyRewardType::DoubleIncome});
        if (boosts.GetTime(FlyRewardType::IncomeReward) < 5)
            Send::SendMsg(SendType::OnStartRewardTime, {FlyRewardType::IncomeReward, 600.0f});
        if (boosts.GetTime(FlyRewardType::MovieRevenue) < 5)
            Send::SendMsg(SendType::OnStartRewardTime, {FlyRewardType::MovieRevenue, 600.0f});
        if (!bubble->ItemGO->ActiveSelf()) Send::SendMsg(SendType::ShowFlyReward);
        DriveWorld(frame);
    };
    const std::function<void(long)> drive = keepUp;
    if (drawn) PastAMinuteTurn(game, drive);
    // Warm: every text of the column and the bubble's flights laid out once.
    game.Frames(600, drive);
    TimeFrames(state, game, drive);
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
