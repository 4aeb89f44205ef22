// The booted game's sound as a player hears it: the film set's loop once the first frame is up, a tap on a
// button over it, and the settings' Music switch silencing the loop at once. The mix is rendered by SDL's
// "disk" audio driver and read back block by block. The game runs in a child process (engine, managers
// and store are process-wide); the assertions run here.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "frame/GameStateMgr.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "ui/SettingWindow.h"
#include "ui/SettingsMgr.h"
#include "ui/TopDataWindow.h"
#include "ui/WindowMgr.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

struct Recording {
    std::mutex lock;
    std::vector<std::int16_t> samples;
    static void Observe(void* user, const std::int16_t* s, int count) {
        auto* self = static_cast<Recording*>(user);
        std::lock_guard<std::mutex> guard(self->lock);
        self->samples.insert(self->samples.end(), s, s + count);
    }
    std::size_t Size() {
        std::lock_guard<std::mutex> guard(lock);
        return samples.size();
    }
    double Level(std::size_t from) {
        std::lock_guard<std::mutex> guard(lock);
        double sum = 0.0;
        for (std::size_t i = from; i < samples.size(); ++i)
            sum += static_cast<double>(samples[i]) * samples[i];
        return samples.size() > from ? std::sqrt(sum / static_cast<double>(samples.size() - from)) : 0.0;
    }
};

// Frames at the launcher's headless step until `done` holds (or a generous time-out on a busy machine),
// while the audio thread mixes in real time beside them.
template <typename Done> void PlayUntil(GameApp& app, Done done, double timeout = 30.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    while (!done() && std::chrono::steady_clock::now() < end) {
        app.StepFrame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Plays on until the mixer has made `seconds` more of sound (stereo samples at 44.1 kHz).
void PlayMixed(GameApp& app, Recording& rec, double seconds) {
    const std::size_t until = rec.Size() + static_cast<std::size_t>(seconds * 44100.0 * 2.0);
    PlayUntil(app, [&] { return rec.Size() >= until; });
}

json RunGame(const fs::path& dir) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir / "mix.raw").c_str(), 1);
    json out;
    Recording rec;
    LaunchOptions options;
    options.headless = true;
    options.sound = true; // as a shown window would
    options.saveDir = dir / "save";
    GameApp app(options);
    WindowOptions hidden;
    hidden.width = 450;
    hidden.height = 800;
    hidden.visibility = WindowVisibility::Hidden;
    hidden.vsync = VSync::Off;
    WindowResult window = Window::Create(hidden);
    if (window) app.AttachRenderer(std::move(window.window));
    app.Boot();
    PlayUntil(app, [] { return GameStateMgr::Instance().curState == GameState::Main; });
    Audio::SetMixObserver(&Recording::Observe, &rec);
    PlayMixed(app, rec, 0.2); // the first blocks of the loop
    out["main"] = GameStateMgr::Instance().curState == GameState::Main;
    out["open"] = Audio::IsOpen();
    out["music"] = Audio::CurrentMusic();

    std::size_t mark = rec.Size();
    PlayMixed(app, rec, 0.5);
    out["musicLevel"] = rec.Level(mark);

    auto* settings = dynamic_cast<SettingWindow*>(WindowMgr::Instance().OpenWindow("SettingWindow"));
    if (settings != nullptr && settings->btnMusic != nullptr) settings->btnMusic->Click();
    out["musicSwitch"] = SettingsMgr::Instance().OpenMusic();
    WindowMgr::Instance().CloseWindow("SettingWindow");
    PlayMixed(app, rec, 0.5); // the tap and the pop-up's sounds die away
    mark = rec.Size();
    PlayMixed(app, rec, 0.4);
    out["mutedLevel"] = rec.Level(mark);

    auto* top = dynamic_cast<TopDataWindow*>(WindowMgr::Instance().GetWindow("TopDataWindow"));
    mark = rec.Size();
    if (top != nullptr && top->btnCollect != nullptr) top->btnCollect->Click();
    PlayMixed(app, rec, 0.15);
    out["tapLevel"] = rec.Level(mark);
    Audio::SetMixObserver(nullptr, nullptr);
    app.Shutdown();
    return out;
}

json InChild(const fs::path& dir) {
    int fds[2] = {-1, -1};
    if (pipe(fds) != 0) return {{"crashed", "no pipe"}};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string text = RunGame(dir).dump();
        [[maybe_unused]] const ssize_t n = write(fds[1], text.data(), text.size());
        close(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n = 0; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    json out = json::parse(text, nullptr, false);
    return out.is_discarded() ? json{{"crashed", status}} : out;
}

TEST(GameSound, TheSetsLoopPlaysATapIsHeardAndTheMusicSwitchSilencesItAtOnce) {
    std::string pattern = (fs::temp_directory_path() / "reelstack-sound-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const json run = InChild(dir);
    std::error_code ec;
    fs::remove_all(dir, ec);
    ASSERT_FALSE(run.contains("crashed")) << run.dump();
    EXPECT_TRUE(run["main"].get<bool>());
    ASSERT_TRUE(run["open"].get<bool>()) << "the game did not open the sound device";
    EXPECT_EQ(run["music"], "Audio/music_1000") << "the first film set's loop is not playing";
    EXPECT_GT(run["musicLevel"].get<double>(), 300.0);
    EXPECT_FALSE(run["musicSwitch"].get<bool>());
    EXPECT_EQ(run["mutedLevel"].get<double>(), 0.0) << "music still sounds with the Music switch off";
    EXPECT_GT(run["tapLevel"].get<double>(), 300.0) << "a tap on a button makes no sound";
}

} // namespace
