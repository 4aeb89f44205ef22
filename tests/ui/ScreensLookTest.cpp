// The main screen, the settings and the language window as drawn on the offscreen renderer.
#include "ScreensTestSupport.h"

#include <filesystem>

#include "data/RefLanguage.h"
#include "platform/render/GlFixture.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/RectTransform.h"
#include "support/ShotDir.h"
#include "ui/UIRootTwoD.h"

class ScreensLookTest : public ScreensTest {
protected:
    void TearDown() override {
        CanvasRenderer::ReleaseTextures();
        gl.Close();
        ScreensTest::TearDown();
    }
    // `committed`: one of docs/shots when the pictures are refreshed; otherwise always the build tree's.
    void Draw(const char* file, bool committed = true) {
        const std::filesystem::path dir =
            committed ? ShotDir() : std::filesystem::path(REELSTACK_BINARY_DIR) / "shots";
        std::filesystem::create_directories(dir);
        gl.renderer->BeginFrame();
        CanvasRenderer::DrawScreen(gl.renderer->Canvas(), 750, 1334);
        gl.pixels.clear();
        gl.Read();
        gl.renderer->Screenshot(dir / file);
    }
    GlFixture gl;
};

TEST_F(ScreensLookTest, MainScreenSettingsAndLanguageDraw) {
    if (!gl.Open(750, 1334)) GTEST_SKIP() << "no GL context on this machine";
    gl.width = 750;
    gl.height = 1334;
    Screen::SetSize(750, 1334);
    LoadShippedTable(RefLanguage::cacheMap, "language");
    LogCapture logs;
    SaveFloorLevels({1, 2, 3});
    economy_test::EconomySandbox::Launch();
    Currency().SetGold(1284500.0);
    Currency().SetDiamond(350.0);

    // The film set stands in for the world view behind the interface.
    GameObject* backdrop = GameObject::CreateWith<RectTransform>(
        "Backdrop", UIRootTwoD::Instance().GetLayer(WindowType::Normal));
    dynamic_cast<RectTransform*>(backdrop->GetTransform())->Stretch();
    backdrop->AddComponent<Image>()->SetSprite("World_0", "UI");

    Mgr().OpenWindow("TopDataWindow");
    Mgr().OpenWindow("MainWindow");
    World().GetCurrentWorldInfo()->SetCoin(48200.0);
    Send::SendMsg(SendType::OnStartADTime, {FlyRewardType::DoubleIncome});
    Send::SendMsg(SendType::FreshPerIncome);
    Send::SendMsg(SendType::ShowGain, {1650.0});
    Step(24, 0.02f);
    // The committed main_screen.png comes from the booted game with every button shown (test_app_shapes).
    Draw("main_screen_panels.png", false);
    // The top bar's blue pills and the bottom bar's blue tab bar are drawn.
    auto pill = gl.Pixel(200, 62);
    EXPECT_GT(pill[2], 150);
    auto bar = gl.Pixel(375, 1320);
    EXPECT_GT(bar[2], 120);

    // The two unlock windows, for the record (not in the docs).
    Currency().SetGold(World().GetUnlockWorldCost() * 0.5);
    Mgr().OpenWindow("NewSceneWindow");
    Run(0.5f, 0.02f);
    Draw("new_world.png");
    Mgr().CloseWindow("NewSceneWindow");
    Mgr().OpenWindow("ActionWindow");
    ActionMgr::Instance().GetAction()->OnUnlock(ActionMgr::Instance().GetActionInfoList()[0]);
    Mgr().CloseWindow("ActionWindow");
    Mgr().OpenWindow("ActionWindow");
    Run(0.5f, 0.02f);
    Draw("actions.png");
    Mgr().CloseWindow("ActionWindow");
    Run(0.5f, 0.02f);

    Mgr().OpenWindow("SettingWindow");
    Run(0.5f, 0.02f);
    Draw("settings.png");
    Mgr().OpenWindow("LanguageWindow");
    Run(0.5f, 0.02f);
    Draw("language.png");

    for (const auto& e : logs.Entries())
        if (e.level != LogLevel::Info) ADD_FAILURE() << e.text;
}
