// Tests of the render components: built from templates, drawn by the scene renderer, cameras' conversions.
#include <gtest/gtest.h>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/Transform.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GlFixture.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SceneRenderer.h"

namespace {

// Component types, layer names and the screen size are process-wide, so every test gets them set
// up beforehand and undone afterwards. Templates refer to components and layers by string, which
// is why both must be known before a test loads one.
class RenderScene : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderComponents();
        LayerMask::SetLayerName(8, "Scene");
        LayerMask::SetLayerName(9, "Movie");
        savedW = Screen::Width();
        savedH = Screen::Height();
    }
    // The screen size has to be put back because drawing a frame changes it: after a step on a
    // 48x48 target, Screen::Width() reads 48.
    void TearDown() override {
        Engine::Instance().Reset();
        TemplateLibrary::Instance().Clear();
        for (const char* t : {"MeshRenderer", "Camera", "Light"})
            ComponentRegistry::Unregister(t);
        LayerMask::ResetNames();
        Screen::SetSize(savedW, savedH);
        RenderSettings::SetSkybox(nullptr);
    }
    int savedW = 0;
    int savedH = 0;
};

// Records the interface calls and draws a white square in the screen pass.
class RecordingDrawer : public CanvasDrawer {
public:
    // Keeps the mask of the camera it was handed, so a test can compare it with the template's
    // layer list. The batch is empty and leaves the picture alone.
    void DrawWorldCanvases(Renderer2D& r, const CameraView& camera, int width, int height) override {
        ++worldCalls;
        lastMask = camera.cullingMask;
        r.Begin(camera.ViewProjection(), width, height, DepthMode::World);
        r.End();
    }
    // The quad covers x and y from 0 to 4 in interface coordinates. Its y axis runs opposite to
    // that of GlFixture::Pixel, so on a 48-pixel target it shows up at rows 44 to 47.
    void DrawScreenCanvases(Renderer2D& r, int width, int height) override {
        ++screenCalls;
        r.BeginScreen(width, height);
        r.DrawQuad({0, 0}, {4, 4}, Color::White());
        r.End();
        screenSize = {static_cast<float>(width), static_cast<float>(height)};
    }
    int worldCalls = 0;
    int screenCalls = 0;
    std::uint32_t lastMask = 0;
    Vector2 screenSize;
};

TEST_F(RenderScene, ATemplateSceneDrawsItsCameraLayersLightAndInterface) {
    // The box's front face is 4.5 from the camera, where a 40 degree view reaches about 1.64 to
    // each side. Its half width of 0.5 thus spans some 7 of 24 pixels, so it covers the centre of
    // the image and leaves the corners to the clear colour and the interface.
    TemplateLibrary::Instance().AddSource("Prefab/TestScene", R"({
        "name": "World",
        "children": [
          { "name": "Main Camera", "tag": "MainCamera", "transform": { "position": [0, 0, -5] },
            "components": [ { "type": "Camera", "fieldOfView": 40, "clearFlags": "SolidColor",
                              "backgroundColor": "#000000", "cullingMask": ["Default", "Scene"] } ] },
          { "name": "Sun", "transform": { "rotation": [0, 0, 0] },
            "components": [ { "type": "Light", "color": "#FFFFFF", "intensity": 1 } ] },
          { "name": "Box", "layer": 8,
            "components": [ { "type": "MeshRenderer", "mesh": "box", "size": [1, 1, 1], "color": "#FF0000" } ] },
          { "name": "Hidden", "layer": 9, "transform": { "position": [0, 0, -2] },
            "components": [ { "type": "MeshRenderer", "mesh": "sphere", "size": [3, 3, 3], "color": "#00FF00" } ] }
        ] })");
    GlFixture gl;
    // A fatal assertion, since gl.renderer is dereferenced further down.
    ASSERT_TRUE(gl.Open(48, 48));
    GameObject* world = Instantiate("Prefab/TestScene");
    ASSERT_NE(world, nullptr);
    ASSERT_EQ(Camera::Main(),
              world->GetTransform()->Find("Main Camera")->GetGameObject()->GetComponent<Camera>());

    SceneRenderer scene(*gl.renderer);
    RecordingDrawer drawer;
    scene.SetCanvasDrawer(&drawer);
    int passes = 0;
    // The pass counts itself first, so in frame n passes is n while worldCalls must still be n -
    // 1. In the first frame that is 1 - 1 = 0; a drawer called too early would give 1.
    const int pass = scene.AddWorldPass([&](Renderer2D& r, const CameraView& camera, int w, int h) {
        ++passes;
        EXPECT_EQ(drawer.worldCalls, passes - 1) << "world passes come before the world canvases";
        r.Begin(camera.ViewProjection(), w, h, DepthMode::World);
        r.End();
    });
    // From here on Engine::Step draws the frame; the test makes no render call of its own.
    scene.Attach();
    Engine::Instance().Step(0.016f);
    EXPECT_EQ(passes, 1);
    // The sphere counts as submitted although the camera's mask leaves it out, so only the pixel
    // checks below prove the masking.
    EXPECT_EQ(scene.SubmittedRenderers(), 2u);
    EXPECT_EQ(drawer.worldCalls, 1);
    EXPECT_EQ(drawer.screenCalls, 1);
    // "Default" is bit 0 and "Scene" is bit 8, giving 1 + 256 = 257. "Movie" would have added bit
    // 9.
    EXPECT_EQ(drawer.lastMask, (1u << 0) | (1u << 8));
    EXPECT_EQ(drawer.screenSize, Vector2(48, 48));
    EXPECT_EQ(Screen::Width(), 48);

    // The sun shines along +z, like the camera looks: the face towards the camera is fully lit, and
    // the green sphere on the "Movie" layer, though nearer, is not drawn.
    const auto centre = gl.Pixel(24, 24);
    EXPECT_GT(centre[0], 250);
    EXPECT_EQ(centre[1], 0) << "the Movie layer is outside the mask";
    EXPECT_EQ(gl.Pixel(1, 46), (std::array<int, 3>{255, 255, 255})) << "screen interface on top";
    EXPECT_EQ(gl.Pixel(2, 2), (std::array<int, 3>{0, 0, 0})) << "solid clear colour";

    // Turned to face the camera, the sun lights only the box's back: its front shows the ambient term.
    world->GetTransform()->Find("Sun")->SetLocalEulerAngles({0, 180, 0});
    // Drops the pixels of the first frame, so the next check looks at the new one.
    gl.pixels.clear();
    Engine::Instance().Step(0.016f);
    // The box's red is 1, so with no direct light the red channel is just the ambient red scaled
    // to 255.
    EXPECT_NEAR(gl.Pixel(24, 24)[0], RenderSettings::AmbientLight().r * 255.0f, 2.0f);
    // A disabled renderer and an inactive object are both skipped.
    world->GetTransform()->Find("Box")->GetGameObject()->GetComponent<MeshRenderer>()->SetEnabled(false);
    world->GetTransform()->Find("Hidden")->GetGameObject()->SetActive(false);
    Engine::Instance().Step(0.016f);
    // Falls from 2 to 0 only if both ways of switching off work, as each accounts for one
    // renderer.
    EXPECT_EQ(scene.SubmittedRenderers(), 0u);
    scene.RemoveWorldPass(pass);
    Engine::Instance().Step(0.016f);
    // Three steps ran before the removal; the fourth must not add to the count.
    EXPECT_EQ(passes, 3);
    // Unhooks the renderer while it, the drawer and the GL fixture still exist. TearDown resets
    // the engine only after these locals are gone.
    scene.Detach();
}

// Each case spoils one field of a one-component template. The error has to carry both the
// template's path and the offending value, so an author can find the mistake.
TEST_F(RenderScene, BadRendererFieldsAreLoadErrorsNamingTheField) {
    struct Case {
        const char* component;
        const char* error;
    };
    const Case cases[] = {
        {R"({ "type": "MeshRenderer", "mesh": "torus" })", "unknown mesh \"torus\""},
        {R"({ "type": "MeshRenderer", "material": "Material/NoSuch" })", "no material \"Material/NoSuch\""},
        {R"({ "type": "Camera", "cullingMask": ["Nowhere"] })", "unknown layer \"Nowhere\""},
        {R"({ "type": "Camera", "clearFlags": "Fog" })", "unknown value \"Fog\""},
    };
    LogCapture logs;
    for (const Case& c : cases) {
        const std::string text = std::string(R"({ "name": "X", "components": [ )") + c.component + " ] }";
        const auto result = TemplateLibrary::Parse(text, "Prefab/Bad");
        EXPECT_FALSE(result.Ok()) << c.component;
        EXPECT_NE(result.error.find("Prefab/Bad"), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    }
}

TEST_F(RenderScene, ACopiedRendererHasItsOwnMaterial) {
    GameObject* a = GameObject::Create("A");
    MeshRenderer* ra = a->AddComponent<MeshRenderer>();
    ra->SetColor(Color::Red());
    // The copy is taken after red is set, so both start red. The later changes go to the copy
    // alone, and a shared material would show them on the source too.
    GameObject* b = Instantiate(a);
    MeshRenderer* rb = b->GetComponent<MeshRenderer>();
    ASSERT_NE(rb, nullptr);
    rb->GetMaterial().SetFloat("_Progress", 0.5f);
    rb->SetColor(Color::Blue());
    EXPECT_EQ(ra->GetColor(), Color::Red());
    EXPECT_FALSE(ra->GetMaterial().Dissolves());
    // Exactly one entry: a copy must be neither missing from the list nor entered twice.
    EXPECT_EQ(std::count(MeshRenderer::All().begin(), MeshRenderer::All().end(), rb), 1);
    DestroyImmediate(a);
    // The pointer dangles by now; it is only compared, never dereferenced.
    EXPECT_EQ(std::count(MeshRenderer::All().begin(), MeshRenderer::All().end(), ra), 0);
    EXPECT_EQ(MeshRenderer::All().size(), 1u);
}

TEST_F(RenderScene, CamerasConvertBetweenScreenAndWorldBothWays) {
    Screen::SetSize(450, 800);
    for (bool ortho : {false, true}) {
        GameObject* go = GameObject::Create("Cam");
        go->GetTransform()->SetPosition({1, 5, -6});
        go->GetTransform()->SetLocalEulerAngles({30, 35, 0});
        Camera* cam = go->AddComponent<Camera>();
        cam->SetOrthographic(ortho);
        cam->SetOrthographicSize(3);
        // Perspective divides by depth and needs a positive near distance, while an orthographic
        // view may begin behind the camera. The depth must be 7 in both, so it is measured from
        // the camera and not from the near plane.
        cam->SetNearClipPlane(ortho ? -10.0f : 0.1f);
        // A point straight ahead lands in the middle of the 450x800 screen, at 225, 400.
        const Vector3 ahead = go->GetTransform()->Position() + go->GetTransform()->Forward() * 7.0f;
        const Vector3 s = cam->WorldToScreenPoint(ahead);
        EXPECT_NEAR(s.x, 225, 0.05f);
        EXPECT_NEAR(s.y, 400, 0.05f);
        EXPECT_NEAR(s.z, 7, 1e-3f);
        Vector3 origin;
        Vector3 dir;
        ASSERT_TRUE(cam->ScreenPointToRay({225, 400}, origin, dir));
        EXPECT_TRUE(Approximately(dir, go->GetTransform()->Forward(), 1e-3f));
        const Vector3 p{2.5f, 1.0f, 3.0f};
        // The z of the screen point carries the depth, without which the way back would have no
        // single answer.
        const Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
        EXPECT_TRUE(Approximately(back, p, 2e-3f))
            << (ortho ? "ortho " : "perspective ") << back.x << "," << back.y << "," << back.z;
        // A point up and to the right of the view lands up and right on the screen.
        const Vector3 ur = ahead + go->GetTransform()->Up() * 0.5f + go->GetTransform()->Right() * 0.5f;
        EXPECT_GT(cam->WorldToScreenPoint(ur).x, 225);
        EXPECT_GT(cam->WorldToScreenPoint(ur).y, 400);
        DestroyImmediate(go);
    }
}

} // namespace
