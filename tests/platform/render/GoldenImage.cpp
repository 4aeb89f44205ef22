// GoldenImage: loading, comparing and rewriting golden pictures.
#include "platform/render/GoldenImage.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include <fmt/format.h>

#include "platform/render/Renderer.h"

namespace {

// The extension is appended as text, so callers pass the name without it: "lit_scene" becomes
// golden/lit_scene.png under the fixture folder fixed at build time.
std::filesystem::path GoldenPath(const std::string& name) {
    return std::filesystem::path(REELSTACK_FIXTURE_DIR) / "golden" / (name + ".png");
}

bool UpdateRequested() {
    const char* v = std::getenv("REELSTACK_UPDATE_GOLDEN");
    return v != nullptr && std::string_view(v) == "1";
}

} // namespace

// `rgba` must hold width * height * 4 bytes with no padding between rows, because its pixels are
// found by width alone.
GoldenResult CompareWithGolden(const std::string& name, const std::vector<std::uint8_t>& rgba, int width,
                               int height, int tolerance, double maxBadFraction) {
    GoldenResult r;
    const std::filesystem::path golden = GoldenPath(name);
    // Checked before the golden is loaded, so that a picture that does not exist yet can be
    // created; nothing is compared in such a run.
    if (UpdateRequested()) {
        r.ok = Renderer::WritePng(golden, rgba.data(), width, height);
        r.message = r.ok ? "golden rewritten: " + golden.string() : "cannot write " + golden.string();
        return r;
    }
    const std::filesystem::path outDir = std::filesystem::path(REELSTACK_BINARY_DIR) / "golden";
    const auto writeActual = [&] {
        Renderer::WritePng(outDir / (name + ".actual.png"), rgba.data(), width, height);
    };

    SDL_Surface* loaded = IMG_Load(golden.string().c_str());
    if (loaded == nullptr) {
        writeActual();
        r.message =
            fmt::format("no golden {} (run with REELSTACK_UPDATE_GOLDEN=1 to create it)", golden.string());
        return r;
    }
    // A PNG may load as palette or RGB; RGBA32 means the bytes R, G, B, A in that order on any
    // machine, matching `rgba`.
    SDL_Surface* g = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // Must come before the loop, which uses one width and height to index both pictures.
    if (g->w != width || g->h != height) {
        r.message = fmt::format("size {}x{} but golden is {}x{}", width, height, g->w, g->h);
        SDL_FreeSurface(g);
        writeActual();
        return r;
    }
    std::vector<std::uint8_t> diff(rgba.size(), 0);
    std::size_t bad = 0;
    int worst = 0;
    for (int y = 0; y < height; ++y) {
        // SDL may pad its rows, so they are stepped by pitch in bytes, not by width * 4.
        const auto* grow =
            static_cast<const std::uint8_t*>(g->pixels) + static_cast<std::ptrdiff_t>(y) * g->pitch;
        for (int x = 0; x < width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(x)) *
                                  4;
            int d = 0;
            // The worst of the three colour channels decides; alpha is not compared. Differences
            // of 3, 9 and 0 give 9, which is off at a tolerance of 8, while 8 itself still passes.
            for (int c = 0; c < 3; ++c)
                d = std::max(d, std::abs(static_cast<int>(rgba[i + c]) - static_cast<int>(grow[x * 4 + c])));
            worst = std::max(worst, d);
            const bool off = d > tolerance;
            bad += off ? 1 : 0;
            // Differing pixels in red over a faint copy of the frame.
            diff[i] = off ? 255 : static_cast<std::uint8_t>(rgba[i] / 4);
            diff[i + 1] = off ? 0 : static_cast<std::uint8_t>(rgba[i + 1] / 4);
            diff[i + 2] = off ? 0 : static_cast<std::uint8_t>(rgba[i + 2] / 4);
            diff[i + 3] = 255;
        }
    }
    SDL_FreeSurface(g);
    // A 160x240 frame has 38400 pixels, so at a limit of 0.002 up to 76 may differ and 77 fail.
    const double fraction = static_cast<double>(bad) / (static_cast<double>(width) * height);
    r.ok = fraction <= maxBadFraction;
    r.message = fmt::format("{}: {} of {} pixels differ by more than {} (worst {})", name, bad,
                            width * height, tolerance, worst);
    if (!r.ok) {
        writeActual();
        Renderer::WritePng(outDir / (name + ".diff.png"), diff.data(), width, height);
        r.message += fmt::format("; wrote {}/{}.actual.png and .diff.png", outDir.string(), name);
    }
    return r;
}
