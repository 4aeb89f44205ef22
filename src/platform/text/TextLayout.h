// TextLayout: text split into runs of one face each, broken into lines that fit a box, and aligned in it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextLanguage.h"

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextStyle {
    // In the caller's units (interface units); `pixelScale` says how many screen pixels one unit
    // covers, so glyphs are drawn at their final pixel size and stay sharp.
    int fontSize = 28;
    float pixelScale = 1.0f;
    FontWeight weight = FontWeight::Regular;
    CjkFace cjk = CjkFace::SC;
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    // Wrap to the box's width; otherwise lines run past it (still broken at line feeds).
    bool wrap = true;
    // Drop the lines that do not fit the box's height entirely.
    bool truncate = false;
    float lineSpacing = 1.0f;
    // Shrink the size (down to minSize) until the text fits the box.
    bool bestFit = false;
    int minSize = 10;
};

// A piece of one line drawn with one face. Positions are in the caller's units from the box's
// top-left corner, y growing downwards.
struct TextRun {
    std::string text;
    int face = -1;
    float x = 0.0f;
    float width = 0.0f;
    float baseline = 0.0f;
};

struct TextLine {
    float top = 0.0f;
    float width = 0.0f;
    std::size_t firstRun = 0;
    std::size_t runCount = 0;
};

class TextLayout {
public:
    static TextLayout Build(std::string_view text, const TextStyle& style, Vector2 boxSize);
    // Lays out anew in place: the runs' and lines' room is kept, so a text that keeps changing (a
    // counter) is laid out without a heap allocation once it has been as long as it gets.
    void Rebuild(std::string_view text, const TextStyle& style, Vector2 boxSize);

    const std::vector<TextRun>& Runs() const { return m_runs; }
    const std::vector<TextLine>& Lines() const { return m_lines; }
    // The pixel size the runs are drawn at, and caller units per pixel.
    int PixelSize() const { return m_pixelSize; }
    float UnitsPerPixel() const { return m_unitsPerPixel; }
    // The size chosen (differs from the style's with best fit).
    int FontSize() const { return m_fontSize; }
    Vector2 BoxSize() const { return m_boxSize; }
    // The text's own size: the widest line and the lines' total height (for layout and fitters).
    Vector2 PreferredSize() const { return m_preferred; }
    // Characters no installed font can draw (drawn as the primary face's missing-glyph box).
    int MissingGlyphs() const { return m_missing; }

private:
    void Reset(Vector2 boxSize);
    // The next run, reusing one of an earlier layout (and its text's room) when there is one.
    TextRun& AddRun();

    std::vector<TextRun> m_runs;
    // Runs of m_runs in use while a layout is being built.
    std::size_t m_runCount = 0;
    std::vector<TextLine> m_lines;
    int m_pixelSize = 0;
    float m_unitsPerPixel = 1.0f;
    int m_fontSize = 0;
    Vector2 m_boxSize;
    Vector2 m_preferred;
    int m_missing = 0;
};
