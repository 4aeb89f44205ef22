// The shared windows as drawn: the loading screen and a notice over it, on the offscreen renderer.
#include <gtest/gtest.h>

#include <filesystem>

#include "WindowTestSupport.h"
#include "platform/render/GlFixture.h"
#include "platform/ui/CanvasRenderer.h"
#include "ui/KXMsgTipWindow.h"
#include "ui/LoadingWindow.h"

class WindowLookTest : public WindowTest {
protected:
    void TearDown() override {
        CanvasRenderer::ReleaseTextures();
        gl.Close();
        WindowTest::TearDown();
    }
    GlFixture gl;
};

TEST_F(WindowLookTest, LoadingScreenAndNoticeDraw) {
    if (!gl.Open(375, 667)) GTEST_SKIP() << "no GL context on this machine";
    Screen::SetSize(375, 667);
    LogCapture logs;
    const auto dir = std::filesystem::path(REELSTACK_BINARY_DIR) / "screens";
    std::filesystem::create_directories(dir);
    auto draw = [&](const char* file) {
        gl.renderer->BeginFrame();
        CanvasRenderer::DrawScreen(gl.renderer->Canvas(), 375, 667);
        gl.pixels.clear();
        gl.Read();
        gl.renderer->Screenshot(dir / file);
    };
    ASSERT_NE(Mgr().OpenWindow("LoadingWindow"), nullptr);
    Step(30, 0.02f);
    draw("ui_loading.png");
    // The bright blue background, the yellow bar filling up.
    auto bg = gl.Pixel(5, 660);
    EXPECT_NEAR(bg[0], 0x2F, 12);
    EXPECT_NEAR(bg[2], 0xE4, 12);
    auto bar = gl.Pixel(70, 537);
    EXPECT_GT(bar[0], 230);
    EXPECT_LT(bar[2], 120);

    // The loading screen is the system layer, above notices: close it, then a notice shows.
    Mgr().CloseWindow("LoadingWindow");
    KXMsgTipWindow::ShowNoAdTip();
    Step(30, 0.02f);
    draw("ui_notice.png");
    auto notice = gl.Pixel(60, 333);
    EXPECT_GT(notice[0], 200);
    EXPECT_LT(notice[2], 120);
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
    EXPECT_EQ(logs.Count(LogLevel::Warning), 0u);
}
