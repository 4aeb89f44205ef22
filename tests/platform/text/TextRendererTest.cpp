// Tests of drawn text: golden pictures of a quad with text and of every language, the run cache, the table
// texts.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/render/GlFixture.h"
#include "platform/render/GoldenImage.h"
#include "platform/resources/Resources.h"
#include "platform/text/LanguageSamples.h"
#include "platform/text/TextRenderer.h"
#include "platform/text/Utf8.h"

namespace {

// An atlas page as stored, top row first, read back through a framebuffer (GL ES has no texture read).
// A page's coverage, one byte a pixel (what it draws as alpha).
std::vector<std::uint8_t> ReadPage(const Texture& page) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(page.Width()) * page.Height());
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, page.Id(), 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, page.Width(), page.Height(), GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    return pixels;
}

class TextDrawing : public ::testing::Test {
protected:
    void TearDown() override {
        TextRenderer::Instance().Clear();
        TextRenderer::Instance().SetCapacity(2048);
    }
    GlFixture gl;
};

TEST_F(TextDrawing, GoldenQuadWithOutlinedAndShadowedText) {
    ASSERT_TRUE(gl.Open(240, 120));
    Renderer& r = *gl.renderer;
    r.BeginFrame();
    Renderer2D& ui = r.Canvas();
    ui.BeginScreen(240, 120);
    ui.DrawQuad({10, 10}, {230, 110}, Color::FromBytes(40, 60, 120));
    TextStyle s;
    s.fontSize = 22;
    s.alignH = TextAlignH::Center;
    s.alignV = TextAlignV::Middle;
    const TextLayout title = TextLayout::Build("Box office: 1.5K", s, {220, 50});
    TextRenderer::Instance().Draw(ui, title, {10, 60}, Color::FromBytes(255, 210, 60),
                                  {TextEffect::Kind::Outline, Color::Black(), 2.0f});
    s.fontSize = 18;
    const TextLayout thai = TextLayout::Build("กิ่งไม้ ภาษาไทย 你好", s, {220, 50});
    TextRenderer::Instance().Draw(ui, thai, {10, 10}, Color::White(),
                                  {TextEffect::Kind::Shadow, Color(0, 0, 0, 0.7f), 2.0f});
    ui.End();
    gl.Read();
    const GoldenResult g = CompareWithGolden("text_quad", gl.pixels, gl.width, gl.height);
    EXPECT_TRUE(g.ok) << g.message;
}

// An outline surrounds the letter evenly: as thick above and below as left and right.
TEST_F(TextDrawing, AnOutlineIsEvenOnEverySide) {
    ASSERT_TRUE(gl.Open(80, 80));
    Renderer2D& ui = gl.renderer->Canvas();
    gl.renderer->BeginFrame();
    ui.BeginScreen(80, 80);
    ui.DrawQuad({0, 0}, {80, 80}, Color(0, 0, 1));
    TextStyle s;
    s.fontSize = 48;
    s.alignH = TextAlignH::Center;
    s.alignV = TextAlignV::Middle;
    const TextLayout l = TextLayout::Build("I", s, {80, 80});
    TextRenderer::Instance().Draw(ui, l, {0, 0}, Color::White(),
                                  {TextEffect::Kind::Outline, Color::Black(), 4.0f});
    ui.End();
    gl.Read();
    // Bounds of the white letter and of the black ring around it (blue is the background).
    int wx0 = 80, wx1 = -1, wy0 = 80, wy1 = -1, bx0 = 80, bx1 = -1, by0 = 80, by1 = -1;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x) {
            const auto p = gl.Pixel(x, y);
            if (p[0] > 200 && p[2] > 200) {
                wx0 = std::min(wx0, x);
                wx1 = std::max(wx1, x);
                wy0 = std::min(wy0, y);
                wy1 = std::max(wy1, y);
            }
            if (p[2] < 60) {
                bx0 = std::min(bx0, x);
                bx1 = std::max(bx1, x);
                by0 = std::min(by0, y);
                by1 = std::max(by1, y);
            }
        }
    }
    ASSERT_GE(wx1, wx0);
    ASSERT_GE(bx1, bx0);
    const int left = wx0 - bx0, right = bx1 - wx1, top = wy0 - by0, bottom = by1 - wy1;
    EXPECT_NEAR(left, right, 1);
    EXPECT_NEAR(top, bottom, 1);
    EXPECT_NEAR(left, top, 1);
    EXPECT_GE(left, 3);
}

// One line per language, as the language window shows them; the same picture is docs/shots/languages.png.
TEST_F(TextDrawing, GoldenEveryLanguage) {
    const int w = 750;
    const int lineH = 44;
    const int h = lineH * static_cast<int>(kLanguageSamples.size()) + 16;
    ASSERT_TRUE(gl.Open(w, h));
    Renderer& r = *gl.renderer;
    r.BeginFrame();
    Renderer2D& ui = r.Canvas();
    ui.BeginScreen(w, h);
    ui.DrawQuad({0, 0}, {static_cast<float>(w), static_cast<float>(h)}, Color::FromBytes(250, 246, 236));
    for (std::size_t i = 0; i < kLanguageSamples.size(); ++i) {
        const LanguageSample& sample = kLanguageSamples[i];
        TextStyle s;
        s.fontSize = 24;
        s.cjk = TextLanguage::FromTag(sample.tag);
        s.alignV = TextAlignV::Middle;
        const TextLayout l = TextLayout::Build(sample.line, s, {730, static_cast<float>(lineH)});
        EXPECT_EQ(l.MissingGlyphs(), 0) << sample.name;
        const float y = static_cast<float>(h - 8 - lineH * static_cast<int>(i + 1));
        TextRenderer::Instance().Draw(ui, l, {10, y}, Color::FromBytes(30, 30, 40));
    }
    ui.End();
    gl.Read();
    const GoldenResult g = CompareWithGolden("languages", gl.pixels, gl.width, gl.height);
    EXPECT_TRUE(g.ok) << g.message;
}

TEST_F(TextDrawing, RunPicturesAreCachedWhateverTheColourAndEvictedOldestFirst) {
    ASSERT_TRUE(gl.Open(64, 64));
    TextRenderer& t = TextRenderer::Instance();
    t.Clear();
    Renderer2D& ui = gl.renderer->Canvas();
    const TextLayout l = TextLayout::Build("Cached", TextStyle{}, {200, 50});
    const std::uint64_t misses = t.Misses();
    gl.renderer->BeginFrame();
    ui.BeginScreen(64, 64);
    t.Draw(ui, l, {0, 0}, Color::Red());
    t.Draw(ui, l, {0, 0}, Color::Blue());
    ui.End();
    EXPECT_EQ(t.Misses() - misses, 1u);
    EXPECT_EQ(t.CachedRuns(), 1u);

    // Past capacity the runs not drawn for longest go; the one in use stays.
    t.SetCapacity(4);
    for (const char* s : {"a", "b", "c"})
        ASSERT_NE(t.GetRun(s, FontLibrary::Instance().PrimaryFace(), 20, 0), nullptr);
    const TextRenderer::RunImage* kept = t.GetRun("Cached", l.Runs()[0].face, l.PixelSize(), 0);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(t.GetRun("d", FontLibrary::Instance().PrimaryFace(), 20, 0), nullptr);
    EXPECT_LE(t.CachedRuns(), 4u);
    const std::uint64_t before = t.Misses();
    t.GetRun("Cached", l.Runs()[0].face, l.PixelSize(), 0);
    EXPECT_EQ(t.Misses(), before) << "the most recent run survived eviction";
    t.GetRun("a", FontLibrary::Instance().PrimaryFace(), 20, 0);
    EXPECT_EQ(t.Misses(), before + 1) << "the oldest run was evicted";
}

// Runs share atlas pages, so a screen of text is a few draws; a full atlas starts over and keeps drawing.
TEST_F(TextDrawing, RunsShareAtlasPagesAndAFullAtlasStartsOver) {
    ASSERT_TRUE(gl.Open(64, 64));
    TextRenderer& t = TextRenderer::Instance();
    t.Clear();
    Renderer2D& ui = gl.renderer->Canvas();
    std::vector<TextLayout> layouts;
    for (int i = 0; i < 30; ++i)
        layouts.push_back(TextLayout::Build("Line " + std::to_string(i), TextStyle{}, {200, 40}));
    gl.renderer->BeginFrame();
    ui.ResetStats();
    ui.BeginScreen(64, 64);
    for (const TextLayout& l : layouts)
        t.Draw(ui, l, {0, 0}, Color::White());
    ui.End();
    EXPECT_EQ(t.AtlasPages(), 1u);
    EXPECT_EQ(ui.BatchCount(), 1u);

    // Big runs fill the four pages; the next one recycles them instead of failing.
    const int face = FontLibrary::Instance().PrimaryFace();
    for (int i = 0; t.Recycles() == 0 && i < 400; ++i)
        ASSERT_NE(t.GetRun("Run " + std::to_string(i), face, 120, 0), nullptr) << i;
    EXPECT_EQ(t.Recycles(), 1u);
    EXPECT_EQ(t.AtlasPages(), 4u);
    // A small run now starts a shelf where big runs were inked: around it the page is transparent, so
    // neither the gap beside it nor the filtering at its edges picks up what was there before.
    const TextRenderer::RunImage* small = t.GetRun("small", face, 20, 0);
    ASSERT_NE(small, nullptr);
    const std::vector<std::uint8_t> page = ReadPage(*small->texture);
    const int x1 = static_cast<int>(std::lround(small->uv.z * 1024.0f));
    const int top = static_cast<int>(std::lround((1.0f - small->uv.w) * 1024.0f));
    const int bottom = static_cast<int>(std::lround((1.0f - small->uv.y) * 1024.0f));
    int inked = 0;
    for (int y = top - 2; y < bottom + 2; ++y)
        for (int x = 0; x < 1024; ++x) {
            const bool inRun = y >= top && y < bottom && x < x1;
            if (!inRun && page[static_cast<std::size_t>(y) * 1024 + static_cast<std::size_t>(x)] != 0)
                ++inked;
        }
    EXPECT_EQ(inked, 0) << "pixels left over from before the recycle around the new run";
    // A run wider than a page gets a texture of its own.
    const TextRenderer::RunImage* huge = t.GetRun("A run far wider than any page of the atlas", face, 200, 0);
    ASSERT_NE(huge, nullptr);
    EXPECT_NE(huge->own, nullptr);
}

// Every text of the language table, in its own column's language, draws without a missing glyph.
TEST(LanguageTable, EveryTextOfEveryColumnHasEveryGlyph) {
    const std::optional<std::string> table = Resources::LoadText("refdata/language");
    if (!table) GTEST_SKIP() << "no refdata/language table yet";
    std::istringstream in(*table);
    std::string line;
    std::getline(in, line); // column descriptions
    std::getline(in, line);
    std::vector<std::string> columns;
    {
        std::stringstream ls(line);
        std::string cell;
        while (std::getline(ls, cell, '\t'))
            columns.push_back(cell);
    }
    ASSERT_FALSE(columns.empty());
    const auto faceOf = [](std::string name) {
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
            name.pop_back();
        if (name == "ZH_TW") return CjkFace::TC;
        if (name == "JA") return CjkFace::JP;
        if (name == "KO") return CjkFace::KR;
        return CjkFace::SC;
    };
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        ++rows;
        std::stringstream ls(line);
        std::string cell;
        for (std::size_t c = 0; std::getline(ls, cell, '\t') && c < columns.size(); ++c) {
            EXPECT_EQ(TextRenderer::Instance().CountMissingGlyphs(cell, faceOf(columns[c])), 0)
                << "row " << rows << " column " << columns[c] << ": " << cell;
        }
    }
    EXPECT_GT(rows, 0);
}

} // namespace
