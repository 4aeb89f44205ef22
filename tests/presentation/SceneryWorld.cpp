// The shipped worlds with their sets: every world and floor template builds and steps cleanly; pictures of
// each set by step.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/D2TableMgr.h"
#include "data/RefFloor.h"
#include "data/RefWorld.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GlFixture.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/resources/Resources.h"
#include "presentation/BaseView.h"
#include "presentation/SceneryFixture.h"
#include "presentation/scenery/ShowView.h"
#include "presentation/scenery/StartView.h"
#include "support/ShotDir.h"

namespace {

// Runs the shipped floor and world tables through the real prefabs. Before each test the fixture
// refills the static RefFloor and RefWorld caches from the refdata text, and both tests rely on
// Instantiate to turn prefab paths into objects. The first test pairs a world's floor rows with
// the children of its column, drives each view through its steps and judges the world by what was
// logged. The second renders sets off screen and joins five steps into one picture. Views follow
// one order: SetData, OnUnlock, OnUpgrade from step 1 up, then ClearData before their objects are
// destroyed.
template <typename V> void LoadShipped(OrderedMap<int, V>& cache, std::string_view table) {
    cache.Clear();
    const std::optional<std::string> text = Resources::LoadText("refdata/" + std::string(table));
    // A gtest ASSERT returns from the enclosing function, so this helper has to be void and hands
    // its rows back through the cache reference.
    ASSERT_TRUE(text.has_value()) << table;
    D2TableMgr::LoadByTable(cache, D2TableMgr::LoadTableByText(table, *text, 2, 3));
}

std::size_t ShownRenderers(GameObject* go) {
    return go->GetComponentsInChildren<MeshRenderer>(false).size();
}

// An empty result means nothing above Info was logged; comparing it with "" makes a failure print
// the messages themselves.
std::string Problems(const LogCapture& logs) {
    std::string out;
    for (const auto& e : logs.Entries())
        if (e.level != LogLevel::Info) out += e.text + "\n";
    return out;
}

class SceneryWorld : public SceneryFixture {
protected:
    void SetUp() override {
        SceneryFixture::SetUp();
        // Takes the log output of the two loads and ends with SetUp; its entries are not checked.
        LogCapture quiet;
        LoadShipped(RefFloor::cacheMap, "floor");
        LoadShipped(RefWorld::cacheMap, "world");
    }
    // The floor rows of a world in the order of its column.
    static std::vector<const RefFloor*> FloorsOf(int worldID) {
        // The pointers refer to rows inside cacheMap, so the list is good only until the cache is
        // next cleared or reloaded.
        std::vector<const RefFloor*> rows;
        for (const auto& [id, row] : RefFloor::cacheMap)
            if (row.WorldID == worldID) rows.push_back(&row);
        std::sort(rows.begin(), rows.end(),
                  [](const RefFloor* a, const RefFloor* b) { return a->Index < b->Index; });
        return rows;
    }
};

TEST_F(SceneryWorld, EveryWorldBuildsAndEverySetStepsWithoutAComplaint) {
    // Without this count an empty table would skip the loop below and the test would pass having
    // built nothing.
    ASSERT_EQ(RefWorld::cacheMap.size(), 5u);
    for (const auto& [worldID, world] : RefWorld::cacheMap) {
        // One capture per world, opened before the prefab is built, so building is covered too and
        // a complaint is pinned to its own world.
        LogCapture logs;
        GameObject* root = Instantiate(std::string_view("Prefab/World/" + world.Prefab));
        ASSERT_NE(root, nullptr) << world.Prefab;
        Transform* column = root->GetTransform()->Find("Floor");
        ASSERT_NE(column, nullptr);
        const auto rows = FloorsOf(worldID);
        // Row i is matched with child i below, so the counts must agree before GetChild is called.
        ASSERT_EQ(column->ChildCount(), static_cast<int>(rows.size())) << world.Prefab;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            GameObject* floor = column->GetChild(static_cast<int>(i))->GetGameObject();
            std::unique_ptr<BaseView> view = CreateSceneryView(rows[i]->FloorType, floor, nullptr);
            // A floor type that gets no view has nothing to step.
            if (!view) continue;
            view->SetData(Bound(), true);
            view->OnUnlock(true, 0);
            // Counted after the unlock but before step 1, so the comparison below sees only what
            // step 1 brings out.
            const std::size_t empty = ShownRenderers(floor);
            view->OnUpgrade(1);
            // Appear sets go through the same steps but are not held to showing more at step 1.
            if (rows[i]->FloorType != FloorType::Appear) {
                EXPECT_GT(ShownRenderers(floor), empty)
                    << floor->Name() << " of " << world.Prefab << " shows nothing at step 1";
            }
            for (int step = 2; step <= 7; ++step)
                view->OnUpgrade(step);
            Run(*view, 0.5f);
            view->ClearData();
        }
        StartView bottom(root->GetTransform()->Find("L0")->GetGameObject());
        bottom.SetData(nullptr, worldID);
        EXPECT_FALSE(bottom.ManList().empty()) << world.Prefab;
        ASSERT_NE(bottom.Director(), nullptr) << world.Prefab;
        EXPECT_NE(bottom.Director()->Man(), nullptr) << world.Prefab;
        Step(10);
        // Cleared before the log is read, so a complaint during the clean-up also fails the world.
        bottom.ClearData();
        EXPECT_EQ(Problems(logs), "") << world.Prefab;
        DestroyImmediate(root);
    }
}

// docs/shots/scenery_<type>.png: one set per floor type at steps 1 to 5, left to right.
TEST_F(SceneryWorld, PicturesOfEachSetAtEachStep) {
    const int w = 300;
    const int h = 240;
    const int savedW = Screen::Width();
    const int savedH = Screen::Height();
    GlFixture gl;
    ASSERT_TRUE(gl.Open(w, h));
    gl.width = w;
    gl.height = h;
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    Camera* cam = camGo->AddComponent<Camera>();
    cam->SetOrthographic(true);
    // The size is half the view's height: 1.7 units from top to bottom, and at 300 by 240 about
    // 2.1 units across.
    cam->SetOrthographicSize(0.85f);
    cam->SetClearFlags(Camera::ClearFlags::SolidColor);
    cam->SetBackgroundColor(Color{0.93f, 0.9f, 0.84f, 1.0f});
    camGo->GetTransform()->SetPosition({-1.9f, 1.55f, -2.7f});
    // The aim depends on where the camera stands, so the position is set first.
    camGo->GetTransform()->LookAt(Vector3{0.0f, 0.38f, 0.0f});
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>();
    sun->GetTransform()->SetLocalEulerAngles({50.0f, 30.0f, 0.0f});
    SceneRenderer scene(*gl.renderer);

    // The type names the picture and the failure messages, floor completes the prefab path, and
    // desc is used only for the Show rows.
    struct Shot {
        const char* type;
        const char* floor;
        FloorType floorType;
        const char* desc;
    };
    const Shot shots[] = {
        {"fan", "Ninja_1", FloorType::Fan, ""},
        {"show", "Ninja_3", FloorType::Show, "Katana"},
        {"moveright", "Hero_4", FloorType::MoveRight, ""},
        {"movearound", "Ninja_5", FloorType::MoveAround, ""},
        {"fx", "Ninja_6", FloorType::FX, ""},
        {"moveup", "Ninja_7", FloorType::MoveUp, ""},
        {"appear", "Ninja_9", FloorType::Appear, ""},
        {"friend", "Hero_2", FloorType::Show, "Friend"},
    };
    const std::filesystem::path dir = ShotDir();
    for (const Shot& s : shots) {
        GameObject* floor = Instantiate(std::string_view(std::string("Prefab/Floor/") + s.floor));
        ASSERT_NE(floor, nullptr) << s.floor;
        std::unique_ptr<BaseView> view = s.floorType == FloorType::Show
                                             ? std::make_unique<ShowView>(floor, s.desc)
                                             : CreateSceneryView(s.floorType, floor, nullptr);
        view->SetData(Bound(), s.floorType != FloorType::MoveUp);
        view->OnUnlock(true, 0);
        // Five frames side by side at four bytes a pixel: 300 * 5 * 240 * 4 = 1,440,000 bytes.
        std::vector<std::uint8_t> strip(static_cast<std::size_t>(w) * 5 * h * 4, 0);
        std::vector<std::vector<std::uint8_t>> frames;
        for (int step = 1; step <= 5; ++step) {
            view->OnUpgrade(step);
            // Pop-ins and grows settle; moving pieces get some way along.
            Run(*view, 1.5f, 1.0f, 0.05f);
            scene.Render();
            gl.pixels.clear();
            gl.Read();
            frames.push_back(gl.pixels);
            // Copied row by row because a strip row is five frames wide. For step 3, row 2 is read
            // from byte 2 * 300 * 4 = 2400 and written at (2 * 1500 + 2 * 300) * 4 = 14400.
            for (int y = 0; y < h; ++y)
                std::copy_n(gl.pixels.begin() + static_cast<std::ptrdiff_t>(y) * w * 4, w * 4,
                            strip.begin() + (static_cast<std::ptrdiff_t>(y) * 5 * w +
                                             static_cast<std::ptrdiff_t>(step - 1) * w) *
                                                4);
        }
        EXPECT_NE(frames.front(), frames.back()) << s.type << ": step 5 looks like step 1";
        EXPECT_TRUE(
            Renderer::WritePng(dir / (std::string("scenery_") + s.type + ".png"), strip.data(), 5 * w, h))
            << s.type;
        view->ClearData();
        // Removed at once so the next set is not drawn together with this one.
        DestroyImmediate(floor);
    }
    // The Ninja world's bottom level as the Katana floor's steps bring out the weapons (the saw takes the
    // katana's place at step 5), with the director called in: scenery_start.png.
    TemplateLibrary::Instance().AddSource("Prefab/Particle/DisappearFx", R"({"name": "DisappearFx"})");
    GameObject* world = Instantiate("Prefab/World/World_Ninja");
    ASSERT_NE(world, nullptr);
    Transform* l0 = world->GetTransform()->Find("L0");
    // Shifts the whole world so that L0 lands at (0, 0.05, 0), in front of the fixed camera. With
    // the world at the origin and L0 at y = -2, the world moves up by 2.05.
    world->GetTransform()->SetPosition(world->GetTransform()->Position() - l0->Position() +
                                       Vector3{0.0f, 0.05f, 0.0f});
    StartView bottom(l0->GetGameObject());
    bottom.SetData(nullptr, 1000);
    bottom.Director()->SetIn();
    std::vector<std::uint8_t> strip(static_cast<std::size_t>(w) * 5 * h * 4, 0);
    for (int step = 1; step <= 5; ++step) {
        // The step reaches the bottom level as a message; no method of the view is called for it.
        Send::SendMsg(SendType::OnNinjaEuipUnlock, {step});
        // Twenty steps of 0.05 give each change one second before its picture.
        Step(20, 0.05f);
        scene.Render();
        gl.pixels.clear();
        gl.Read();
        for (int y = 0; y < h; ++y)
            std::copy_n(
                gl.pixels.begin() + static_cast<std::ptrdiff_t>(y) * w * 4, w * 4,
                strip.begin() +
                    (static_cast<std::ptrdiff_t>(y) * 5 * w + static_cast<std::ptrdiff_t>(step - 1) * w) * 4);
    }
    EXPECT_TRUE(Renderer::WritePng(dir / "scenery_start.png", strip.data(), 5 * w, h));
    bottom.ClearData();
    scene.Detach();
    // Puts back the size read at the start, so the picture size does not carry over into later
    // tests.
    Screen::SetSize(savedW, savedH);
}

} // namespace
