// Text benches: a screen full of text, laying it out, and the run cache's hit and miss.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/text/TextRenderer.h"

namespace {

// Times text at three depths: building layouts on the CPU, drawing prepared layouts through a
// hidden window's GL context, and asking the shared text renderer for single runs. The layout and
// drawing benches share the same forty strings, so their times can be set side by side. The
// benches that reach GL create their window first and clear the renderer's cache before that
// window goes out of scope.
const char* const kLines[] = {
    "Collect your box office earnings!", "收集票房收入，升级摄影棚。",
    "Größere Studios, mehr Einnahmen",   "興行収入を受け取ろう！",
    "박스오피스 수익을 모으세요!",       "เก็บรายได้จากบ็อกซ์ออฟฟิศของคุณ",
    "Соберите кассовые сборы!",          "Thu tiền phòng vé của bạn!",
    "Income 1.25M/s  Diamonds 340",
};

// Forty lines of 28-unit text down a 750x1334 screen, in nine languages.
std::vector<std::string> ScreenOfText() {
    std::vector<std::string> out;
    // The modulus must equal the number of entries in kLines. The appended index keeps repeats
    // apart: 0 and 9 pick the same line but end in "0" and "9".
    for (int i = 0; i < 40; ++i)
        out.push_back(kLines[i % 9] + std::string(" ") + std::to_string(i));
    return out;
}

void BM_LayoutScreenOfText(benchmark::State& state) {
    const std::vector<std::string> lines = ScreenOfText();
    TextStyle s;
    s.fontSize = 28;
    for (auto _ : state) {
        // One iteration lays out all forty lines, so the reported time is per screen, not per
        // line.
        for (const std::string& l : lines)
            benchmark::DoNotOptimize(TextLayout::Build(l, s, {730, 33}));
    }
}
BENCHMARK(BM_LayoutScreenOfText)->Unit(benchmark::kMicrosecond);

void BM_DrawScreenOfText(benchmark::State& state) {
    // The final 0 keeps a driver already set in the environment; it has to run before the window
    // is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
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
    const std::vector<std::string> lines = ScreenOfText();
    std::vector<TextLayout> layouts;
    TextStyle s;
    s.fontSize = 28;
    for (const std::string& l : lines)
        layouts.push_back(TextLayout::Build(l, s, {730, 33}));
    TextRenderer& text = TextRenderer::Instance();
    Renderer2D& ui = r.renderer->Canvas();
    for (auto _ : state) {
        r.renderer->BeginFrame();
        ui.ResetStats();
        ui.BeginScreen(750, 1334);
        // Baselines step down by 33: the first line gets y = 1301, the fortieth y = 14.
        for (std::size_t i = 0; i < layouts.size(); ++i)
            text.Draw(ui, layouts[i], {10, 1334.0f - 33.0f * static_cast<float>(i + 1)}, Color::White(),
                      {TextEffect::Kind::Outline, Color::Black(), 2.0f});
        ui.End();
        // Waits for GL to complete the frame, so its cost falls inside the iteration; wall time
        // counts that wait.
        glFinish();
    }
    state.counters["batches"] = static_cast<double>(ui.BatchCount());
    // The renderer is a singleton and outlives this function's window, so its runs go while the
    // context still exists.
    text.Clear();
}
BENCHMARK(BM_DrawScreenOfText)->Unit(benchmark::kMillisecond)->UseRealTime();

// The cache answers from a run already drawn: one hash of the text, no allocation.
void BM_RunCacheHit(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions o;
    o.width = 64;
    o.height = 64;
    o.visibility = WindowVisibility::Hidden;
    WindowResult w = Window::Create(o);
    if (!w) {
        state.SkipWithError("no GL context");
        return;
    }
    TextRenderer& text = TextRenderer::Instance();
    const int face = FontLibrary::Instance().PrimaryFace();
    // Primes the cache with the very arguments the loop uses, leaving the first draw untimed.
    text.GetRun("Income 1.25M/s", face, 28, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(text.GetRun("Income 1.25M/s", face, 28, 0));
    text.Clear();
}
BENCHMARK(BM_RunCacheHit);

// A run never seen: shaped, rasterised by SDL_ttf and uploaded as a texture.
void BM_RunCacheMiss(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions o;
    o.width = 64;
    o.height = 64;
    o.visibility = WindowVisibility::Hidden;
    WindowResult w = Window::Create(o);
    if (!w) {
        state.SkipWithError("no GL context");
        return;
    }
    TextRenderer& text = TextRenderer::Instance();
    text.SetCapacity(512);
    const int face = FontLibrary::Instance().PrimaryFace();
    std::uint64_t n = 0;
    std::string s;
    for (auto _ : state) {
        // The counter never repeats a text: "Income 1/s", then "Income 2/s". Building the string
        // is part of the measured time.
        s = "Income " + std::to_string(++n) + "/s";
        benchmark::DoNotOptimize(text.GetRun(s, face, 28, 0));
    }
    text.Clear();
    // The capacity belongs to the shared instance, so 512 would otherwise carry over into benches
    // run later.
    text.SetCapacity(2048);
}
BENCHMARK(BM_RunCacheMiss)->Unit(benchmark::kMicrosecond);

} // namespace
