// Look of the five worlds: each drawn offscreen at 750x1334 at a few show steps, written as pictures, checked
// not blank.
#include <filesystem>
#include <string>

#include "WorldViewTestSupport.h"
#include "data/RefWorld.h"
#include "economy/FloorInfo.h"
#include "economy/WorldInfo.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasRenderer.h"
#include "presentation/FloorView.h"
#include "presentation/UpgradeUI.h"
#include "presentation/WorldView.h"
#include "support/ShotDir.h"

using namespace world_test;

namespace {

class WorldCanvasDrawer final : public CanvasDrawer {
public:
    void DrawWorldCanvases(Renderer2D& r, const CameraView& camera, int width, int height) override {
        CanvasRenderer::DrawWorld(r, camera.projection * camera.view, width, height);
    }
    void DrawScreenCanvases(Renderer2D& r, int width, int height) override {
        CanvasRenderer::DrawScreen(r, width, height);
    }
};

class WorldViewLookTest : public WorldFixture {
protected:
    void SetUp() override {
        WindowOptions o;
        o.width = 750;
        o.height = 1334;
        o.visibility = WindowVisibility::Hidden;
        o.vsync = VSync::Off;
        WindowResult w = Window::Create(o);
        if (!w) GTEST_SKIP() << "no offscreen GL: " << w.error;
        m_window = std::move(w.window);
        RendererResult r = Renderer::Create(*m_window);
        ASSERT_TRUE(r) << r.error;
        m_renderer = std::move(r.renderer);
        m_scene = std::make_unique<SceneRenderer>(*m_renderer);
        m_scene->SetCanvasDrawer(&m_drawer);
        WorldFixture::SetUp();
        Screen::SetSize(750, 1334);
    }
    void TearDown() override {
        if (!m_renderer) return;
        WorldFixture::TearDown();
        m_scene.reset();
        CanvasRenderer::ReleaseTextures();
        TextureCache::Instance().Clear();
        MaterialLibrary::Instance().Clear();
        m_renderer.reset();
        m_window.reset();
    }

    // Every floor of the world at the first level of the step, the camera home; one drawn frame.
    bool Shoot(int worldID, int step, const std::filesystem::path& file) {
        WorldMgr::Instance().SetCurrentWorldID(worldID);
        WorldMgr::Instance().ChangeSkyBox();
        WorldInfo* world = WorldMgr::Instance().GetWorldInfoFromID(worldID);
        const int level = step == 1 ? 1 : (step <= 4 ? (step - 1) * 5 : 25);
        for (const auto& [id, floor] : world->floorDic) {
            floor->state = FloorState::Unlock;
            floor->SetLevel(level);
        }
        WorldViewMgr::Instance().CreateView(world, worldID);
        // Cash to spare, so every floor's closed upgrade button shows.
        CurrencyMgr::Instance().SetGold(1e30);
        Send::SendMsg(SendType::ChangeScene, {SceneType::World});
        Run(0.8f);
        return Draw(file);
    }
    bool Draw(const std::filesystem::path& file) {
        m_renderer->BeginFrame();
        m_scene->Render();
        const bool ok = m_renderer->Screenshot(file);
        m_renderer->ReadPixels(m_pixels, m_width, m_height);
        m_renderer->EndFrame();
        return ok;
    }
    // Distinct colours in a coarse grid: a blank or one-colour frame has few.
    int Colours() const {
        std::vector<std::uint32_t> seen;
        for (int y = 0; y < m_height; y += 23)
            for (int x = 0; x < m_width; x += 17) {
                const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                                       static_cast<std::size_t>(x)) *
                                      4;
                const std::uint32_t c =
                    (m_pixels[i] >> 4) << 8 | (m_pixels[i + 1] >> 4) << 4 | (m_pixels[i + 2] >> 4);
                if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
            }
        return static_cast<int>(seen.size());
    }

    std::unique_ptr<Window> m_window;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<SceneRenderer> m_scene;
    WorldCanvasDrawer m_drawer;
    std::vector<std::uint8_t> m_pixels;
    int m_width = 0;
    int m_height = 0;
};

TEST_F(WorldViewLookTest, EveryWorldDrawsItsColumnAtEachStep) {
    const std::filesystem::path dir = ShotDir();
    for (const auto& [id, row] : RefWorld::cacheMap) {
        for (int step : {1, 3, 5}) {
            SCOPED_TRACE(std::to_string(id) + " step " + std::to_string(step));
            const std::filesystem::path file =
                dir / ("world_" + std::to_string(id) + "_step" + std::to_string(step) + ".png");
            ASSERT_TRUE(Shoot(id, step, file));
            EXPECT_GT(Colours(), 12) << "the frame shows a set, not a blank sky";
            WorldViewMgr::Instance().CurrentWorldView()->ClearData();
        }
    }
}

// The upgrade view: a floor's panel open, the camera aimed at it.
TEST_F(WorldViewLookTest, AnOpenPanelIsFramedByTheCamera) {
    const std::filesystem::path dir = ShotDir();
    // The column before the panel opens is the other test's world_1000_step3.png: this one, run beside
    // it, keeps its copy in the build tree rather than write the same file.
    ASSERT_TRUE(
        Shoot(1000, 3, std::filesystem::path(REELSTACK_BINARY_DIR) / "shots" / "world_1000_closed.png"));
    UpgradeUI* ui = View()->GetFloorView(3)->GetUpgradeUI();
    ASSERT_NE(ui, nullptr);
    ui->BtnShow()->GetComponent<Button>()->Click();
    Run(0.8f);
    ASSERT_TRUE(Draw(dir / "world_1000_panel.png"));
    EXPECT_GT(Colours(), 12);
}

} // namespace
