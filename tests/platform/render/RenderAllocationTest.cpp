// A frame of the scene and its text allocates nothing once warm (the interface's canvases are counted on
// the booted game's main screen); every allocation of this program is counted.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GlFixture.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/text/TextRenderer.h"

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

TEST(RenderAllocation, ACounterTickingForLongOpensShelfAfterShelfWithoutAllocating) {
    GlFixture gl;
    ASSERT_TRUE(gl.Open(160, 60));
    std::vector<TextLayout> layouts;
    layouts.push_back(TextLayout::Build("Cash 100000.5", TextStyle{}, {160, 40}));
    TextDrawer drawer(layouts);
    SceneRenderer scene(*gl.renderer);
    scene.SetCanvasDrawer(&drawer);
    scene.Render();
    TextRenderer& text = TextRenderer::Instance();
    AllocationCounter allocations;
    // Each a new run of the same height: a shelf holds only a few, so shelf after shelf fills up (all on
    // the first page: a new page is made once, while the atlas warms).
    char buffer[32];
    for (int i = 1; i <= 60; ++i) {
        std::snprintf(buffer, sizeof buffer, "Cash %d.5", 100000 + i);
        layouts[0].Rebuild(buffer, TextStyle{}, {160, 40});
        scene.Render();
    }
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_GE(text.Misses(), 60u);
    EXPECT_EQ(text.AtlasPages(), 1u);
    text.Clear();
}

} // namespace
