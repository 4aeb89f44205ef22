// Engine benches: a frame of 2,000 behaviours (all busy, or nearly all still), building a 50-node template,
// copying a tree, frames of tweens and routines.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/tween/Tweens.h"

// Counts heap allocations so the frame benches can report how many a steady frame makes (it should be none).
namespace {
// Atomic because any thread may allocate. The benches use the difference between two reads, so
// allocations made during set-up do not matter.
std::atomic<long> g_allocations{0};
}
// Replaces the program's global operator new; the default array form calls this one, so strings,
// vectors and new[] are counted too.
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like running out of memory, so an empty request
    // asks for one byte.
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// Update does a single addition, so a frame's time is nearly all the engine's cost of reaching the
// behaviours. ReadFields lets a template set the speed.
class Spinner : public Behaviour {
public:
    float speed = 1.0f;
    void Update() override { angle += speed; }
    void ReadFields(FieldReader& r) override { r.Read("speed", speed); }
    float angle = 0.0f;
};

// Frames of the engine over `count` objects under one root, each given its behaviour by `add`; the
// allocations per frame and the objects stepped.
void TimeSteps(benchmark::State& state, int count, void (*add)(GameObject*, int)) {
    // Objects left by an earlier bench would be stepped too and spoil the figures, hence the reset
    // here and at the end.
    Engine::Instance().Reset();
    GameObject* root = GameObject::Create("Root");
    for (int i = 0; i < count; ++i)
        add(GameObject::Create("Obj", root->GetTransform()), i);
    // One untimed step before the count is read keeps first-frame work out of both figures.
    Engine::Instance().Step(0.016f);
    long before = g_allocations.load();
    for (auto _ : state)
        Engine::Instance().Step(0.016f);
    // An average over the timed frames: 50 allocations in 1,000 frames show as 0.05, so a rare
    // allocation still shows above zero.
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * count);
    Engine::Instance().Reset();
}

void BM_StepWithBehaviours(benchmark::State& state) {
    TimeSteps(state, static_cast<int>(state.range(0)),
              [](GameObject* go, int) { go->AddComponent<Spinner>(); });
}
BENCHMARK(BM_StepWithBehaviours)->Arg(2000);

// Most behaviours of a played game (pictures, texts, colliders) have nothing to do each frame: a frame
// of 2,000 of which one in twenty has an Update, the shape of the main screen with a world.
class Still : public Behaviour {};

void BM_StepMostlyStill(benchmark::State& state) {
    TimeSteps(state, static_cast<int>(state.range(0)), [](GameObject* go, int i) {
        // With 2,000 objects, i = 0, 20, ... 1980 get a Spinner: 100 with an Update and 1,900
        // without.
        if (i % 20 == 0)
            go->AddComponent<Spinner>();
        else
            go->AddComponent<Still>();
    });
}
BENCHMARK(BM_StepMostlyStill)->Arg(2000);

// 50 nodes: a root, 7 rows of 6 children, each child with a component and a transform.
std::string FiftyNodeTemplate() {
    std::string text = R"({ "name": "Big", "children": [)";
    for (int row = 0; row < 7; ++row) {
        // The comma goes before every entry but the first, since JSON allows none after the last.
        if (row > 0) text += ",";
        text += R"({ "name": "Row)" + std::to_string(row) + R"(", "transform": { "position": [0, )" +
                std::to_string(row) + R"(, 0] }, "children": [)";
        for (int c = 0; c < 6; ++c) {
            if (c > 0) text += ",";
            // The type must match the name the benches register, and speed 2 stands in place of
            // the field's default of 1.
            text +=
                R"({ "name": "Cell)" + std::to_string(c) +
                R"(", "transform": { "position": [1, 0, 0], "scale": [1, 1, 1] }, "components": [ { "type": "Spinner", "speed": 2 } ] })";
        }
        text += "]}";
    }
    text += "]}";
    return text;
}

void BM_InstantiateTemplate50(benchmark::State& state) {
    Engine::Instance().Reset();
    ComponentRegistry::Register<Spinner>("Spinner");
    TemplateLibrary::Instance().AddSource("bench/Big", FiftyNodeTemplate());
    auto loaded = TemplateLibrary::Instance().Load("bench/Big");
    if (!loaded) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    // A check on the generated text: 1 root + 7 rows + 42 cells should give 50.
    state.counters["nodes"] = loaded.value->NodeCount();
    for (auto _ : state) {
        GameObject* go = Instantiate("bench/Big");
        benchmark::DoNotOptimize(go);
        // Destroying the tree is left off the clock, and doing it on each pass keeps the engine
        // from filling with copies.
        state.PauseTiming();
        DestroyImmediate(go);
        state.ResumeTiming();
    }
    Engine::Instance().Reset();
    ComponentRegistry::Unregister("Spinner");
}
BENCHMARK(BM_InstantiateTemplate50);

void BM_InstantiateCopy50(benchmark::State& state) {
    Engine::Instance().Reset();
    ComponentRegistry::Register<Spinner>("Spinner");
    TemplateLibrary::Instance().AddSource("bench/Big", FiftyNodeTemplate());
    // The one tree built from the template; it lives until the Reset below, and each pass copies
    // it instead of going back to the template.
    GameObject* original = Instantiate("bench/Big");
    for (auto _ : state) {
        GameObject* go = Instantiate(original);
        benchmark::DoNotOptimize(go);
        state.PauseTiming();
        DestroyImmediate(go);
        state.ResumeTiming();
    }
    Engine::Instance().Reset();
    ComponentRegistry::Unregister("Spinner");
}
BENCHMARK(BM_InstantiateCopy50);

void BM_StepWithTweens(benchmark::State& state) {
    Engine::Instance().Reset();
    const int count = static_cast<int>(state.range(0));
    GameObject* root = GameObject::Create("Root");
    std::vector<Transform*> targets;
    for (int i = 0; i < count; ++i)
        targets.push_back(GameObject::Create("T", root->GetTransform())->GetTransform());
    // So long a duration that no tween finishes during the run: at 0.016 s a step it would take
    // about 62 billion steps.
    for (Transform* t : targets)
        Tweens::LocalMove(t, {1, 1, 1}, 1e9f);
    Engine::Instance().Step(0.016f);
    long before = g_allocations.load();
    for (auto _ : state)
        Engine::Instance().Step(0.016f);
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * count);
    Engine::Instance().Reset();
}
BENCHMARK(BM_StepWithTweens)->Arg(500);

// Loops for ever, so the number of live routines stays constant. 0.05 s spans just over three
// steps of 0.016 s, so in most frames a routine merely goes on waiting.
Routine Ticker(int* ticks) {
    for (;;) {
        co_await WaitForSeconds{0.05f};
        ++*ticks;
    }
}

void BM_StepWithRoutines(benchmark::State& state) {
    Engine::Instance().Reset();
    const int count = static_cast<int>(state.range(0));
    auto* runner = GameObject::Create("Runner")->AddComponent<RoutineRunner>();
    int ticks = 0;
    for (int i = 0; i < count; ++i)
        runner->StartRoutine(Ticker(&ticks));
    Engine::Instance().Step(0.016f);
    long before = g_allocations.load();
    for (auto _ : state)
        Engine::Instance().Step(0.016f);
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * count);
    benchmark::DoNotOptimize(ticks);
    // Drops the routines while ticks, whose address they hold, is still in scope.
    Engine::Instance().Reset();
}
BENCHMARK(BM_StepWithRoutines)->Arg(500);

} // namespace
