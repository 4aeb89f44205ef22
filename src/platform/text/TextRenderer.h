// TextRenderer: draws laid-out text through Renderer2D, with run pictures cached by (text, face, size,
// outline).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/text/TextLayout.h"

class Renderer2D;
class Texture;
struct SDL_Surface;

// Legibility over busy scenery: an outline around the glyphs, or a drop shadow below-right.
struct TextEffect {
    enum class Kind { None, Outline, Shadow };
    Kind kind = Kind::None;
    Color color = Color(0.0f, 0.0f, 0.0f, 0.5f);
    // Outline thickness, or shadow offset, in the caller's units.
    float distance = 2.0f;
};

class TextRenderer {
public:
    static TextRenderer& Instance();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Draws `layout` into the box whose lower-left corner is `boxMin` (the box's size is the
    // layout's). `transform` takes the caller's units to the space Renderer2D::Begin was given.
    void Draw(Renderer2D& r, const TextLayout& layout, Vector2 boxMin, Color color,
              const TextEffect& effect = {}, const Matrix4x4* transform = nullptr);
    // Puts the pictures `Draw` will need for `layout` onto the pages now. A frame does this for all of
    // its texts before its first draw: writing into a page that a queued draw already reads makes the
    // driver finish everything drawn so far, there and then.
    void Prepare(const TextLayout& layout, const TextEffect& effect = {});

    // Characters of `text` that no installed font can draw, for the language's CJK face.
    int CountMissingGlyphs(std::string_view text, CjkFace cjk);
    int CountMissingGlyphs(std::string_view text, std::string_view languageTag);
    // By the game's language code (22 Japanese, 23 Korean, 40/41 Chinese, ...).
    int CountMissingGlyphs(std::string_view text, int languageCode);

    // The cached picture of one run, made on a miss: a region of a shared atlas page (or a texture of
    // its own when it is too big for a page). White glyphs: colour comes from the tint.
    struct RunImage {
        const Texture* texture = nullptr;
        std::unique_ptr<Texture> own;
        Vector4 uv = {0.0f, 0.0f, 1.0f, 1.0f};
        int width = 0;
        int height = 0;
        // Pixels from the picture's top edge down to the baseline.
        int ascent = 0;
        int outline = 0;
        std::uint64_t lastUse = 0;
    };
    const RunImage* GetRun(std::string_view text, int face, int pixelSize, int outline);

    // Runs kept at most; the least recently drawn go first.
    void SetCapacity(std::size_t runs) { m_capacity = runs; }
    std::size_t CachedRuns() const { return m_runs.size(); }
    // Atlas pages in use (runs share them, so text batches into few draws).
    std::size_t AtlasPages() const { return m_pages.size(); }
    // Times every page was full and the atlas started over.
    std::uint64_t Recycles() const { return m_recycles; }
    std::uint64_t Hits() const { return m_hits; }
    std::uint64_t Misses() const { return m_misses; }
    // Drops every picture and page (before the GL context goes away; never while a batch is open).
    void Clear();

private:
    TextRenderer() = default;
    struct Key {
        std::string text;
        int face = 0;
        int pixelSize = 0;
        int outline = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    using Runs = std::unordered_map<Key, RunImage, KeyHash>;
    void Evict();
    void FillSpares();
    // Gives a run's slot back to the spares (its picture's own texture, if any, goes now).
    void Release(Runs::iterator it);
    // A free spot of w x h pixels in the atlas; false when every page is full.
    bool Place(int w, int h, int& page, int& x, int& y);
    void Recycle();
    // Makes rows y0 to y1 of an atlas page transparent.
    void ClearBand(int page, int y0, int y1);
    // A rendered run's alpha into m_coverage, row after row; false when it cannot be read that way.
    bool CoverageOf(const SDL_Surface* s);
    struct Shelf {
        int page = 0;
        int y = 0;
        int height = 0;
        int x = 0;
    };
    std::vector<std::unique_ptr<Texture>> m_pages;
    std::vector<Shelf> m_shelves;
    // The page being filled, and how far down it is filled (0: not started).
    std::size_t m_fillPage = 0;
    int m_nextY = 0;
    std::uint64_t m_recycles = 0;

    Runs m_runs;
    // Slots of the cache not in use; taken before the heap is asked for a new one.
    std::vector<Runs::node_type> m_spare;
    std::vector<std::uint8_t> m_coverage;
    std::vector<std::uint64_t> m_uses;
    Key m_probe;
    std::size_t m_capacity = 2048;
    std::uint64_t m_clock = 0;
    std::uint64_t m_hits = 0;
    std::uint64_t m_misses = 0;
};
