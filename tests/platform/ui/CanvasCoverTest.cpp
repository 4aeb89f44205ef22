// Whether the screen canvases hide the whole frame: only a flat, fully opaque panel over all of the screen,
// close under a screen canvas and faded by nothing, does.
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "platform/render/GlFixture.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Text.h"

// Builds small canvases by hand and asks CanvasRenderer::ScreenCovered whether they hide a 750 x
// 1334 frame. One test starts from a covering panel and spoils one condition per case. The other
// counts the misses of the shared TextRenderer around DrawScreen and DrawWorld, to show that a
// covered world costs no text pictures. Both destroy their canvases at the end, because
// ScreenCovered is given a size and no canvas.
class CanvasCoverTest : public UiFixture {};

TEST_F(CanvasCoverTest, OnlyAFlatOpaquePanelOverTheWholeScreenCoversIt) {
    struct Case {
        const char* what;
        std::function<void(Canvas*, RectTransform* window, Image* panel)> change;
        bool covered;
    };
    // The first case changes nothing and is the control: it shows that the untouched set-up does
    // cover, so each later false comes from that case's single change.
    const Case cases[] = {
        {"a full-screen opaque panel", [](Canvas*, RectTransform*, Image*) {}, true},
        {"a panel short of the screen",
         [](Canvas*, RectTransform*, Image* panel) {
             // The panel is stretched between its parent's corners, so a size delta of -2 makes it
             // 748 wide on a 750 screen.
             panel->GetRectTransform()->SetSizeDelta({-2, 0});
         },
         false},
        {"a see-through colour",
         [](Canvas*, RectTransform*, Image* panel) {
             panel->SetColor({0.2f, 0.4f, 0.9f, 0.99f});
         },
         false},
        {"a fading window",
         [](Canvas*, RectTransform* window, Image*) {
             // The fade sits on the panel's parent while the panel's own colour stays opaque.
             window->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
         },
         false},
        {"a picture instead of a flat panel",
         [](Canvas*, RectTransform*, Image* panel) { panel->SetSprite("btn_close", "UI"); }, false},
        {"round corners", [](Canvas*, RectTransform*, Image* panel) { panel->SetCornerRadius(20.0f); },
         false},
        {"a hidden window",
         [](Canvas*, RectTransform* window, Image*) { window->GetGameObject()->SetActive(false); }, false},
        {"a world-space canvas",
         [](Canvas* canvas, RectTransform*, Image*) { canvas->SetRenderMode(RenderMode::WorldSpace); },
         false},
    };
    for (const Case& c : cases) {
        Canvas* canvas = MakeCanvas();
        RectTransform* window = Node("Window", canvas->GetTransform(), {0, 0});
        window->SetAnchorMin({0, 0});
        window->SetAnchorMax({1, 1});
        RectTransform* bg = Node("BG", window, {0, 0});
        bg->SetAnchorMin({0, 0});
        bg->SetAnchorMax({1, 1});
        Image* panel = bg->GetGameObject()->AddComponent<Image>();
        panel->SetColor({0.2f, 0.4f, 0.9f, 1.0f});
        c.change(canvas, window, panel);
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(CanvasRenderer::ScreenCovered(750, 1334), c.covered) << c.what;
        // A covering canvas left behind would answer for the next case too, so it must be gone
        // before the loop goes on.
        DestroyImmediate(canvas->GetGameObject());
    }
}

// Behind a covering screen the world's canvases are not drawn, so their texts get no pictures either:
// the loading screen's first frame makes only its own.
TEST_F(CanvasCoverTest, ACoveredFrameMakesPicturesOfTheScreensTextsOnly) {
    GlFixture gl;
    ASSERT_TRUE(gl.Open(75, 133));
    Screen::SetSize(750, 1334);
    TextRenderer& text = TextRenderer::Instance();
    // An empty cache makes both labels count as misses when they are first needed.
    text.Clear();
    Canvas* world = MakeCanvas("World");
    world->SetRenderMode(RenderMode::WorldSpace);
    Node("Price", world->GetTransform(), {300, 80})->GetGameObject()->AddComponent<Text>()->SetText(":86");
    Canvas* screen = MakeCanvas("Screen", 1);
    RectTransform* bg = Node("BG", screen->GetTransform(), {0, 0});
    bg->SetAnchorMin({0, 0});
    bg->SetAnchorMax({1, 1});
    bg->GetGameObject()->AddComponent<Image>()->SetColor({0.2f, 0.4f, 0.9f, 1.0f});
    Node("Loading", screen->GetTransform(), {300, 80})
        ->GetGameObject()
        ->AddComponent<Text>()
        ->SetText("Loading...");
    // The miss counts below mean nothing unless the screen really covers, so the test stops here
    // otherwise.
    ASSERT_TRUE(CanvasRenderer::ScreenCovered(750, 1334));

    Renderer2D& ui = gl.renderer->Canvas();
    // Counts are compared with this starting value, so misses from earlier work do not matter.
    const std::uint64_t before = text.Misses();
    CanvasRenderer::DrawScreen(ui, 750, 1334);
    EXPECT_EQ(text.Misses() - before, 1u) << "only the screen's text is made";
    // Once the world shows again, its text is made before it is drawn.
    CanvasRenderer::DrawWorld(ui, Matrix4x4::Identity(), 750, 1334);
    CanvasRenderer::DrawScreen(ui, 750, 1334);
    // One more miss than before: the world's label is new, while "Loading..." is found again.
    EXPECT_EQ(text.Misses() - before, 2u);
    DestroyImmediate(screen->GetGameObject());
    DestroyImmediate(world->GetGameObject());
    text.Clear();
}
