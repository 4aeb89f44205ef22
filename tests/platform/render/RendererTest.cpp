// Tests of the window and renderer on the offscreen driver: golden scenes, layers, sorting, interface quads.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/log/Log.h"
#include "platform/render/GlFixture.h"
#include "platform/render/GoldenImage.h"
#include "platform/render/PngFile.h"
#include "platform/render/Shader.h"
#include "platform/resources/Resources.h"
#include "support/TempDir.h"

namespace {

constexpr int kW = 160;
constexpr int kH = 240;

// A fixed scene with every kind of pass: sky gradient, lit solids, a dissolving sphere, a see-through
// pane in front, and a square of interface on top.
void DrawLitScene(GlFixture& gl) {
    Renderer& r = *gl.renderer;
    static Material sky;
    sky.SetSky(Color::FromBytes(70, 130, 210), Color::FromBytes(230, 220, 200));
    static Material orange(Color::FromBytes(255, 170, 51));
    static Material green(Color::FromBytes(80, 200, 120));
    static Material grey(Color::FromBytes(180, 180, 190));
    static Material dissolving(Color::FromBytes(200, 80, 200));
    dissolving.SetFloat("_Progress", 0.5f);
    static Material glass(Color(0.2f, 0.4f, 1.0f, 0.5f));
    glass.SetQueue(RenderQueue::Transparent);

    r.BeginFrame();
    r.SetSky(&sky);
    r.SetLight({Vector3{-0.4f, -1.0f, 0.6f}.Normalized(), Color::White(), 0.9f});
    r.SetAmbient(Color(0.35f, 0.35f, 0.4f));
    MeshCache& meshes = r.Meshes();
    r.Submit(meshes.Get({MeshKind::Plane, {6, 0, 6}}), &grey, Matrix4x4::Translate({0, -1, 0}));
    r.Submit(meshes.Get({MeshKind::Box, {1, 1, 1}}), &orange,
             Matrix4x4::TRS({-0.9f, -0.5f, 0.5f}, Quaternion::Euler(0, 30, 0), Vector3::One()));
    r.Submit(meshes.Get({MeshKind::RoundedBox, {0.8f, 1.4f, 0.8f}, 0.2f}), &green,
             Matrix4x4::Translate({0.8f, -0.3f, 0.8f}));
    r.Submit(meshes.Get({MeshKind::Sphere, {1, 1, 1}}), &dissolving, Matrix4x4::Translate({0, 0.8f, 1.5f}));
    r.Submit(meshes.Get({MeshKind::Quad, {1.5f, 1, 0}}), &glass, Matrix4x4::Translate({0.3f, -0.2f, -0.8f}));
    const CameraView cam = CameraView::Perspective({0, 1.5f, -5}, Quaternion::Euler(15, 0, 0), 50.0f,
                                                   static_cast<float>(kW) / kH, 0.1f, 50.0f);
    r.DrawCamera(cam);
    Renderer2D& ui = r.Canvas();
    ui.BeginScreen(r.Width(), r.Height());
    ui.DrawQuad({8, 8}, {40, 24}, Color(1, 1, 1, 0.8f));
    ui.End();
}

TEST(Window, WithoutAnyGlItFailsWithTheReasonInsteadOfCrashing) {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = old != nullptr ? old : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    LogCapture logs;
    WindowResult w = Window::Create({});
    if (old != nullptr)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    ASSERT_FALSE(w);
    EXPECT_EQ(w.error.rfind("Window: no OpenGL context on video driver \"dummy\" (OpenGL 3.3 core: ", 0), 0u)
        << w.error;
    EXPECT_TRUE(logs.Has(LogLevel::Error, w.error));
}

TEST(Window, OffscreenGivesAContextOfTheRequestedSize) {
    GlFixture gl;
    ASSERT_TRUE(gl.Open(kW, kH));
    EXPECT_EQ(gl.window->DrawableWidth(), kW);
    EXPECT_EQ(gl.window->DrawableHeight(), kH);
    EXPECT_FALSE(gl.window->GlVersion().empty());
    gl.window->SetFrameRateCap(-5);
    EXPECT_EQ(gl.window->FrameRateCap(), 0);
}

TEST(ShaderSource, TheVersionLineFollowsTheContext) {
    EXPECT_EQ(Shader::Prefixed(GlFlavour::Desktop, "void main(){}"), "#version 330 core\nvoid main(){}");
    EXPECT_EQ(Shader::Prefixed(GlFlavour::Es, "x").rfind("#version 300 es\nprecision highp float;\n", 0), 0u);
}

TEST(ShaderSource, ACompileErrorComesBackWithTheLog) {
    GlFixture gl;
    ASSERT_TRUE(gl.Open(16, 16));
    std::string error;
    EXPECT_EQ(Shader::Compile(gl.window->Flavour(), "void main() { undefined(); }", "void main() {}", error),
              nullptr);
    EXPECT_EQ(error.rfind("vertex shader: ", 0), 0u) << error;
}

// A program kept as the driver's binary is what the next start draws with, uniforms and all; a binary
// the driver refuses (damaged, or from another driver) is compiled afresh and replaced.
TEST(ShaderSource, AKeptProgramDrawsTheNextTimeAndABadOneIsCompiledAgain) {
    GlFixture gl;
    ASSERT_TRUE(gl.Open(8, 8));
    TempDir kept;
    Shader::SetBinaryFolder(kept.Path());
    constexpr const char* kVertex = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
})";
    constexpr const char* kFragment = "uniform vec4 uColor;\nout vec4 c;\nvoid main() { c = uColor; }\n";
    const auto keptFiles = [&] {
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(kept.Path()))
            files.push_back(e.path());
        return files;
    };
    // Draws the screen in the colour through a program made now, and reads the middle back.
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    const auto drawn = [&](Color colour) {
        std::string error;
        const std::unique_ptr<Shader> shader =
            Shader::Compile(gl.window->Flavour(), kVertex, kFragment, error);
        if (shader == nullptr) return std::array<int, 3>{-1, -1, -1};
        gl.renderer->BeginFrame();
        shader->Use();
        glUniform4f(shader->Uniform("uColor"), colour.r, colour.g, colour.b, 1.0f);
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        gl.pixels.clear();
        return gl.Pixel(4, 4);
    };
    EXPECT_EQ(drawn(Color::Red()), (std::array<int, 3>{255, 0, 0})) << "compiled";
    const std::vector<std::filesystem::path> files = keptFiles();
    if (files.empty()) {
        Shader::SetBinaryFolder({});
        glDeleteVertexArrays(1, &vao);
        GTEST_SKIP() << "this driver gives no program binaries";
    }
    ASSERT_EQ(files.size(), 1u);
    const auto written = std::filesystem::last_write_time(files[0]);
    EXPECT_EQ(drawn(Color::Green()), (std::array<int, 3>{0, 255, 0})) << "from the kept binary";
    EXPECT_EQ(std::filesystem::last_write_time(files[0]), written) << "loaded, not compiled and kept again";
    std::ofstream(files[0], std::ios::binary | std::ios::trunc) << "not a program of any driver";
    const auto damaged = std::filesystem::file_size(files[0]);
    EXPECT_EQ(drawn(Color::Blue()), (std::array<int, 3>{0, 0, 255})) << "compiled again";
    EXPECT_NE(std::filesystem::file_size(files[0]), damaged) << "the damaged binary was replaced";
    EXPECT_EQ(keptFiles().size(), 1u);
    EXPECT_EQ(drawn(Color::Red()), (std::array<int, 3>{255, 0, 0})) << "from the replacement";
    Shader::SetBinaryFolder({});
    glDeleteVertexArrays(1, &vao);
}

// The same scene through desktop GL and through GLES matches one golden picture.
TEST(GoldenScenes, LitSceneOnDesktopAndEs) {
    for (GlRequest request : {GlRequest::Any, GlRequest::EsOnly}) {
        GlFixture gl;
        ASSERT_TRUE(gl.Open(kW, kH, request));
        DrawLitScene(gl);
        gl.Read();
        const GoldenResult g = CompareWithGolden("lit_scene", gl.pixels, gl.width, gl.height);
        EXPECT_TRUE(g.ok) << (request == GlRequest::EsOnly ? "ES: " : "desktop: ") << g.message;
    }
}

TEST(RendererPasses, CullingMaskHidesLayersTheCameraDoesNotSee) {
    GlFixture gl;
    ASSERT_TRUE(gl.Open(32, 32));
    Material red(Color::Red());
    Renderer& r = *gl.renderer;
    r.BeginFrame();
    r.Submit(r.Meshes().Get({MeshKind::Box, {4, 4, 4}}), &red, Matrix4x4::Translate({0, 0, 5}), 8);
    CameraView cam = CameraView::Perspective({0, 0, 0}, Quaternion::Identity(), 60, 1, 0.1f, 100);
    cam.clear = CameraClear::SolidColor;
    cam.background = Color::Black();
    cam.cullingMask = ~(1u << 8);
    r.DrawCamera(cam);
    EXPECT_EQ(gl.Pixel(16, 16), (std::array<int, 3>{0, 0, 0}));
    cam.cullingMask = 1u << 8;
    r.DrawCamera(cam);
    gl.Read();
    EXPECT_GT(gl.Pixel(16, 16)[0], 60);
}

TEST(RendererPasses, MeshesOutsideTheViewAreNotDrawnAndEdgeOnesAre) {
    GlFixture gl;
    ASSERT_TRUE(gl.Open(32, 32));
    Material m(Color::Red());
    Renderer& r = *gl.renderer;
    const GpuMesh* box = r.Meshes().Get({MeshKind::Box, {1, 1, 1}});
    r.BeginFrame();
    r.Submit(box, &m, Matrix4x4::Translate({0, 0, 5}));   // ahead
    r.Submit(box, &m, Matrix4x4::Translate({0, 0, -5}));  // behind
    r.Submit(box, &m, Matrix4x4::Translate({40, 0, 5}));  // far to the right
    r.Submit(box, &m, Matrix4x4::Translate({0, 0, 500})); // beyond the far plane
    // Centre off screen, a big scale brings its edge into view.
    r.Submit(box, &m, Matrix4x4::TRS({6, 0, 5}, Quaternion::Identity(), {6, 6, 6}));
    CameraView cam = CameraView::Perspective({0, 0, 0}, Quaternion::Identity(), 60, 1, 0.1f, 100);
    r.DrawCamera(cam);
    EXPECT_EQ(r.Stats().triangles, 2u * 12u);
    EXPECT_EQ(r.Stats().culled, 3u);
    EXPECT_EQ(r.Stats().drawCalls, 1u) << "one box mesh, one instanced draw";
}

TEST(RendererPasses, TransparentMeshesDrawFarthestFirstWhateverTheOrderGiven) {
    GlFixture gl;
    ASSERT_TRUE(gl.Open(32, 32));
    Material nearBlue(Color(0, 0, 1, 0.5f));
    nearBlue.SetLit(false);
    Material farRed(Color(1, 0, 0, 0.5f));
    farRed.SetLit(false);
    Renderer& r = *gl.renderer;
    const GpuMesh* quad = r.Meshes().Get({MeshKind::Quad, {10, 10, 0}});
    r.BeginFrame();
    r.Submit(quad, &nearBlue, Matrix4x4::Translate({0, 0, 2}));
    r.Submit(quad, &farRed, Matrix4x4::Translate({0, 0, 4}));
    CameraView cam = CameraView::Perspective({0, 0, 0}, Quaternion::Identity(), 60, 1, 0.1f, 100);
    cam.clear = CameraClear::SolidColor;
    cam.background = Color::Black();
    r.DrawCamera(cam);
    // Red over black, then blue over that: blue at half, red at a quarter.
    const auto p = gl.Pixel(16, 16);
    EXPECT_NEAR(p[0], 64, 3);
    EXPECT_NEAR(p[2], 128, 3);
}

TEST(RendererPasses, OrthographicCameraShowsTheSizeAsHalfTheHeight) {
    GlFixture gl;
    ASSERT_TRUE(gl.Open(40, 40));
    Material white(Color::White());
    white.SetLit(false);
    Renderer& r = *gl.renderer;
    r.BeginFrame();
    // A 2-unit quad seen by an orthographic camera of size 2 covers the middle half of the view.
    r.Submit(r.Meshes().Get({MeshKind::Quad, {2, 2, 0}}), &white, Matrix4x4::Translate({0, 0, 3}));
    CameraView cam = CameraView::Orthographic({0, 0, 0}, Quaternion::Identity(), 2.0f, 1.0f, -10, 10);
    cam.clear = CameraClear::SolidColor;
    cam.background = Color::Black();
    r.DrawCamera(cam);
    EXPECT_EQ(gl.Pixel(20, 20)[1], 255);
    EXPECT_EQ(gl.Pixel(11, 20)[1], 255);
    EXPECT_EQ(gl.Pixel(8, 20)[1], 0);
    EXPECT_EQ(gl.Pixel(20, 31)[1], 0);
}

TEST(Interface2D, FillsClipsAndTints) {
    GlFixture gl;
    ASSERT_TRUE(gl.Open(64, 64));
    Renderer& r = *gl.renderer;
    r.BeginFrame();
    Renderer2D& ui = r.Canvas();
    ui.BeginScreen(64, 64);
    // Bottom-left: a horizontal fill of a quarter. Origin is the bottom-left corner of the screen.
    ui.DrawSprite(nullptr, {0, 0}, {32, 32}, Color::Red(), 0.25f);
    // Bottom-right: a radial fill of a quarter from the bottom, clockwise: the lower-left quadrant.
    SpriteQuad radial;
    radial.min = {32, 0};
    radial.max = {64, 32};
    radial.color = Color::Green();
    radial.fill = FillMethod::Radial360;
    radial.fillAmount = 0.25f;
    ui.Draw(radial);
    // Top half: a clip keeps only its left half of a full-width quad.
    ui.PushClip({0, 32}, {32, 64});
    ui.DrawQuad({0, 32}, {64, 64}, Color(0, 0, 1, 0.5f));
    ui.PopClip();
    ui.End();
    // Pixel rows count from the top in the read-back picture.
    EXPECT_EQ(gl.Pixel(4, 60)[0], 255);
    EXPECT_EQ(gl.Pixel(12, 60)[0], 0);
    EXPECT_EQ(gl.Pixel(38, 58)[1], 255) << "lower-left quadrant of the radial";
    EXPECT_EQ(gl.Pixel(58, 58)[1], 0) << "lower-right quadrant not reached";
    EXPECT_EQ(gl.Pixel(38, 38)[1], 0) << "upper-left quadrant not reached";
    EXPECT_NEAR(gl.Pixel(10, 10)[2], 128, 2);
    EXPECT_EQ(gl.Pixel(50, 10)[2], 0);
    EXPECT_EQ(ui.BatchCount(), 2u) << "quads of one picture share a batch; the clip splits it";
}

TEST(Interface2D, AdditiveBlendingAddsAndEndRestoresAlpha) {
    GlFixture gl;
    ASSERT_TRUE(gl.Open(16, 16));
    Renderer& r = *gl.renderer;
    r.BeginFrame();
    Renderer2D& ui = r.Canvas();
    ui.BeginScreen(16, 16);
    ui.DrawQuad({0, 0}, {16, 16}, Color(0.4f, 0, 0));
    ui.SetBlend(BlendMode::Additive);
    ui.DrawQuad({0, 0}, {8, 16}, Color(1, 0, 0, 0.5f));
    ui.End();
    ui.BeginScreen(16, 16);
    ui.DrawQuad({8, 0}, {16, 16}, Color(1, 0, 0, 0.5f));
    ui.End();
    EXPECT_NEAR(gl.Pixel(4, 8)[0], 102 + 128, 2) << "added";
    EXPECT_NEAR(gl.Pixel(12, 8)[0], 51 + 128, 2) << "a new batch blends by alpha again";
}

// A plain opaque quad over the whole target is drawn as a clear: the same bytes as shading it would
// give, over what was drawn before it and under what comes after, and never outside the viewport or
// where a turned quad leaves corners open.
TEST(Interface2D, APlainOpaqueQuadOverTheTargetLooksAsIfDrawn) {
    GlFixture gl;
    ASSERT_TRUE(gl.Open(32, 32));
    Renderer& r = *gl.renderer;
    r.BeginFrame();
    Renderer2D& ui = r.Canvas();
    // The left half is the target: the right one must stay as BeginFrame left it.
    glViewport(0, 0, 16, 32);
    ui.BeginScreen(16, 32);
    ui.DrawQuad({0, 0}, {8, 8}, Color::Green());
    ui.DrawQuad({-4, -4}, {20, 36}, Color(0.2f, 0.4f, 0.6f));
    ui.DrawQuad({0, 0}, {8, 8}, Color(1, 0, 0, 0.5f));
    ui.End();
    // The right half: a quad turned by 45 degrees whose bounds cover it but whose corners do not.
    glViewport(16, 0, 16, 32);
    const Matrix4x4 turn = Matrix4x4::TRS({8, 16, 0}, Quaternion::Euler(0, 0, 45), Vector3::One());
    ui.BeginScreen(16, 32);
    ui.DrawQuad({-12, -12}, {12, 12}, Color::White(), &turn);
    ui.End();
    glViewport(0, 0, 32, 32);
    EXPECT_EQ(gl.Pixel(8, 4), (std::array<int, 3>{51, 102, 153})) << "the colour, as shaded";
    // Half red over it, and no green left from before it.
    const std::array<int, 3> blended = gl.Pixel(2, 29);
    EXPECT_NEAR(blended[0], (255 + 51) / 2, 2);
    EXPECT_NEAR(blended[1], 102 / 2, 2);
    EXPECT_NEAR(blended[2], 153 / 2, 2);
    EXPECT_EQ(gl.Pixel(24, 16), (std::array<int, 3>{255, 255, 255})) << "the middle of the turned quad";
    EXPECT_EQ(gl.Pixel(17, 1), (std::array<int, 3>{0, 0, 0})) << "its open corner";
    EXPECT_EQ(gl.Pixel(17, 30), (std::array<int, 3>{0, 0, 0})) << "its other open corner";
}

TEST(Interface2D, NineSliceKeepsTheBorderAndStretchesTheMiddle) {
    GlFixture gl;
    ASSERT_TRUE(gl.Open(64, 32));
    // A 4x4 picture: a 1-pixel red frame around white.
    std::uint8_t px[4 * 4 * 4];
    for (int i = 0; i < 16; ++i) {
        const int x = i % 4;
        const int y = i / 4;
        const bool frame = x == 0 || y == 0 || x == 3 || y == 3;
        px[i * 4] = 255;
        px[i * 4 + 1] = frame ? 0 : 255;
        px[i * 4 + 2] = frame ? 0 : 255;
        px[i * 4 + 3] = 255;
    }
    auto tex = Texture::FromRgba(px, 4, 4, TextureFilter::Nearest);
    Renderer& r = *gl.renderer;
    r.BeginFrame();
    Renderer2D& ui = r.Canvas();
    ui.BeginScreen(64, 32);
    SpriteQuad q;
    q.texture = tex.get();
    q.min = {0, 0};
    q.max = {64, 32};
    q.border = {4, 4, 4, 4};
    q.uvBorder = {0.25f, 0.25f, 0.25f, 0.25f};
    ui.Draw(q);
    ui.End();
    EXPECT_EQ(gl.Pixel(2, 16)[1], 0) << "left frame four pixels wide";
    EXPECT_EQ(gl.Pixel(5, 16)[1], 255);
    EXPECT_EQ(gl.Pixel(61, 16)[1], 0) << "right frame";
    EXPECT_EQ(gl.Pixel(32, 1)[1], 0) << "top frame";
    EXPECT_EQ(gl.Pixel(32, 16)[1], 255) << "middle stretched";
}

// Pictures come out as RGBA bytes whatever the PNG holds (written here by another encoder): an opaque RGB
// one with an alpha of 255, a palette one expanded; what is no PNG is refused with a reason, not a crash.
TEST(Pictures, EveryKindOfPngReadsAsRgbaAndOtherFilesAreRefused) {
    TempDir temp;
    const std::filesystem::path& dir = temp.Path();
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 24, SDL_PIXELFORMAT_RGB24);
    SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 8, SDL_PIXELFORMAT_INDEX8);
    ASSERT_TRUE(rgb != nullptr && indexed != nullptr);
    const std::uint8_t rgbPixels[6] = {10, 20, 30, 200, 150, 100};
    std::memcpy(rgb->pixels, rgbPixels, sizeof rgbPixels);
    const SDL_Color colours[2] = {{250, 0, 5, 255}, {0, 128, 255, 255}};
    SDL_SetPaletteColors(indexed->format->palette, colours, 0, 2);
    static_cast<std::uint8_t*>(indexed->pixels)[0] = 1;
    static_cast<std::uint8_t*>(indexed->pixels)[1] = 0;
    ASSERT_EQ(IMG_SavePNG(rgb, (dir / "rgb.png").c_str()), 0);
    ASSERT_EQ(IMG_SavePNG(indexed, (dir / "indexed.png").c_str()), 0);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(indexed);
    std::ofstream(dir / "not.png") << "GIF89a, not a PNG at all";

    const struct {
        const char* file;
        std::array<int, 8> rgba;
    } cases[] = {
        {"rgb.png", {10, 20, 30, 255, 200, 150, 100, 255}},
        {"indexed.png", {0, 128, 255, 255, 250, 0, 5, 255}},
    };
    for (const auto& c : cases) {
        std::string why;
        SDL_Surface* s = PngFile::Load(dir / c.file, why);
        ASSERT_NE(s, nullptr) << c.file << ": " << why;
        EXPECT_EQ(s->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32)) << c.file;
        const auto* p = static_cast<const std::uint8_t*>(s->pixels);
        EXPECT_EQ((std::array<int, 8>{p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]}), c.rgba) << c.file;
        SDL_FreeSurface(s);
    }
    for (const char* refused : {"not.png", "missing.png"}) {
        std::string why;
        EXPECT_EQ(PngFile::Load(dir / refused, why), nullptr) << refused;
        EXPECT_FALSE(why.empty()) << refused;
    }
}

TEST(Screenshot, WritesThePictureOfTheFrame) {
    GlFixture gl;
    ASSERT_TRUE(gl.Open(kW, kH));
    DrawLitScene(gl);
    const std::filesystem::path file =
        std::filesystem::path(REELSTACK_BINARY_DIR) / "golden" / "screenshot_test.png";
    std::filesystem::remove(file);
    ASSERT_TRUE(gl.renderer->Screenshot(file));
    gl.Read();
    SDL_Surface* s = IMG_Load(file.string().c_str());
    ASSERT_NE(s, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    ASSERT_EQ(rgba->w, kW);
    ASSERT_EQ(rgba->h, kH);
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + 10 * rgba->pitch;
    EXPECT_EQ(row[20 * 4], gl.pixels[(10 * kW + 20) * 4]);
    SDL_FreeSurface(rgba);

    LogCapture logs;
    EXPECT_FALSE(gl.renderer->Screenshot("/proc/no/such/dir/shot.png"));
    EXPECT_TRUE(
        logs.HasSubstring(LogLevel::Error, "Screenshot: cannot write \"/proc/no/such/dir/shot.png\""));
}

// Pictures decoded on the cache's own thread, before they are asked for or while they are, come out
// as those decoded where they are asked for; a missing one is reported once; a clear with decodes under
// way leaves nothing behind and the next ask decodes again.
TEST(Pictures, PrefetchedPicturesMatchThoseDecodedOnTheSpot) {
    const std::filesystem::path root = std::filesystem::path(REELSTACK_BINARY_DIR) / "prefetch_test_assets";
    std::filesystem::create_directories(root / "Atlas" / "Test");
    std::vector<std::uint8_t> px;
    for (int i = 0; i < 12; ++i) {
        // Each its own size, a solid colour of its own.
        const int w = 8 + i;
        px.assign(static_cast<std::size_t>(w * 4 * 4), 0);
        for (std::size_t k = 0; k < px.size(); k += 4) {
            px[k] = static_cast<std::uint8_t>(20 * i);
            px[k + 1] = 200;
            px[k + 3] = 255;
        }
        ASSERT_TRUE(Renderer::WritePng(root / "Atlas" / "Test" / ("p" + std::to_string(i) + ".png"),
                                       px.data(), w, 4));
    }
    const std::filesystem::path savedRoot = Resources::Root();
    Resources::SetRoot(root);
    GlFixture gl;
    ASSERT_TRUE(gl.Open(32, 32));
    TextureCache& cache = TextureCache::Instance();
    cache.SetPrefetching(true);
    LogCapture logs;
    for (int i = 0; i < 12; ++i)
        cache.Prefetch("Atlas/Test/p" + std::to_string(i));
    cache.Prefetch("Atlas/Test/missing");
    // From the last: some still queued, some on the worker, some done.
    for (int i = 11; i >= 0; --i) {
        const Texture* t = cache.Get("Atlas/Test/p" + std::to_string(i));
        ASSERT_NE(t, nullptr) << i;
        EXPECT_EQ(t->Width(), 8 + i);
        EXPECT_EQ(t->Height(), 4);
    }
    EXPECT_EQ(cache.Get("Atlas/Test/missing"), nullptr);
    EXPECT_EQ(cache.Get("Atlas/Test/missing"), nullptr);
    EXPECT_EQ(logs.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(logs.HasSubstring(LogLevel::Error, "Atlas/Test/missing"));

    // Drawn, a prefetched picture shows its colour.
    cache.Clear();
    cache.Prefetch("Atlas/Test/p5");
    const Texture* t = cache.Get("Atlas/Test/p5");
    ASSERT_NE(t, nullptr);
    gl.renderer->BeginFrame();
    gl.renderer->Canvas().BeginScreen(32, 32);
    gl.renderer->Canvas().DrawSprite(t, {0, 0}, {32, 32}, Color::White());
    gl.renderer->Canvas().End();
    const auto p = gl.Pixel(16, 16);
    EXPECT_NEAR(p[0], 100, 3);
    EXPECT_NEAR(p[1], 200, 3);

    // Cleared with decodes queued and under way: nothing is left, and asking again decodes again.
    for (int i = 0; i < 12; ++i)
        cache.Prefetch("Atlas/Test/p" + std::to_string(i));
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    ASSERT_NE(cache.Get("Atlas/Test/p3"), nullptr);
    cache.SetPrefetching(false);
    Resources::SetRoot(savedRoot);
}

// A picture loaded by resource path shows the right way up on an interface quad, on a 3-D quad
// through an authored material, and the same picture is loaded once.
TEST(Pictures, ResourcePicturesShowUprightInBothPasses) {
    const std::filesystem::path root = std::filesystem::path(REELSTACK_BINARY_DIR) / "render_test_assets";
    std::filesystem::create_directories(root / "Atlas" / "Test");
    std::filesystem::create_directories(root / "Material");
    // 2x2: red top-left, green top-right, blue bottom-left, white bottom-right (top row first).
    const std::uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    ASSERT_TRUE(Renderer::WritePng(root / "Atlas" / "Test" / "updown.png", px, 2, 2));
    {
        std::ofstream(root / "Material" / "UpDown.json")
            << R"({"texture": "Atlas/Test/updown", "lit": false})";
    }
    const std::filesystem::path savedRoot = Resources::Root();
    Resources::SetRoot(root);
    GlFixture gl;
    ASSERT_TRUE(gl.Open(32, 64));
    const Texture* t = TextureCache::Instance().Get("Atlas/Test/updown");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(TextureCache::Instance().Get("Atlas/Test/updown"), t);
    const Material* m = MaterialLibrary::Instance().Load("Material/UpDown");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetTexture(), t);

    Renderer& r = *gl.renderer;
    r.BeginFrame();
    // Top half: the 3-D quad filling the view of an orthographic camera.
    r.Submit(r.Meshes().Get({MeshKind::Quad, {4, 4, 0}}), m, Matrix4x4::Translate({0, 0, 1}));
    CameraView cam = CameraView::Orthographic({0, 0, 0}, Quaternion::Identity(), 2.0f, 1.0f, -10, 10);
    cam.viewport = {0, 0.5f, 1, 0.5f};
    r.DrawCamera(cam);
    // Bottom half: an interface quad.
    Renderer2D& ui = r.Canvas();
    ui.BeginScreen(32, 64);
    ui.DrawSprite(t, {0, 0}, {32, 32}, Color::White());
    ui.End();
    Resources::SetRoot(savedRoot);
    // Filtering blends the four texels a little; each quarter keeps its colour's channels.
    const auto near = [](std::array<int, 3> got, std::array<int, 3> want) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(got[c] - want[c]) > 40) return false;
        }
        return true;
    };
    for (int top : {0, 32}) {
        EXPECT_TRUE(near(gl.Pixel(8, top + 8), {255, 0, 0})) << "top-left red, half at " << top;
        EXPECT_TRUE(near(gl.Pixel(24, top + 8), {0, 255, 0})) << "top-right green, half at " << top;
        EXPECT_TRUE(near(gl.Pixel(8, top + 24), {0, 0, 255})) << "bottom-left blue, half at " << top;
        EXPECT_TRUE(near(gl.Pixel(24, top + 24), {255, 255, 255})) << "bottom-right white, half at " << top;
    }
}

TEST(MaterialLibrary, AMissingMaterialIsLoggedOnceAndGivesNull) {
    GlFixture gl;
    ASSERT_TRUE(gl.Open(16, 16));
    LogCapture logs;
    EXPECT_EQ(MaterialLibrary::Instance().Load("Material/NoSuchMaterial"), nullptr);
    EXPECT_EQ(MaterialLibrary::Instance().Load("Material/NoSuchMaterial"), nullptr);
    EXPECT_TRUE(logs.Has(LogLevel::Error, "Material \"Material/NoSuchMaterial\" not found"));
    EXPECT_EQ(logs.Count(LogLevel::Error), 1u);
}

} // namespace
