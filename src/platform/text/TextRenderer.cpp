// TextRenderer: rendering runs with SDL_ttf into textures, caching them, and placing them by baseline.
#include "platform/text/TextRenderer.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Texture.h"
#include "platform/text/Utf8.h"

TextRenderer& TextRenderer::Instance() {
    static TextRenderer renderer;
    return renderer;
}

std::size_t TextRenderer::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string_view>()(k.text);
    h ^= (static_cast<std::size_t>(k.face) * 0x9E3779B97F4A7C15ull) + (static_cast<std::size_t>(k.pixelSize) << 20) +
         static_cast<std::size_t>(k.outline);
    return h;
}

const TextRenderer::RunImage* TextRenderer::GetRun(std::string_view text, int face, int pixelSize, int outline) {
    // The probe key keeps its string's capacity, so a hit allocates nothing.
    m_probe.text.assign(text.data(), text.size());
    m_probe.face = face;
    m_probe.pixelSize = pixelSize;
    m_probe.outline = outline;
    ++m_clock;
    if (auto it = m_runs.find(m_probe); it != m_runs.end()) {
        ++m_hits;
        it->second.lastUse = m_clock;
        return it->second.texture ? &it->second : nullptr;
    }
    ++m_misses;
    if (m_runs.size() >= m_capacity) Evict();
    RunImage image;
    image.lastUse = m_clock;
    image.outline = outline;
    TTF_Font* font = FontLibrary::Instance().Font(face, pixelSize, outline);
    if (font != nullptr && !text.empty()) {
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, m_probe.text.c_str(), white);
        if (s != nullptr) {
            image.texture = Texture::FromSurface(s);
            image.width = s->w;
            image.height = s->h;
            // SDL_ttf draws an outlined run moved right and down by the outline, and counts the
            // outline twice in the outlined font's ascent: the plain face's ascent places the baseline.
            TTF_Font* plain = outline > 0 ? FontLibrary::Instance().Font(face, pixelSize, 0) : font;
            image.ascent = TTF_FontAscent(plain != nullptr ? plain : font) + outline;
            SDL_FreeSurface(s);
        } else if (text.find_first_not_of(' ') != std::string_view::npos) {
            // Runs of nothing but spaces have no picture and need none.
            Log::ErrorF("Text: cannot render a run ({})", TTF_GetError());
        }
    }
    auto [it, inserted] = m_runs.emplace(m_probe, std::move(image));
    return it->second.texture ? &it->second : nullptr;
}

void TextRenderer::Evict() {
    // Drop the older half: one sort now and then instead of a list touched on every hit.
    std::vector<std::uint64_t> uses;
    uses.reserve(m_runs.size());
    for (const auto& [key, image] : m_runs) uses.push_back(image.lastUse);
    std::nth_element(uses.begin(), uses.begin() + static_cast<std::ptrdiff_t>(uses.size() / 2), uses.end());
    const std::uint64_t cut = uses[uses.size() / 2];
    for (auto it = m_runs.begin(); it != m_runs.end();) {
        if (it->second.lastUse < cut) it = m_runs.erase(it);
        else ++it;
    }
}

void TextRenderer::Clear() { m_runs.clear(); }

void TextRenderer::Draw(Renderer2D& r, const TextLayout& layout, Vector2 boxMin, Color color, const TextEffect& effect,
                        const Matrix4x4* transform) {
    const float upp = layout.UnitsPerPixel();
    const float top = boxMin.y + layout.BoxSize().y;
    const int px = layout.PixelSize();
    const int outlinePx = effect.kind == TextEffect::Kind::Outline
                              ? std::max(1, static_cast<int>(std::lround(effect.distance / upp)))
                              : 0;
    const auto place = [&](const TextRun& run, const RunImage& img, Vector2 offset, Color tint) {
        const float x0 = boxMin.x + run.x - static_cast<float>(img.outline) * upp + offset.x;
        const float yTop = top - (run.baseline - static_cast<float>(img.ascent) * upp) + offset.y;
        const Vector2 min{x0, yTop - static_cast<float>(img.height) * upp};
        const Vector2 max{x0 + static_cast<float>(img.width) * upp, yTop};
        r.DrawSprite(img.texture.get(), min, max, tint, 1.0f, transform);
    };
    for (const TextRun& run : layout.Runs()) {
        if (run.text.empty()) continue;
        if (effect.kind == TextEffect::Kind::Outline) {
            if (const RunImage* o = GetRun(run.text, run.face, px, outlinePx)) place(run, *o, {}, effect.color);
        } else if (effect.kind == TextEffect::Kind::Shadow) {
            if (const RunImage* s = GetRun(run.text, run.face, px, 0))
                place(run, *s, {effect.distance, -effect.distance}, effect.color);
        }
        if (const RunImage* img = GetRun(run.text, run.face, px, 0)) place(run, *img, {}, color);
    }
}

int TextRenderer::CountMissingGlyphs(std::string_view text, CjkFace cjk) {
    FontLibrary& fonts = FontLibrary::Instance();
    if (!fonts.Ready()) return static_cast<int>(Utf8::Decode(text).size());
    int missing = 0;
    for (char32_t c : Utf8::Decode(text)) {
        if (Utf8::IsInvisible(c)) continue;
        if (fonts.FaceFor(c, cjk) < 0) ++missing;
    }
    return missing;
}

int TextRenderer::CountMissingGlyphs(std::string_view text, std::string_view languageTag) {
    return CountMissingGlyphs(text, TextLanguage::FromTag(languageTag));
}

int TextRenderer::CountMissingGlyphs(std::string_view text, int languageCode) {
    return CountMissingGlyphs(text, TextLanguage::FromCode(languageCode));
}
