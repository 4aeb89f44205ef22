// A frame of the scene, its text and the interface's canvases allocates nothing once warm; every allocation
// of this program is counted.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GlFixture.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIComponents.h"

#include "support/AllocationCounter.h"

namespace {

// Draws laid-out text on the screen, as the interface does every frame.
class TextDrawer : public CanvasDrawer {
public:
    explicit TextDrawer(std::vector<TextLayout>& layouts) : m_layouts(layouts) {}
    void DrawWorldCanvases(Renderer2D&, const CameraView&, int, int) override {}
    void DrawScreenCanvases(Renderer2D& r, int width, int height) override {
        r.BeginScreen(width, height);
        for (const TextLayout& l : m_layouts)
            TextRenderer::Instance().Draw(r, l, {0, 0}, Color::White(),
                                          {TextEffect::Kind::Outline, Color::Black(), 2});
        r.End();
    }

private:
    std::vector<TextLayout>& m_layouts;
};

TEST(RenderAllocation, AWarmFrameAllocatesNothing) {
    GlFixture gl;
    ASSERT_TRUE(gl.Open(120, 200));
    AllocationCounter allocations;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    cam->AddComponent<Light>();
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("Piece");
        go->GetTransform()->SetPosition(
            {static_cast<float>(i % 10) - 5.0f, static_cast<float>(i / 10) - 10.0f, 0});
        MeshRenderer* mr = go->AddComponent<MeshRenderer>();
        mr->SetShape({i % 2 == 0 ? MeshKind::Box : MeshKind::Sphere});
        if (i % 7 == 0) mr->GetMaterial().SetQueue(RenderQueue::Transparent);
        if (i % 5 == 0) mr->GetMaterial().SetFloat("_Progress", 0.5f);
    }
    std::vector<TextLayout> layouts;
    for (const char* t : {"Income 1.25M/s", "收集票房收入", "เก็บรายได้"})
        layouts.push_back(TextLayout::Build(t, TextStyle{}, {120, 40}));
    TextDrawer drawer(layouts);
    SceneRenderer scene(*gl.renderer);
    scene.SetCanvasDrawer(&drawer);
    for (int i = 0; i < 3; ++i)
        scene.Render();
    ASSERT_GT(allocations.Count(), 0) << "the counter sees building the scene";

    allocations.Restart();
    for (int i = 0; i < 5; ++i)
        scene.Render();
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(scene.SubmittedRenderers(), 200u);
    Engine::Instance().Reset();
    TextRenderer::Instance().Clear();
}

// Draws the canvases as the game does: the world-space ones with the camera, then the screen's.
class CanvasDrawerOfGame : public CanvasDrawer {
public:
    void DrawWorldCanvases(Renderer2D& r, const CameraView& camera, int width, int height) override {
        CanvasRenderer::DrawWorld(r, camera.projection * camera.view, width, height);
    }
    void DrawScreenCanvases(Renderer2D& r, int width, int height) override {
        CanvasRenderer::DrawScreen(r, width, height);
    }
};

GameObject* UiNode(const char* name, Transform* parent, Vector2 size, Vector2 pos) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = static_cast<RectTransform*>(go->GetTransform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return go;
}

// Pictures from the atlas (plain, sliced and filled), round panels, outlined and plain texts, buttons
// under a fading group, on a screen canvas over a world-space one: once every picture and text has been
// drawn, frames of the engine with drawing allocate nothing.
TEST(RenderAllocation, AWarmFrameOfCanvasesAllocatesNothing) {
    GlFixture gl;
    ASSERT_TRUE(gl.Open(150, 267));
    RegisterUIComponents();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();

    GameObject* screen = GameObject::CreateWith<RectTransform>("Screen");
    screen->AddComponent<Canvas>();
    GameObject* world = GameObject::CreateWith<RectTransform>("World");
    world->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
    world->GetTransform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    GameObject* panel = UiNode("Panel", screen->GetTransform(), {600, 1000}, {});
    panel->AddComponent<CanvasGroup>()->SetAlpha(0.8f);
    const char* sprites[] = {"coin_34", "btn_close", "money5"};
    for (int i = 0; i < 24; ++i) {
        Transform* parent = i % 4 == 3 ? world->GetTransform() : panel->GetTransform();
        const Vector2 pos{static_cast<float>(i % 6) * 90.0f - 225.0f,
                          static_cast<float>(i / 6) * 120.0f - 200.0f};
        GameObject* item = UiNode("Item", parent, {80, 80}, pos);
        auto* image = item->AddComponent<Image>();
        if (i % 5 == 4) {
            image->SetCornerRadius(12.0f);
        } else {
            image->SetSprite(i % 2 == 0 ? "btn_blue" : sprites[i % 3], i % 2 == 0 ? "UI" : "Common");
            if (i % 2 == 0) {
                image->SetType(Image::Type::Sliced);
                image->SetBorder({48, 48, 48, 48});
            }
            if (i % 6 == 1) {
                image->SetType(Image::Type::Filled);
                image->SetFillAmount(0.6f);
            }
        }
        if (i % 3 == 0) item->AddComponent<Button>();
        GameObject* label = UiNode("Label", item->GetTransform(), {80, 30}, {0, -30});
        auto* text = label->AddComponent<Text>();
        text->SetText(i % 2 == 0 ? "1.25M" : "Upgrade");
        text->SetOutline(i % 4 == 0);
    }
    CanvasDrawerOfGame drawer;
    SceneRenderer scene(*gl.renderer);
    scene.SetCanvasDrawer(&drawer);
    scene.Attach();
    const auto frame = [&] {
        gl.renderer->BeginFrame();
        Engine::Instance().Step(1.0f / 60.0f);
        gl.renderer->EndFrame();
    };
    for (int i = 0; i < 3; ++i)
        frame();
    ASSERT_GT(TextRenderer::Instance().Misses(), 0u) << "no text was drawn";

    AllocationCounter counted;
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(counted.Count(), 0);
    scene.Detach();
    Engine::Instance().Reset();
    TextRenderer::Instance().Clear();
}

} // namespace
