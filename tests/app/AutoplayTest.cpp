// A short autoplay run of the whole game on the offscreen renderer: the bot opens the first floor by
// tapping its world-space button, collects through the top bar, and every tap it counts was a real click.
#include "app/Autoplay.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "app/LaunchOptions.h"
#include "economy/WorldMgr.h"
#include "features/GuideMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Window.h"
#include "ui/MainWindow.h"
#include "ui/WindowMgr.h"

namespace {

constexpr const char* kUnlock = "UnlockUI/BG/btnUnlock";
constexpr const char* kCollect = "Win_TopDataWindow/Root/Bottom/imgCollectBG/btnCollect";

int Taps(const nlohmann::json& summary, const char* target) {
    const nlohmann::json& taps = summary["taps"];
    return taps.contains(target) ? taps[target].get<int>() : 0;
}

TEST(Autoplay, AFewGameMinutesOpenTheFirstFloorsThroughTaps) {
    const std::filesystem::path dir = std::filesystem::path(REELSTACK_BINARY_DIR) / "autoplay-test";
    std::filesystem::remove_all(dir);
    LaunchOptions options;
    options.headless = true;
    options.autoplay = true;
    options.seconds = 180.0;
    options.saveDir = dir / "save";

    GameApp app(options);
    WindowOptions hidden;
    hidden.width = 375;
    hidden.height = 667;
    hidden.visibility = WindowVisibility::Hidden;
    hidden.vsync = VSync::Off;
    WindowResult window = Window::Create(hidden);
    ASSERT_TRUE(window.window) << window.error;
    ASSERT_TRUE(app.AttachRenderer(std::move(window.window)));
    ASSERT_EQ(app.RunHeadless(), 0);

    const nlohmann::json s = app.Summary();
    ASSERT_EQ(s["floors"].size(), 9u) << s.dump(1);
    EXPECT_GE(s["floors"][0].get<int>(), 1) << s.dump(1);

    // A counted unlock tap is an unlocked floor: the tap landed on the button and clicked it.
    int open = 0;
    for (const auto& level : s["floors"])
        open += level.get<int>() > 0 ? 1 : 0;
    EXPECT_GE(Taps(s, kUnlock), 1) << s["taps"].dump();
    EXPECT_EQ(Taps(s, kUnlock), open) << s["taps"].dump();
    EXPECT_GE(Taps(s, kCollect), 1) << s["taps"].dump();

    // The whole guide: the first collection led on to the upgrade lesson, the first level-up from a
    // panel to the zoom lesson, which the bot did with a turn of the wheel over the world; the finger is
    // gone from the screen.
    EXPECT_FALSE(GuideMgr::Instance().IsOnGuide());
    EXPECT_EQ(GuideMgr::Instance().GuideState(), GuideState::Finish);
    EXPECT_GE(Taps(s, "World (zoom)"), 1) << s["taps"].dump();
    auto* main = WindowMgr::Instance().GetWindow<MainWindow>();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->Finger.Get(), nullptr);
    EXPECT_FALSE(main->Finger.Get()->GetGameObject()->ActiveSelf());
    // The milestones are the game's own: the first floor opened within the first seconds.
    ASSERT_TRUE(s["milestones"].contains("first floor")) << s["milestones"].dump();
    EXPECT_LT(s["milestones"]["first floor"].get<double>(), 10.0);
    EXPECT_EQ(s["world"], 1000);
    EXPECT_EQ(s["errors"], 0) << "see " << (options.saveDir / "reelstack.log").string();
}

} // namespace
