// Render benches: whole frames at the reference size, finished on the GPU (llvmpipe) before the clock stops.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Window.h"

namespace {

// Times whole frames through a hidden 750x1334 window: a fixed lit scene, the same scene read
// back, a screen of flat quads, and the scene renderer over engine objects. Each bench opens its
// own Target, skips with an error when that fails, and builds its content before the timed loop.
// An iteration ends by waiting for the pixels, and the benches report wall time because a software
// GL may rasterise on other threads. In Target the renderer is declared after the window, so it is
// destroyed first, while its window still exists.
struct Target {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    bool Open() {
        // Must be set before the window is created; the final 0 keeps a driver already chosen in
        // the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions o;
        o.width = 750;
        o.height = 1334;
        o.visibility = WindowVisibility::Hidden;
        o.vsync = VSync::Off;
        WindowResult w = Window::Create(o);
        if (!w) return false;
        window = std::move(w.window);
        RendererResult r = Renderer::Create(*window);
        // On this failure the window made above stays in the Target and goes away with it.
        if (!r) return false;
        renderer = std::move(r.renderer);
        return true;
    }
};

// About what a world shows: a hundred-odd lit objects of mixed shapes adding up to 5,000 triangles,
// a dozen materials, seen by the world's orthographic camera over a sky gradient.
struct Scene {
    // The vectors meshes, models and materialOf run in parallel: entry k of each describes object
    // k.
    std::vector<Material> materials;
    std::vector<const GpuMesh*> meshes;
    std::vector<Matrix4x4> models;
    // Indexes into materials rather than pointers, which growth of that vector would leave
    // dangling.
    std::vector<int> materialOf;
    Material sky;
    std::uint32_t triangles = 0;

    void Build(Renderer& r) {
        sky.SetSky(Color(0.3f, 0.5f, 0.9f), Color(0.9f, 0.85f, 0.8f));
        for (int i = 0; i < 12; ++i)
            materials.emplace_back(Color(0.2f + 0.06f * i, 0.8f - 0.05f * i, 0.5f));
        const MeshShape shapes[] = {{MeshKind::Box},
                                    {MeshKind::RoundedBox, {1, 1, 1}, 0.15f, 12},
                                    {MeshKind::Cylinder, {1, 1, 1}, 0, 12},
                                    {MeshKind::Sphere, {1, 1, 1}, 0, 10},
                                    {MeshKind::Cone, {1, 1, 1}, 0, 12},
                                    {MeshKind::Capsule, {0.6f, 1.5f, 0.6f}, 0, 10}};
        int i = 0;
        // Stops with the first object that reaches 5,000, so the total overshoots by less than one
        // mesh.
        while (triangles < 5000) {
            const MeshShape& s = shapes[i % 6];
            const GpuMesh* m = r.Meshes().Get(s);
            meshes.push_back(m);
            // Ten columns by sixteen rows, with three depths. Object 37 gets x (7 - 4.5) * 0.6 =
            // 1.5, y 3 * 0.8 - 6 = -3.6 and z 1; from object 160 on, the columns and rows start
            // over.
            const float x = static_cast<float>(i % 10) - 4.5f;
            const float y = static_cast<float>((i / 10) % 16) * 0.8f - 6.0f;
            models.push_back(Matrix4x4::TRS({x * 0.6f, y, static_cast<float>(i % 3)},
                                            Quaternion::Euler(0, 20.0f * i, 0), Vector3{0.5f, 0.5f, 0.5f}));
            // Twelve is a multiple of the six shapes, so a material stays with one shape: objects
            // 1 and 13 are both rounded boxes in material 1.
            materialOf.push_back(i % 12);
            // Three indices make a triangle.
            triangles += static_cast<std::uint32_t>(m->IndexCount() / 3);
            ++i;
        }
    }
    // The sky and the objects are handed over before DrawCamera, which receives only the view. The
    // materials are passed by address, so the vector must not change while a frame is being drawn.
    void Draw(Renderer& r) {
        r.BeginFrame();
        r.SetSky(&sky);
        for (std::size_t k = 0; k < meshes.size(); ++k)
            r.Submit(meshes[k], &materials[static_cast<std::size_t>(materialOf[k])], models[k]);
        const CameraView cam = CameraView::Orthographic({0, 0, -10}, Quaternion::Euler(0, 15, 0), 10.0f,
                                                        750.0f / 1334.0f, -10, 100);
        r.DrawCamera(cam);
    }
};

void BM_Frame5000LitTriangles(benchmark::State& state) {
    Target t;
    if (!t.Open()) {
        state.SkipWithError("no GL context");
        return;
    }
    Scene scene;
    scene.Build(*t.renderer);
    for (auto _ : state) {
        scene.Draw(*t.renderer);
        glFinish();
    }
    state.counters["triangles"] = static_cast<double>(t.renderer->Stats().triangles);
    state.counters["draws"] = static_cast<double>(t.renderer->Stats().drawCalls);
}
BENCHMARK(BM_Frame5000LitTriangles)->Unit(benchmark::kMillisecond)->UseRealTime();

// The frame of the bench above plus the copy of its pixels to memory, so the gap between the two
// results is roughly the cost of reading back.
void BM_Frame5000LitTrianglesReadBack(benchmark::State& state) {
    Target t;
    if (!t.Open()) {
        state.SkipWithError("no GL context");
        return;
    }
    Scene scene;
    scene.Build(*t.renderer);
    // Kept outside the loop so that its storage can be reused from one iteration to the next.
    std::vector<std::uint8_t> pixels;
    int w = 0;
    int h = 0;
    for (auto _ : state) {
        scene.Draw(*t.renderer);
        // Takes the place of glFinish: the pixels cannot be delivered before the frame is drawn.
        t.renderer->ReadPixels(pixels, w, h);
        // Makes the compiler treat the pixels as used, though nothing here looks at them.
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_Frame5000LitTrianglesReadBack)->Unit(benchmark::kMillisecond)->UseRealTime();

// A busy interface: 400 tinted quads over the screen in one picture.
void BM_Frame400InterfaceQuads(benchmark::State& state) {
    Target t;
    if (!t.Open()) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) {
        t.renderer->BeginFrame();
        Renderer2D& ui = t.renderer->Canvas();
        ui.BeginScreen(750, 1334);
        for (int i = 0; i < 400; ++i) {
            // A 20 by 20 grid with steps of 37 and 66 for quads of 34 by 60, so they never
            // overlap. The last one spans 703 to 737 across and 1254 to 1314 down, still inside
            // the screen.
            const float x = static_cast<float>(i % 20) * 37.0f;
            const float y = static_cast<float>(i / 20) * 66.0f;
            ui.DrawQuad({x, y}, {x + 34, y + 60}, Color(0.1f * (i % 10), 0.5f, 0.8f, 0.9f));
        }
        ui.End();
        glFinish();
    }
}
BENCHMARK(BM_Frame400InterfaceQuads)->Unit(benchmark::kMillisecond)->UseRealTime();

// The scene renderer over a world's worth of objects: 2,000 mesh renderers under nested transforms
// (nine floors of sets), most of them outside the orthographic view, as when the camera shows two floors.
void BM_SceneRender2000Renderers(benchmark::State& state) {
    Target t;
    if (!t.Open()) {
        state.SkipWithError("no GL context");
        return;
    }
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    // Aimed at the second and third floors, as the world camera sits.
    const Quaternion look = Quaternion::Euler(29.351f, 35, 0);
    cam->GetTransform()->SetLocalRotation(look);
    // Backs off ten units from the point (0, 4.5, 1) along the line of sight, which keeps that
    // point in the centre. Floors are 3 apart, so 4.5 is midway between the bases of the second
    // and third, at 3 and 6.
    cam->GetTransform()->SetPosition(Vector3{0, 4.5f, 1} - (look * Vector3::Forward()) * 10.0f);
    Camera* c = cam->AddComponent<Camera>();
    c->SetOrthographic(true);
    c->SetOrthographicSize(3);
    // A negative near plane lies behind the camera, so pieces there are not cut off; an
    // orthographic view allows this.
    c->SetNearClipPlane(-10);
    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform()->SetLocalEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
    GameObject* world = GameObject::Create("World");
    const MeshKind kinds[] = {MeshKind::Box, MeshKind::RoundedBox, MeshKind::Cylinder, MeshKind::Sphere};
    // Nine floors of 222 pieces make 1,998 renderers.
    for (int f = 0; f < 9; ++f) {
        GameObject* floor = GameObject::Create("Floor", world->GetTransform());
        floor->GetTransform()->SetLocalPosition({0, static_cast<float>(f) * 3.0f, 0});
        for (int i = 0; i < 222; ++i) {
            GameObject* piece = GameObject::Create("Piece", floor->GetTransform());
            // Fifteen pieces to a row: the last, 221, lands at x 1.4, y 2.1 and z 1.2, so a
            // floor's pieces stay below the next floor, 3 units up.
            piece->GetTransform()->SetLocalPosition({static_cast<float>(i % 15) * 0.4f - 3.0f,
                                                     static_cast<float>(i / 15) * 0.15f,
                                                     static_cast<float>(i % 7) * 0.3f});
            piece->GetTransform()->SetLocalScale({0.3f, 0.3f, 0.3f});
            MeshRenderer* mr = piece->AddComponent<MeshRenderer>();
            mr->SetShape({kinds[i % 4], {1, 1, 1}, 0.1f, 12});
            mr->SetColor(Color(0.3f + 0.002f * i, 0.5f, 0.7f));
        }
    }
    // Not attached to the engine: Render is called directly and the engine is never stepped, so
    // the loop times rendering without game logic.
    SceneRenderer scene(*t.renderer);
    for (auto _ : state) {
        scene.Render();
        glFinish();
    }
    state.counters["renderers"] = static_cast<double>(scene.SubmittedRenderers());
    state.counters["drawn"] = static_cast<double>(t.renderer->Stats().drawCalls);
    state.counters["triangles"] = static_cast<double>(t.renderer->Stats().triangles);
    // The library may call this function several times while it settles on an iteration count;
    // without the reset each call would add another 1,998 pieces to the last.
    Engine::Instance().Reset();
}
BENCHMARK(BM_SceneRender2000Renderers)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
