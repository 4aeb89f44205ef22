// Tests of text layout: coverage runs, marks kept with their letter, Thai breaks, wrapping and alignment.
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>

#include "platform/text/LanguageSamples.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextRenderer.h"
#include "platform/text/ThaiBreaker.h"
#include "platform/text/Utf8.h"

namespace {

std::string FamilyOf(int face) {
    return FontLibrary::Instance().Face(face).family;
}

TextStyle Style(int size = 20) {
    TextStyle s;
    s.fontSize = size;
    return s;
}

std::string LineText(const TextLayout& l, std::size_t line) {
    std::string out;
    const TextLine& ln = l.Lines()[line];
    for (std::size_t r = ln.firstRun; r < ln.firstRun + ln.runCount; ++r)
        out += l.Runs()[r].text;
    return out;
}

TEST(Fonts, TheNotoFacesAreFoundAndTheCjkFaceFollowsTheLanguage) {
    FontLibrary& f = FontLibrary::Instance();
    ASSERT_TRUE(f.Ready());
    EXPECT_EQ(FamilyOf(f.PrimaryFace()), "Noto Sans");
    EXPECT_EQ(FamilyOf(f.FaceFor(U'ก', CjkFace::SC)), "Noto Sans Thai");
    EXPECT_TRUE(f.Face(f.FaceFor(U'ก', CjkFace::SC)).thai);
    // Han characters come from the .ttc face of the language: 0 JP, 1 KR, 2 SC, 3 TC.
    struct Case {
        CjkFace cjk;
        int index;
    };
    for (Case c : {Case{CjkFace::JP, 0}, Case{CjkFace::KR, 1}, Case{CjkFace::SC, 2}, Case{CjkFace::TC, 3}}) {
        const int face = f.FaceFor(U'直', c.cjk);
        ASSERT_GE(face, 0);
        EXPECT_EQ(f.Face(face).index, c.index);
        EXPECT_NE(f.Face(face).file.find("NotoSansCJK"), std::string::npos);
    }
    EXPECT_EQ(TextLanguage::FromCode(22), CjkFace::JP);
    EXPECT_EQ(TextLanguage::FromCode(23), CjkFace::KR);
    EXPECT_EQ(TextLanguage::FromCode(41), CjkFace::TC);
    EXPECT_EQ(TextLanguage::FromCode(6), CjkFace::SC);
    EXPECT_EQ(TextLanguage::FromTag("ZH_TW"), CjkFace::TC);
    EXPECT_EQ(TextLanguage::FromTag("zh-Hant-HK"), CjkFace::TC);
    EXPECT_EQ(TextLanguage::FromTag("ja-JP"), CjkFace::JP);
    EXPECT_EQ(TextLanguage::FromTag("KO"), CjkFace::KR);
    EXPECT_EQ(TextLanguage::FromTag("CN"), CjkFace::SC);
    // A letter outside the chain (Georgian) comes from whichever installed font has it.
    const int georgian = f.FaceFor(U'ა', CjkFace::SC);
    ASSERT_GE(georgian, 0);
    EXPECT_EQ(FamilyOf(georgian).rfind("Noto Sans CJK", 0), std::string::npos);
    EXPECT_NE(georgian, f.PrimaryFace());
    EXPECT_TRUE(f.Covers(georgian, U'ა'));
    // Bold comes from the bold files.
    EXPECT_NE(f.Face(f.PrimaryFace(FontWeight::Bold)).file.find("Bold"), std::string::npos);
}

// The CJK faces the library has open, as "family/index;" each.
std::string OpenCjkFaces() {
    std::string out;
    FontLibrary& f = FontLibrary::Instance();
    for (std::size_t i = 0; i < f.FaceCount(); ++i) {
        const FontFace& face = f.Face(static_cast<int>(i));
        if (face.family.rfind("Noto Sans CJK", 0) == 0)
            out += face.family + "/" + std::to_string(face.index) + ";";
    }
    return out;
}

// Lays each text out in its language and tells what was open after each; exits 0 only when an English
// and a Thai text open no CJK face and Japanese opens the Japanese face alone.
[[noreturn]] void LayOutAndCheckOpenFaces() {
    const std::pair<const char*, const char*> texts[] = {
        {"Collect 1.5K", "en"}, {"ไทย", "th"}, {"映画", "ja"}, {"映画スタジオ", "ja"}};
    const char* expected[] = {"", "", "Noto Sans CJK JP/0;", "Noto Sans CJK JP/0;"};
    bool ok = true;
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        TextStyle style = Style();
        style.cjk = TextLanguage::FromTag(texts[i].second);
        TextLayout::Build(texts[i].first, style, {2000, 100});
        const std::string open = OpenCjkFaces();
        std::fprintf(stderr, "after \"%s\": %s\n", texts[i].first, open.c_str());
        ok = ok && open == expected[i];
    }
    std::exit(ok ? 0 : 1);
}

// In a fresh process: the library is process-wide, and other tests open every face.
TEST(Fonts, ACjkFaceOpensOnlyWhenATextNeedsIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(LayOutAndCheckOpenFaces(), testing::ExitedWithCode(0), "");
}

TEST(Fonts, EveryLanguageOfTheGameHasEveryGlyph) {
    for (const LanguageSample& s : kLanguageSamples) {
        EXPECT_EQ(TextRenderer::Instance().CountMissingGlyphs(s.line, s.tag), 0) << s.name;
        const TextLayout l = TextLayout::Build(s.line, Style(), {2000, 100});
        EXPECT_EQ(l.MissingGlyphs(), 0) << s.name;
        EXPECT_GT(l.PreferredSize().x, 100.0f) << s.name;
    }
    // A character no font has is counted, and a private-use one too.
    EXPECT_EQ(TextRenderer::Instance().CountMissingGlyphs("a\U0010FFFDb\uE000", "en"), 2);
    // Line feeds and zero-width spaces are nothing to draw.
    EXPECT_EQ(TextRenderer::Instance().CountMissingGlyphs("a\nb\u200Bc", "en"), 0);
}

TEST(Runs, SplitByCoverageWithSpacesAndPunctuationKeptInTheirRun) {
    const TextLayout l = TextLayout::Build("Hi ภาษาไทย, 你好。ok", Style(), {2000, 100});
    ASSERT_EQ(l.Lines().size(), 1u);
    std::vector<std::string> families;
    std::vector<std::string> texts;
    for (const TextRun& r : l.Runs()) {
        families.push_back(FamilyOf(r.face));
        texts.push_back(r.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Hi ", "ภาษาไทย", ", ", "你好。", "ok"}));
    EXPECT_EQ(families[1], "Noto Sans Thai");
    EXPECT_EQ(families[3].rfind("Noto Sans CJK", 0), 0u);
    // Runs sit side by side.
    for (std::size_t i = 1; i < l.Runs().size(); ++i)
        EXPECT_NEAR(l.Runs()[i].x, l.Runs()[i - 1].x + l.Runs()[i - 1].width, 0.01f);
}

TEST(Runs, CombiningMarksStayWithTheirLetter) {
    // e + combining acute, Vietnamese stacked marks, Thai consonant + vowel + tone mark.
    for (const char* text : {"Cafe\u0301", "Vie\u0323\u0302t", "กิ่ง"}) {
        const TextLayout l = TextLayout::Build(text, Style(), {2000, 100});
        ASSERT_EQ(l.Runs().size(), 1u) << text;
        EXPECT_EQ(l.Runs()[0].text, text);
        EXPECT_EQ(l.MissingGlyphs(), 0) << text;
    }
    // Wrapping at one cluster per line never separates a mark from its base.
    const TextLayout narrow = TextLayout::Build("e\u0301e\u0301", Style(), {1, 100});
    ASSERT_EQ(narrow.Lines().size(), 2u);
    EXPECT_EQ(LineText(narrow, 0), "e\u0301");
}

TEST(ThaiBreaks, AKnownSentenceBreaksBetweenItsWords) {
    // ภาษา|ไทย|ง่าย|นิด|เดียว: libthai's dictionary finds the word starts.
    const std::u32string s = Utf8::Decode("ภาษาไทยง่ายนิดเดียว");
    EXPECT_EQ(ThaiBreaker::Breaks(s), (std::vector<int>{4, 7, 11}));
    const std::vector<int> more = ThaiBreaker::Breaks(Utf8::Decode("สวัสดีครับ"));
    EXPECT_EQ(more, (std::vector<int>{6}));
}

// The width of a text on one line, so the cases below do not depend on the font's exact metrics.
float Width(const char* text) {
    TextStyle s = Style(20);
    s.wrap = false;
    return TextLayout::Build(text, s, {10000, 100}).PreferredSize().x;
}

std::vector<std::string> Wrap(const char* text, float width) {
    const TextLayout l = TextLayout::Build(text, Style(20), {width, 1000});
    std::vector<std::string> got;
    for (std::size_t i = 0; i < l.Lines().size(); ++i) {
        got.push_back(LineText(l, i));
        EXPECT_LE(l.Lines()[i].width, width + 0.5f) << text << " line " << i;
    }
    return got;
}

TEST(Wrapping, LinesFitTheWidthAndBreakWhereTheScriptAllows) {
    // Spaces: a space ending a line takes no room there.
    EXPECT_EQ(Wrap("one two three four", Width("three four") - 1),
              (std::vector<std::string>{"one two", "three", "four"}));
    // Line feeds always break, empty lines included.
    EXPECT_EQ(Wrap("a\n\nb", 1000), (std::vector<std::string>{"a", "", "b"}));
    // A word longer than the line is cut between letters.
    EXPECT_EQ(Wrap("nnnnnnnnnn", Width("nnnn") + 0.5f), (std::vector<std::string>{"nnnn", "nnnn", "nn"}));
    // Chinese breaks between any two characters, but "。" never begins a line.
    EXPECT_EQ(Wrap("你好你好。你好", Width("你好你") + 1),
              (std::vector<std::string>{"你好你", "好。你", "好"}));
    // Without wrap only line feeds break.
    TextStyle s = Style();
    s.wrap = false;
    EXPECT_EQ(TextLayout::Build("one two three four", s, {10, 100}).Lines().size(), 1u);
}

TEST(Wrapping, ThaiLinesBreakOnlyBetweenWords) {
    const char* text = "ภาษาไทยง่ายนิดเดียว";
    const std::vector<std::string> lines = Wrap(text, Width("ภาษาไทย") + 1);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "ภาษาไทย");
    // Every line starts where libthai puts a word start, and nothing is lost.
    const std::vector<int> breaks = ThaiBreaker::Breaks(Utf8::Decode(text));
    std::string joined;
    for (const std::string& line : lines) {
        if (!joined.empty()) {
            const int at = static_cast<int>(Utf8::Decode(joined).size());
            EXPECT_NE(std::find(breaks.begin(), breaks.end(), at), breaks.end()) << "line starts at " << at;
        }
        joined += line;
    }
    EXPECT_EQ(joined, text);
}

TEST(Alignment, LinesAndBlocksArePlacedInTheBox) {
    TextStyle s = Style(20);
    const Vector2 box{300, 200};
    const TextLayout left = TextLayout::Build("Hello", s, box);
    const float w = left.Lines()[0].width;
    s.alignH = TextAlignH::Center;
    s.alignV = TextAlignV::Middle;
    const TextLayout mid = TextLayout::Build("Hello", s, box);
    EXPECT_NEAR(mid.Runs()[0].x, std::round((300 - w) / 2), 0.01f);
    EXPECT_NEAR(mid.Lines()[0].top, std::round((200 - mid.PreferredSize().y) / 2), 0.01f);
    s.alignH = TextAlignH::Right;
    s.alignV = TextAlignV::Bottom;
    const TextLayout br = TextLayout::Build("Hello", s, box);
    EXPECT_NEAR(br.Runs()[0].x + w, 300, 1.0f);
    EXPECT_NEAR(br.Lines()[0].top + br.PreferredSize().y, 200, 1.0f);
    EXPECT_FLOAT_EQ(left.Runs()[0].x, 0.0f);
    EXPECT_FLOAT_EQ(left.Lines()[0].top, 0.0f);
}

TEST(Sizing, PixelScaleTruncateAndBestFit) {
    // Laid out at twice the pixels, the same text measures the same in the caller's units.
    TextStyle s = Style(20);
    const TextLayout one = TextLayout::Build("Box office", s, {1000, 100});
    s.pixelScale = 2.0f;
    const TextLayout two = TextLayout::Build("Box office", s, {1000, 100});
    EXPECT_EQ(two.PixelSize(), 40);
    EXPECT_NEAR(two.PreferredSize().x, one.PreferredSize().x, 2.0f);

    TextStyle t = Style(20);
    t.truncate = true;
    const TextLayout cut = TextLayout::Build("a\nb\nc\nd", t, {100, 60});
    EXPECT_EQ(cut.Lines().size(), 2u) << "two lines of about 27 units fit in 60";
    EXPECT_EQ(cut.Runs().size(), 2u);

    TextStyle fit = Style(40);
    fit.bestFit = true;
    fit.minSize = 10;
    const TextLayout fitted = TextLayout::Build("one two three four five", fit, {120, 60});
    EXPECT_LT(fitted.FontSize(), 40);
    EXPECT_GE(fitted.FontSize(), 10);
    EXPECT_LE(fitted.PreferredSize().y, 60.5f);
}

TEST(OddInput, NeverBreaksTheLayout) {
    struct Case {
        const char* text;
        int size;
        Vector2 box;
        bool bestFit;
        std::size_t lines;
    };
    const Case cases[] = {
        {"", 20, {100, 100}, false, 1},
        {"\n", 20, {100, 100}, false, 2},
        {"   ", 20, {100, 100}, false, 1},
        {"\u0301\u0E48", 20, {100, 100}, false, 1}, // marks with no letter before them
        {"a\xff\xfe\xc3"
         "b",
         20,
         {100, 100},
         false,
         1},                                  // broken UTF-8 reads as replacement characters
        {"word", 20, {0, 0}, false, 4},       // no room at all: a letter per line
        {"word", 0, {100, 100}, false, 1},    // size 0 is drawn at 1
        {"word word", 20, {-5, -5}, true, 8}, // best fit into nothing stops at the minimum
        {"\r\n\r\n", 20, {100, 100}, false, 3},
    };
    for (const Case& c : cases) {
        TextStyle s = Style(c.size);
        s.bestFit = c.bestFit;
        s.minSize = 30; // above the size: clamped to it
        const TextLayout l = TextLayout::Build(c.text, s, c.box);
        EXPECT_EQ(l.Lines().size(), c.lines) << c.text;
        EXPECT_GE(l.PixelSize(), 1) << c.text;
        for (const TextRun& r : l.Runs())
            EXPECT_FALSE(r.text.empty()) << c.text;
    }
    EXPECT_EQ(TextRenderer::Instance().CountMissingGlyphs("", "en"), 0);
    EXPECT_EQ(TextRenderer::Instance().CountMissingGlyphs("日本語", 22), 0);
}

} // namespace
