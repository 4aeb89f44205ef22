// The interface's hot paths on a screen the size of the game's: four layers, a dozen windows of forty
// elements.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

RectTransform* Node(const char* name, Transform* parent, Vector2 size, Vector2 pos) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = static_cast<RectTransform*>(go->GetTransform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// Twelve windows of 40 elements (panels, texts, buttons, a grid of icons) spread over four layers;
// half of the windows are closed (inactive), as in play.
struct Screenful {
    Button* button = nullptr;
    Screenful() {
        Engine::Instance().Reset();
        Screen::SetSize(750, 1334);
        GameObject* root = GameObject::CreateWith<RectTransform>("UIRoot");
        root->AddComponent<Canvas>();
        root->AddComponent<EventSystem>();
        for (int layer = 0; layer < 4; ++layer) {
            RectTransform* panel = Node("Panel", root->GetTransform(), {0, 0}, {0, 0});
            panel->Stretch();
            auto* c = panel->GetGameObject()->AddComponent<Canvas>();
            c->SetOverrideSorting(true);
            c->SetSortingOrder(layer * 100);
            for (int w = 0; w < 3; ++w) {
                RectTransform* win = Node("Win", panel, {600, 900}, {0, static_cast<float>(w * 40)});
                win->GetGameObject()->AddComponent<CanvasGroup>();
                win->GetGameObject()->AddComponent<Image>();
                RectTransform* grid = Node("Grid", win, {560, 600}, {0, -100});
                auto* g = grid->GetGameObject()->AddComponent<GridLayoutGroup>();
                g->SetCellSize({120, 120});
                g->SetSpacing({10, 10});
                for (int i = 0; i < 24; ++i) {
                    RectTransform* cell = Node("Cell", grid, {1, 1}, {0, 0});
                    cell->GetGameObject()->AddComponent<Image>();
                    Text* t = Node("Text", cell, {100, 30}, {0, -40})->GetGameObject()->AddComponent<Text>();
                    t->SetText("12.5K");
                }
                for (int i = 0; i < 6; ++i) {
                    RectTransform* b = Node("Btn", win, {200, 80},
                                            {-150.0f + 300.0f * static_cast<float>(i % 2),
                                             300.0f - 90.0f * static_cast<float>(i / 2)});
                    b->GetGameObject()->AddComponent<Image>();
                    Button* btn = b->GetGameObject()->AddComponent<Button>();
                    btn->AddListener([] {});
                    if (layer == 0 && w == 2 && i == 0) button = btn;
                }
                if (w == 0 && layer > 0) win->GetGameObject()->SetActive(false);
            }
        }
        Canvas::ForceUpdateCanvases();
    }
    ~Screenful() { Engine::Instance().Reset(); }
};

// The front element under a point over a full screen (what the camera asks several times a frame).
void BM_HitTest(benchmark::State& state) {
    Screenful s;
    EventSystem* es = EventSystem::Current();
    Vector2 p{375.0f - 150.0f, 667.0f + 300.0f};
    for (auto _ : state)
        benchmark::DoNotOptimize(es->Raycast(p));
}
BENCHMARK(BM_HitTest);

// The pointer over empty screen: every element is tested and none is hit.
void BM_HitTestMiss(benchmark::State& state) {
    Screenful s;
    EventSystem* es = EventSystem::Current();
    for (auto _ : state)
        benchmark::DoNotOptimize(es->Raycast({2.0f, 2.0f}));
}
BENCHMARK(BM_HitTestMiss);

// The layout pass every canvas runs each frame (anchors kept, grids placed).
void BM_LayoutPass(benchmark::State& state) {
    Screenful s;
    for (auto _ : state)
        Canvas::ForceUpdateCanvases();
}
BENCHMARK(BM_LayoutPass);

// A frame of the full screen in which nothing on it moves: the canvases see that and skip the pass.
void BM_StillScreenFrame(benchmark::State& state) {
    Screenful s;
    Engine::Instance().Step(1.0f / 60.0f);
    for (auto _ : state)
        Engine::Instance().Step(1.0f / 60.0f);
}
BENCHMARK(BM_StillScreenFrame);

// A whole tap on a button: press, release, listener.
void BM_Click(benchmark::State& state) {
    Screenful s;
    EventSystem* es = EventSystem::Current();
    Vector2 p{375.0f - 150.0f, 667.0f + 300.0f + 80.0f};
    for (auto _ : state) {
        es->PointerPress(p);
        es->PointerRelease(p);
    }
    state.counters["pressed"] = s.button != nullptr;
}
BENCHMARK(BM_Click);

} // namespace

#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/CanvasRenderer.h"

namespace {

// The same screen drawn into a 750x1334 offscreen frame (texts cached after the first frame).
void BM_DrawScreen(benchmark::State& state) {
    WindowOptions o;
    o.width = 750;
    o.height = 1334;
    o.visibility = WindowVisibility::Hidden;
    o.vsync = VSync::Off;
    WindowResult w = Window::Create(o);
    if (!w) {
        state.SkipWithError("no GL context");
        return;
    }
    RendererResult r = Renderer::Create(*w.window);
    if (!r) {
        state.SkipWithError("no renderer");
        return;
    }
    {
        Screenful s;
        Renderer2D& canvas = r.renderer->Canvas();
        for (auto _ : state) {
            r.renderer->BeginFrame();
            canvas.ResetStats();
            CanvasRenderer::DrawScreen(canvas, 750, 1334);
            r.renderer->EndFrame();
        }
        state.counters["quads"] = canvas.QuadCount();
        state.counters["batches"] = canvas.BatchCount();
    }
    CanvasRenderer::ReleaseTextures();
    TextRenderer::Instance().Clear();
    TextureCache::Instance().Clear();
}
BENCHMARK(BM_DrawScreen)->Unit(benchmark::kMicrosecond);

} // namespace
