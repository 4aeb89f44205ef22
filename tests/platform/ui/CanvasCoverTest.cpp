// Whether the screen canvases hide the whole frame: only a flat, fully opaque panel over all of the screen,
// close under a screen canvas and faded by nothing, does.
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRenderer.h"

class CanvasCoverTest : public UiFixture {};

TEST_F(CanvasCoverTest, OnlyAFlatOpaquePanelOverTheWholeScreenCoversIt) {
    struct Case {
        const char* what;
        std::function<void(Canvas*, RectTransform* window, Image* panel)> change;
        bool covered;
    };
    const Case cases[] = {
        {"a full-screen opaque panel", [](Canvas*, RectTransform*, Image*) {}, true},
        {"a panel short of the screen",
         [](Canvas*, RectTransform*, Image* panel) {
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
        DestroyImmediate(canvas->GetGameObject());
    }
}
