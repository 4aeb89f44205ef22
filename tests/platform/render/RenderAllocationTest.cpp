// A frame of the scene and its text allocates nothing once warm; every allocation of this program is counted.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GlFixture.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/text/TextRenderer.h"

namespace {
std::atomic<long> g_allocations{0};
}

// Every form is replaced, since Mesa's shader compiler (LLVM) allocates through them too and frees
// what one form gave with the matching delete.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept {
    return operator new(size, t);
}
void* operator new(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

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
    const long atStart = g_allocations.load();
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
    ASSERT_GT(g_allocations.load(), atStart) << "the counter sees building the scene";

    const long before = g_allocations.load();
    for (int i = 0; i < 5; ++i)
        scene.Render();
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_EQ(scene.SubmittedRenderers(), 200u);
    Engine::Instance().Reset();
    TextRenderer::Instance().Clear();
}

} // namespace
