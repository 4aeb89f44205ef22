// TextLayout: clusters, font choice by coverage, break opportunities (spaces, CJK, libthai), greedy wrap,
// alignment.
#include "platform/text/TextLayout.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/text/ThaiBreaker.h"
#include "platform/text/Utf8.h"

namespace {

// A letter with the marks drawn on it; never split, always one face.
struct Cluster {
    // Code points [begin, end) of Scratch::cps, not bytes of the text.
    std::size_t begin = 0;
    std::size_t end = 0;
    // Stays -1 for an invisible cluster, which joins whatever run surrounds it.
    int face = -1;
    bool space = false;
    bool newline = false;
    bool invisible = false;
    // A line may start at this cluster. Words cuts here, and nowhere else but at newlines.
    bool breakBefore = false;
};

// Words cover the clusters in order without gaps. A newline is a word of its own, with
// newlineAfter set and its widths left at 0.
struct Word {
    std::size_t first = 0; // clusters [first, last)
    std::size_t last = 0;
    int width = 0;          // pixels, trailing spaces included
    int trailing = 0;       // pixels of trailing spaces
    std::size_t inkEnd = 0; // clusters before the trailing spaces
    bool newlineAfter = false;
};

// ASCII digits and punctuation count as neutral along with spaces; ASCII letters do not, so a
// Latin word inside Thai or Chinese text still gets its face from the chain.
bool Neutral(char32_t c) {
    return Utf8::IsSpace(c) || (c < 0x80 && !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')));
}

// Clusters [first, last) of one line. The newline that ended a line belongs to neither neighbour:
// "a\nb" gives [0, 1) and [2, 3).
struct PixelLine {
    std::size_t first = 0;
    std::size_t last = 0;
};

// The working buffers of a layout, kept from one layout to the next: a text that changes every second
// (a counter) then lays itself out without asking the heap for anything. Text is laid out on the main
// thread only.
struct Scratch {
    std::u32string cps;
    std::vector<Cluster> clusters;
    std::vector<Word> words;
    std::vector<PixelLine> lines;
    std::string run;
};

// One set of buffers shared by every layout: a Rebuild overwrites what the previous one left
// there, so nothing may keep a reference into them after it returns.
Scratch& Buffers() {
    static Scratch scratch;
    return scratch;
}

class Builder {
public:
    // Holds references only: the scratch and the style must outlive the builder. The code points
    // must already be decoded into the scratch; clearing the clusters keeps their capacity.
    Builder(Scratch& scratch, const TextStyle& style, int pixelSize)
        : m_cps(scratch.cps), m_style(style), m_pixelSize(pixelSize), m_fonts(FontLibrary::Instance()),
          m_clusters(scratch.clusters), m_scratch(scratch.run) {
        m_clusters.clear();
    }

    // Cuts the code points into clusters, gives each a face, then marks the breaks. Words and
    // Measure read the result, so this runs first. `missing` is added to, not set: the caller
    // starts it at 0.
    void Clusters(int& missing) {
        const int primary = m_fonts.PrimaryFace(m_style.weight);
        for (std::size_t i = 0; i < m_cps.size();) {
            Cluster c;
            c.begin = i;
            // "\r\n" is one line break.
            if (m_cps[i] == '\r' && i + 1 < m_cps.size() && m_cps[i + 1] == '\n') ++i;
            ++i;
            while (i < m_cps.size() && Utf8::IsCombining(m_cps[i]))
                ++i;
            c.end = i;
            const char32_t base = m_cps[c.begin];
            c.newline = base == '\n' || base == '\r';
            c.space = Utf8::IsSpace(base);
            // An invisible character that carries marks is not invisible as a cluster, since the
            // marks still have to be drawn.
            c.invisible = c.newline || (Utf8::IsInvisible(base) && c.end == c.begin + 1);
            if (!c.invisible) {
                // After a newline or an invisible cluster the previous face is -1, so a neutral
                // character there goes through the normal chain.
                c.face = ChooseFace(c, m_clusters.empty() ? -1 : m_clusters.back().face);
                if (c.face < 0) {
                    ++missing;
                    // The cluster still needs a face to be measured and drawn with, so it takes
                    // the text face although that lacks the glyph.
                    c.face = primary;
                }
                // A mark counts as missing only when neither the cluster's face nor any face of
                // the chain has it.
                for (std::size_t k = c.begin + 1; k < c.end; ++k) {
                    if (!Utf8::IsInvisible(m_cps[k]) && !m_fonts.Covers(c.face, m_cps[k]) &&
                        m_fonts.FaceFor(m_cps[k], m_style.cjk, m_style.weight) < 0)
                        ++missing;
                }
            }
            m_clusters.push_back(c);
        }
        MarkBreaks();
    }

    // Groups clusters into the units the wrap moves about. "go on" gives "go " (clusters 0 to 3,
    // inkEnd 2) and "on": spaces go with the word before them, so that they can hang past the
    // line's edge.
    void Words(std::vector<Word>& words) {
        words.clear();
        std::size_t i = 0;
        while (i < m_clusters.size()) {
            Word w;
            w.first = i;
            if (m_clusters[i].newline) {
                w.last = i + 1;
                w.newlineAfter = true;
                words.push_back(w);
                ++i;
                continue;
            }
            std::size_t j = i + 1;
            while (j < m_clusters.size() && !m_clusters[j].breakBefore && !m_clusters[j].newline)
                ++j;
            w.last = j;
            std::size_t spaceStart = j;
            while (spaceStart > i && m_clusters[spaceStart - 1].space)
                --spaceStart;
            w.inkEnd = spaceStart;
            w.width = Measure(i, j);
            // The trailing part is a difference of two measurements. For a word of spaces alone
            // the second one is empty, so trailing equals width and the word never causes a wrap.
            w.trailing = spaceStart < j ? w.width - Measure(i, spaceStart) : 0;
            words.push_back(w);
            i = j;
        }
    }

    // Pixels of clusters [a, b), measured one face at a time.
    int Measure(std::size_t a, std::size_t b) {
        // Each stretch of one face is measured as a whole string, so kerning and shaping inside it
        // count. The text is gathered in m_scratch, which every call overwrites.
        int total = 0;
        std::size_t i = a;
        while (i < b) {
            if (m_clusters[i].invisible) {
                ++i;
                continue;
            }
            const int face = m_clusters[i].face;
            std::size_t j = i;
            m_scratch.clear();
            while (j < b && (m_clusters[j].invisible || m_clusters[j].face == face)) {
                if (!m_clusters[j].invisible) AppendCluster(m_scratch, m_clusters[j]);
                ++j;
            }
            total += Width(face, m_scratch);
            i = j;
        }
        return total;
    }

    // Gives 0 when the text is empty or the font cannot be opened at this size. Measured without
    // an outline.
    int Width(int face, const std::string& utf8) {
        TTF_Font* font = m_fonts.Font(face, m_pixelSize);
        int w = 0;
        int h = 0;
        if (font != nullptr && !utf8.empty()) TTF_SizeUTF8(font, utf8.c_str(), &w, &h);
        return w;
    }

    // Leaves out line break characters. Measuring and the final runs both build their text here,
    // so the widths belong to the text that is drawn.
    void AppendCluster(std::string& out, const Cluster& c) const {
        for (std::size_t k = c.begin; k < c.end; ++k) {
            if (m_cps[k] != '\r' && m_cps[k] != '\n') Utf8::Append(out, m_cps[k]);
        }
    }

    const std::vector<Cluster>& All() const { return m_clusters; }

private:
    // Picks one face for the whole cluster: the previous run's for neutral characters, then the
    // base's, then that of a mark. -1 means that no face has the base.
    int ChooseFace(const Cluster& c, int previous) {
        const char32_t base = m_cps[c.begin];
        const auto coversAll = [&](int face) {
            for (std::size_t k = c.begin; k < c.end; ++k) {
                if (!Utf8::IsInvisible(m_cps[k]) && !m_fonts.Covers(face, m_cps[k])) return false;
            }
            return true;
        };
        // Spaces and punctuation stay in the run they are in, so a Thai or Chinese sentence is one run.
        if (previous >= 0 && Neutral(base) && coversAll(previous)) return previous;
        const int face = m_fonts.FaceFor(base, m_style.cjk, m_style.weight);
        if (face < 0 || coversAll(face)) return face;
        // The base's face lacks one of its marks: take the mark's face if it has the base too.
        for (std::size_t k = c.begin + 1; k < c.end; ++k) {
            const int other = m_fonts.FaceFor(m_cps[k], m_style.cjk, m_style.weight);
            if (other >= 0 && coversAll(other)) return other;
        }
        // No single face has both: the base stays readable in its own face, and the mark is left
        // to it.
        return face;
    }

    void MarkBreaks() {
        // Starts at 1 because both neighbours are looked at; the first cluster begins a word
        // anyway.
        for (std::size_t i = 1; i < m_clusters.size(); ++i) {
            const Cluster& prev = m_clusters[i - 1];
            Cluster& cur = m_clusters[i];
            const char32_t p = m_cps[prev.begin];
            const char32_t c = m_cps[cur.begin];
            // Among several spaces only the first character after them gets the break, so the
            // whole row of spaces trails one word.
            if (prev.space && !cur.space) cur.breakBefore = true;
            // U+200B, the zero width space, allows a break without showing anything.
            if (p == 0x200B) cur.breakBefore = true;
            // One CJK neighbour is enough, so a break is also allowed between a Latin letter and a
            // Han character, unless either character forbids it.
            if (!prev.space && !cur.space && (Utf8::IsCjk(p) || Utf8::IsCjk(c)) &&
                !Utf8::IsNoBreakBefore(c) && !Utf8::IsNoBreakAfter(p))
                cur.breakBefore = true;
        }
        // Thai words, found by libthai within each stretch of Thai letters.
        std::size_t i = 0;
        while (i < m_clusters.size()) {
            if (!Utf8::IsThai(m_cps[m_clusters[i].begin])) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < m_clusters.size() && Utf8::IsThai(m_cps[m_clusters[j].begin]))
                ++j;
            const std::size_t from = m_clusters[i].begin;
            const std::size_t to = m_clusters[j - 1].end;
            // The offsets count from the start of the stretch: with `from` at 6, a break of 4
            // means code point 10. One that falls inside a cluster matches no cluster's begin and
            // is dropped, so a letter keeps its marks.
            const std::vector<int> breaks =
                ThaiBreaker::Breaks(std::u32string_view(m_cps).substr(from, to - from));
            for (int b : breaks) {
                const std::size_t cp = from + static_cast<std::size_t>(b);
                for (std::size_t k = i + 1; k < j; ++k) {
                    if (m_clusters[k].begin == cp) m_clusters[k].breakBefore = true;
                }
            }
            i = j;
        }
    }

    const std::u32string& m_cps;
    const TextStyle& m_style;
    int m_pixelSize = 0;
    FontLibrary& m_fonts;
    std::vector<Cluster>& m_clusters;
    std::string& m_scratch;
};

} // namespace

// For a layout made once. Calling Rebuild on a kept layout reuses its runs' memory instead.
TextLayout TextLayout::Build(std::string_view text, const TextStyle& style, Vector2 boxSize) {
    TextLayout layout;
    layout.Rebuild(text, style, boxSize);
    return layout;
}

// Runs before every best-fit pass as well, so that m_missing and the lines describe the last pass
// alone.
void TextLayout::Reset(Vector2 boxSize) {
    // The runs' texts keep their room for the next layout; only the count of runs in use goes back.
    m_runCount = 0;
    m_lines.clear();
    m_pixelSize = 0;
    m_unitsPerPixel = 1.0f;
    m_fontSize = 0;
    m_boxSize = boxSize;
    m_preferred = {};
    m_missing = 0;
}

// Hands out the next run, reusing an old slot if there is one, which is why every field is set
// again. The reference holds only until the next AddRun, which may move the list.
TextRun& TextLayout::AddRun() {
    if (m_runCount == m_runs.size()) m_runs.emplace_back();
    TextRun& run = m_runs[m_runCount++];
    run.text.clear();
    run.face = -1;
    run.x = run.width = run.baseline = 0.0f;
    return run;
}

// Works in pixels throughout and converts to the caller's units at the very end. Each pass
// segments, measures, wraps and places the text at one size; best fit repeats the pass with a
// smaller size.
void TextLayout::Rebuild(std::string_view text, const TextStyle& style, Vector2 boxSize) {
    TextLayout& layout = *this;
    layout.Reset(boxSize);
    FontLibrary& fonts = FontLibrary::Instance();
    const float scale = style.pixelScale > 0.0f ? style.pixelScale : 1.0f;
    if (!fonts.Ready()) {
        // Without fonts the layout is empty; the spare runs go too, or Runs() would show an
        // earlier text.
        layout.m_runs.resize(0);
        return;
    }
    Scratch& scratch = Buffers();
    Utf8::DecodeInto(text, scratch.cps);

    // At least 1, which also keeps the clamp below valid: its lower bound may not exceed its upper
    // one. A minSize of 40 with a fontSize of 30 becomes 30.
    int size = std::max(1, style.fontSize);
    const int minSize = std::clamp(style.minSize, 1, size);
    const float maxWidthPx = boxSize.x * scale;
    const float maxHeightPx = boxSize.y * scale;

    // Best fit tries sizes from the largest down; without it the first pass is the only one.
    for (;;) {
        layout.Reset(boxSize);
        layout.m_fontSize = size;
        // Size 20 at scale 1.5 opens the fonts at 30 pixels. Very small scales would round to 0,
        // hence the lower limit.
        layout.m_pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
        layout.m_unitsPerPixel = 1.0f / scale;
        Builder b(scratch, style, layout.m_pixelSize);
        b.Clusters(layout.m_missing);
        std::vector<Word>& words = scratch.words;
        b.Words(words);
        const std::vector<Cluster>& clusters = b.All();

        // Greedy wrap; a word longer than a whole line is cut between clusters.
        std::vector<PixelLine>& lines = scratch.lines;
        lines.clear();
        PixelLine cur;
        int curWidth = 0;
        bool open = false;
        // Closes the line before cluster `end` and starts an empty one there. It clears `open`, so
        // a caller that goes on to place a word must set it again.
        const auto finish = [&](std::size_t end) {
            cur.last = end;
            lines.push_back(cur);
            cur = PixelLine{end, end};
            curWidth = 0;
            open = false;
        };
        for (const Word& w : words) {
            // The line stops before the newline and the next one starts after it. Two newlines in
            // a row thus give an empty line between them.
            if (w.newlineAfter) {
                finish(w.first);
                cur.first = w.last;
                continue;
            }
            if (!open) {
                cur.first = w.first;
                open = true;
            }
            // Trailing spaces do not count against the width: at 60 of 100 pixels, a word of 45
            // with 5 of spaces still fits (60 + 45 - 5 = 100). With nothing on the line there is
            // no wrap, which would only leave an empty line.
            if (style.wrap && curWidth > 0 &&
                static_cast<float>(curWidth + w.width - w.trailing) > maxWidthPx) {
                finish(w.first);
                cur.first = w.first;
                open = true;
            }
            // Also reached right after the wrap above, which set curWidth to 0: a word too long
            // for any line first moves to a fresh one and is cut there.
            if (style.wrap && curWidth == 0 && static_cast<float>(w.width - w.trailing) > maxWidthPx) {
                // Cut the word: as many clusters as fit, at least one per line. Its trailing spaces
                // stay on its last line, never on a line of their own.
                std::size_t start = w.first;
                // k is the end of the piece being tried. With 100 pixels and five clusters of 40,
                // k = 3 measures 120, so [0, 2) becomes a line; k = 5 closes [2, 4), and the last
                // cluster stays open.
                for (std::size_t k = w.first + 1; k <= w.inkEnd; ++k) {
                    const int width = b.Measure(start, k);
                    if (static_cast<float>(width) > maxWidthPx && k - 1 > start) {
                        cur.first = start;
                        finish(k - 1);
                        start = k - 1;
                    }
                }
                cur.first = start;
                open = true;
                // The last piece leaves its line open, with its spaces counted, so the next word
                // can follow on it.
                curWidth = b.Measure(start, w.last);
                continue;
            }
            curWidth += w.width;
        }
        cur.last = clusters.size();
        // Empty text still gets one line, and a text ending in a newline gets an empty last one:
        // "a\n" has two lines.
        if (open || lines.empty() || (!words.empty() && words.back().newlineAfter)) lines.push_back(cur);

        // The primary face alone sets ascent and line step, so runs of other faces share one
        // baseline and do not change the line height.
        TTF_Font* primary = fonts.Font(fonts.PrimaryFace(style.weight), layout.m_pixelSize);
        const int ascent = primary != nullptr ? TTF_FontAscent(primary) : layout.m_pixelSize;
        const int skip = primary != nullptr ? TTF_FontLineSkip(primary) : layout.m_pixelSize;
        const float lineStep = static_cast<float>(skip) * style.lineSpacing;

        float widest = 0.0f;
        for (std::size_t li = 0; li < lines.size(); ++li) {
            std::size_t a = lines[li].first;
            std::size_t e = lines[li].last;
            // Spaces at the end of a wrapped line take no room.
            while (e > a && (clusters[e - 1].space || clusters[e - 1].invisible))
                --e;
            TextLine line;
            line.top = static_cast<float>(li) * lineStep;
            // An index, not a pointer, because m_runs may move while it grows.
            line.firstRun = layout.m_runCount;
            float x = 0.0f;
            std::size_t i = a;
            while (i < e) {
                if (clusters[i].invisible) {
                    ++i;
                    continue;
                }
                TextRun& run = layout.AddRun();
                run.face = clusters[i].face;
                std::size_t j = i;
                while (j < e && (clusters[j].invisible || clusters[j].face == run.face)) {
                    if (!clusters[j].invisible) b.AppendCluster(run.text, clusters[j]);
                    ++j;
                }
                run.x = x;
                // Measured again over the whole run: the sum of separately measured words can miss
                // kerning between them.
                run.width = static_cast<float>(b.Width(run.face, run.text));
                run.baseline = line.top + static_cast<float>(ascent);
                x += run.width;
                i = j;
            }
            line.runCount = layout.m_runCount - line.firstRun;
            line.width = x;
            widest = std::max(widest, x);
            layout.m_lines.push_back(line);
        }
        const float contentHeight = static_cast<float>(lines.size()) * lineStep;
        // Half a pixel of tolerance absorbs float error. With wrapping on, only the height
        // decides.
        const bool fits = contentHeight <= maxHeightPx + 0.5f && (style.wrap || widest <= maxWidthPx + 0.5f);
        // A smaller size changes widths, wraps and metrics, so the whole pass runs again. At
        // minSize the result is taken even if it does not fit.
        if (style.bestFit && !fits && size > minSize) {
            --size;
            continue;
        }

        // Truncation and alignment, then everything into the caller's units.
        if (style.truncate) {
            // Counts the lines that fit whole: with a step of 30 in a box of 70, two stay (60) and
            // the third (90) goes. It may be 0.
            std::size_t keep = 0;
            while (keep < layout.m_lines.size() &&
                   static_cast<float>(keep + 1) * lineStep <= maxHeightPx + 0.5f)
                ++keep;
            if (keep < layout.m_lines.size()) {
                // Runs are stored in line order, so the end of the last kept line is also the new
                // run count.
                layout.m_runCount =
                    keep > 0 ? layout.m_lines[keep - 1].firstRun + layout.m_lines[keep - 1].runCount : 0;
                layout.m_lines.resize(keep);
            }
        }
        // Only the kept lines are aligned. Text taller than the box gives a negative offset, so
        // middle alignment overflows evenly at top and bottom.
        const float keptHeight = static_cast<float>(layout.m_lines.size()) * lineStep;
        const float fy =
            style.alignV == TextAlignV::Top ? 0.0f : (style.alignV == TextAlignV::Middle ? 0.5f : 1.0f);
        const float fx =
            style.alignH == TextAlignH::Left ? 0.0f : (style.alignH == TextAlignH::Center ? 0.5f : 1.0f);
        // Whole pixels keep glyph edges crisp.
        const float dy = std::round((maxHeightPx - keptHeight) * fy);
        const float inv = layout.m_unitsPerPixel;
        for (TextLine& line : layout.m_lines) {
            // The width leaves out trailing spaces, so they do not shift centred or right-aligned
            // text.
            const float dx = std::round((maxWidthPx - line.width) * fx);
            for (std::size_t r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
                TextRun& run = layout.m_runs[r];
                run.x = (run.x + dx) * inv;
                run.width *= inv;
                run.baseline = (run.baseline + dy) * inv;
            }
            line.top = (line.top + dy) * inv;
            line.width *= inv;
        }
        // The size wanted before truncation: the widest line and the height of all lines, dropped
        // ones included.
        layout.m_preferred = {widest * inv, contentHeight * inv};
        // Runs past the count are the spare ones of a longer earlier text: gone from the list, so that
        // Runs() is exactly this layout's.
        layout.m_runs.resize(layout.m_runCount);
        return;
    }
}
