// TextRenderer: rendering runs with SDL_ttf into textures, caching them, and placing them by baseline.
#include "platform/text/TextRenderer.h"

#include <SDL2/SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Texture.h"
#include "platform/text/Utf8.h"

namespace {

// Atlas pages: a few of these hold every run a screen or two needs.
constexpr int kPage = 1024;
constexpr std::size_t kMaxPages = 4;
// Empty pixels around each run, so filtering never picks up a neighbour.
constexpr int kPad = 2;
// The tallest band a shelf clears: a run at most a quarter page high, with padding above and below.
// Bytes of run text a spare slot of the cache has room for before it must grow.
constexpr std::size_t kSpareTextRoom = 31;
constexpr int kMaxBand = kPage / 4 + 2 * kPad;
// The most shelves the pages can hold at once: each takes a row of pixels and its padding at least.
constexpr std::size_t kMaxShelves = kMaxPages * static_cast<std::size_t>(kPage / (1 + kPad));

} // namespace

TextRenderer& TextRenderer::Instance() {
    static TextRenderer renderer;
    return renderer;
}

std::size_t TextRenderer::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string_view>()(k.text);
    h ^= (static_cast<std::size_t>(k.face) * 0x9E3779B97F4A7C15ull) +
         (static_cast<std::size_t>(k.pixelSize) << 20) + static_cast<std::size_t>(k.outline);
    return h;
}

const TextRenderer::RunImage* TextRenderer::GetRun(std::string_view text, int face, int pixelSize,
                                                   int outline) {
    // The probe key keeps its string's capacity, so a hit allocates nothing.
    m_probe.text.assign(text.data(), text.size());
    m_probe.face = face;
    m_probe.pixelSize = pixelSize;
    m_probe.outline = outline;
    ++m_clock;
    if (auto it = m_runs.find(m_probe); it != m_runs.end()) {
        ++m_hits;
        it->second.lastUse = m_clock;
        return it->second.texture != nullptr ? &it->second : nullptr;
    }
    ++m_misses;
    if (m_runs.size() >= m_capacity) Evict();
    FillSpares();
    RunImage image;
    image.lastUse = m_clock;
    image.outline = outline;
    TTF_Font* font = FontLibrary::Instance().Font(face, pixelSize, outline);
    if (font != nullptr && !text.empty()) {
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, m_probe.text.c_str(), white);
        if (s != nullptr) {
            image.width = s->w;
            image.height = s->h;
            // SDL_ttf draws an outlined run moved right and down by the outline, and counts the
            // outline twice in the outlined font's ascent: the plain face's ascent places the baseline.
            TTF_Font* plain = outline > 0 ? FontLibrary::Instance().Font(face, pixelSize, 0) : font;
            image.ascent = TTF_FontAscent(plain != nullptr ? plain : font) + outline;
            int page = 0;
            int x = 0;
            int y = 0;
            const bool fits = s->w + kPad <= kPage && s->h + kPad <= kPage / 4 && CoverageOf(s);
            bool placed = fits && Place(s->w, s->h, page, x, y);
            if (fits && !placed) {
                Recycle();
                placed = Place(s->w, s->h, page, x, y);
            }
            if (placed) {
                const Texture* t = m_pages[static_cast<std::size_t>(page)].get();
                glBindTexture(GL_TEXTURE_2D, t->Id());
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, s->w, s->h, GL_RED, GL_UNSIGNED_BYTE,
                                m_coverage.data());
                const float p = static_cast<float>(kPage);
                image.texture = t;
                // v counts from the picture's bottom; pages are stored top row first.
                image.uv = {static_cast<float>(x) / p, 1.0f - static_cast<float>(y + s->h) / p,
                            static_cast<float>(x + s->w) / p, 1.0f - static_cast<float>(y) / p};
            } else {
                // Bigger than a page: a texture of its own.
                image.own = Texture::FromSurface(s);
                image.texture = image.own.get();
            }
            SDL_FreeSurface(s);
        } else if (text.find_first_not_of(' ') != std::string_view::npos) {
            // Runs of nothing but spaces have no picture and need none.
            Log::ErrorF("Text: cannot render a run ({})", TTF_GetError());
        }
    }
    Runs::iterator it;
    if (!m_spare.empty()) {
        // A slot given up by an evicted or recycled run: its key keeps the room of its old text.
        Runs::node_type node = std::move(m_spare.back());
        m_spare.pop_back();
        node.key().text.assign(m_probe.text);
        node.key().face = face;
        node.key().pixelSize = pixelSize;
        node.key().outline = outline;
        node.mapped() = std::move(image);
        it = m_runs.insert(std::move(node)).position;
    } else {
        it = m_runs.emplace(m_probe, std::move(image)).first;
    }
    return it->second.texture != nullptr ? &it->second : nullptr;
}

void TextRenderer::FillSpares() {
    // Every slot the cache may ever hold is made at the first miss, with room for a longish run, and
    // the table sized for them all: from then on a new text (a counter ticking) takes a spare slot and
    // asks nothing of the heap.
    // The shelves and pages too: a shelf filled by a ticking counter opens the next without the heap.
    if (m_shelves.capacity() < kMaxShelves) {
        m_shelves.reserve(kMaxShelves);
        m_pages.reserve(kMaxPages);
        // The biggest run a page takes.
        m_coverage.reserve(static_cast<std::size_t>(kPage) * (kPage / 4));
    }
    if (m_runs.size() + m_spare.size() >= m_capacity) return;
    m_runs.reserve(m_capacity);
    m_spare.reserve(m_capacity);
    for (int i = 0; m_runs.size() + m_spare.size() < m_capacity; ++i) {
        Key key;
        key.face = -1 - i;
        key.text.reserve(kSpareTextRoom);
        // Made through the table, the only way to get a slot of its own kind; a real run that happens
        // to have this key stays where it is.
        if (auto [it, made] = m_runs.emplace(std::move(key), RunImage{}); made)
            m_spare.push_back(m_runs.extract(it));
    }
}

void TextRenderer::Release(Runs::iterator it) {
    Runs::node_type node = m_runs.extract(it);
    node.mapped() = RunImage{};
    m_spare.push_back(std::move(node));
}

void TextRenderer::Recycle() {
    // Every page is full: start them over. The page textures stay (a batch being drawn may point at
    // one); only their pixels and the runs in them go.
    while (!m_runs.empty())
        Release(m_runs.begin());
    m_shelves.clear();
    m_nextY = 0;
    m_fillPage = 0;
    // Their old pixels go band by band, as new shelves are laid on them.
    ++m_recycles;
}

bool TextRenderer::Place(int w, int h, int& page, int& x, int& y) {
    // A shelf of about the run's height with room left on it.
    for (Shelf& shelf : m_shelves) {
        if (shelf.height >= h && shelf.height <= h + h / 4 + 2 && shelf.x + w + kPad <= kPage) {
            page = shelf.page;
            x = shelf.x;
            y = shelf.y;
            shelf.x += w + kPad;
            return true;
        }
    }
    if (m_nextY == 0 || m_nextY + h + kPad > kPage) {
        // Start the page being filled, or go on to the next: a recycled one, or a new one while
        // there are fewer than the most.
        const std::size_t next = m_nextY == 0 ? m_fillPage : m_fillPage + 1;
        if (next >= kMaxPages) return false;
        // A new page is left uncleared: each shelf clears its own band before its first run goes in.
        if (next >= m_pages.size()) m_pages.push_back(Texture::Coverage(kPage, kPage));
        m_fillPage = next;
        m_nextY = kPad;
    }
    Shelf shelf;
    shelf.page = static_cast<int>(m_fillPage);
    shelf.y = m_nextY;
    shelf.height = h;
    shelf.x = kPad + w + kPad;
    m_nextY += h + kPad;
    m_shelves.push_back(shelf);
    ClearBand(shelf.page, shelf.y - kPad, std::min(kPage, m_nextY));
    page = shelf.page;
    x = kPad;
    y = shelf.y;
    return true;
}

bool TextRenderer::CoverageOf(const SDL_Surface* s) {
    // A run is drawn in white, so its alpha is all a page keeps of it: pages hold one byte a pixel and
    // draw as white with that coverage.
    if (s->format == nullptr || s->format->BytesPerPixel != 4 || s->format->Amask == 0) return false;
    const std::size_t w = static_cast<std::size_t>(s->w);
    const std::size_t h = static_cast<std::size_t>(s->h);
    if (w * h > m_coverage.capacity()) return false;
    m_coverage.resize(w * h);
    const Uint32 mask = s->format->Amask;
    const int shift = s->format->Ashift;
    for (std::size_t row = 0; row < h; ++row) {
        const auto* in = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                         row * static_cast<std::size_t>(s->pitch));
        std::uint8_t* out = m_coverage.data() + row * w;
        for (std::size_t col = 0; col < w; ++col)
            out[col] = static_cast<std::uint8_t>((in[col] & mask) >> shift);
    }
    return true;
}

void TextRenderer::ClearBand(int page, int y0, int y1) {
    // The rows of a shelf and the padding around it, so neither the gaps between its runs nor the
    // filtering at their edges ever shows pixels of a page's earlier life. One band of zeros serves
    // every shelf: its pages are the kernel's zero page until written, which they never are.
    static const std::unique_ptr<std::uint8_t, decltype(&std::free)> zeros(
        static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(kPage) * kMaxBand, 1)), &std::free);
    y0 = std::max(0, y0);
    if (y1 <= y0 || zeros == nullptr) return;
    glBindTexture(GL_TEXTURE_2D, m_pages[static_cast<std::size_t>(page)]->Id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, kPage, y1 - y0, GL_RED, GL_UNSIGNED_BYTE, zeros.get());
}

void TextRenderer::Evict() {
    // Drop the older half: one sort now and then instead of a list touched on every hit.
    std::vector<std::uint64_t>& uses = m_uses;
    uses.clear();
    uses.reserve(m_capacity);
    for (const auto& [key, image] : m_runs)
        uses.push_back(image.lastUse);
    std::nth_element(uses.begin(), uses.begin() + static_cast<std::ptrdiff_t>(uses.size() / 2), uses.end());
    const std::uint64_t cut = uses[uses.size() / 2];
    for (auto it = m_runs.begin(); it != m_runs.end();) {
        auto next = std::next(it);
        if (it->second.lastUse < cut) Release(it);
        it = next;
    }
}

void TextRenderer::Clear() {
    // Every run drawn so far goes with its pages; the next misses start filling fresh ones.
    while (!m_runs.empty())
        Release(m_runs.begin());
    m_shelves.clear();
    m_pages.clear();
    m_nextY = 0;
    m_fillPage = 0;
}

void TextRenderer::Draw(Renderer2D& r, const TextLayout& layout, Vector2 boxMin, Color color,
                        const TextEffect& effect, const Matrix4x4* transform) {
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
        SpriteQuad q;
        q.texture = img.texture;
        q.min = min;
        q.max = max;
        q.uv = img.uv;
        q.color = tint;
        q.transform = transform;
        r.Draw(q);
    };
    for (const TextRun& run : layout.Runs()) {
        if (run.text.empty()) continue;
        if (effect.kind == TextEffect::Kind::Outline) {
            if (const RunImage* o = GetRun(run.text, run.face, px, outlinePx))
                place(run, *o, {}, effect.color);
        } else if (effect.kind == TextEffect::Kind::Shadow) {
            if (const RunImage* s = GetRun(run.text, run.face, px, 0))
                place(run, *s, {effect.distance, -effect.distance}, effect.color);
        }
        if (const RunImage* img = GetRun(run.text, run.face, px, 0)) place(run, *img, {}, color);
    }
}

void TextRenderer::Prepare(const TextLayout& layout, const TextEffect& effect) {
    const int px = layout.PixelSize();
    const int outlinePx =
        effect.kind == TextEffect::Kind::Outline
            ? std::max(1, static_cast<int>(std::lround(effect.distance / layout.UnitsPerPixel())))
            : 0;
    for (const TextRun& run : layout.Runs()) {
        if (run.text.empty()) continue;
        if (outlinePx > 0) GetRun(run.text, run.face, px, outlinePx);
        GetRun(run.text, run.face, px, 0);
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
