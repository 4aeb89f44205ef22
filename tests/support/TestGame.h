// TestGame: the whole game booted as the launcher boots it, on a temporary save, driven by a test.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "support/TempDir.h"

class GameApp;
class GameObject;
class PrefStore;
struct Vector2;

// Boots through GameApp (the launcher's headless start-up: the offscreen renderer when there is GL,
// the save folder, the log file, every component type, the start-up scene) and then runs frames at
// the launcher's headless step only when the test steps them. The wall clock that offline time and
// stamps read is a manual one: it moves with Step and with the time away of Restart.
//
// Taps go through the platform's pointer, one frame pressed and one released, so the event system's
// hit test decides what is clicked, as for a player: a button under another element is not pressed.
//
// One game at a time per process. The destructor shuts the game down and resets the whole process.
class TestGame {
public:
    struct Options {
        int width = 750;
        int height = 1334;
        // A folder of the test's own (kept); empty: a temporary one, removed at the end.
        std::filesystem::path saveDir;
        // Seconds of frames after boot, before the constructor returns (0: not one frame).
        double bootSeconds = 0.0;
        // The sound device as a shown window opens it (tests pick the driver with SDL_AUDIODRIVER).
        bool sound = false;
        // Template texts served in place of the shipped ones ("Prefab/Movie/Movie" -> its JSON), at
        // every boot and restart: a small hand-made set for a test.
        std::vector<std::pair<std::string, std::string>> templates;
        // The manual wall clock at boot, in seconds since 1970.
        double startWallClock = kStartWallClock;
    };
    static constexpr double kStartWallClock = 1'700'000'000.0;

    TestGame();
    explicit TestGame(Options options);
    ~TestGame();
    TestGame(const TestGame&) = delete;
    TestGame& operator=(const TestGame&) = delete;

    // Frames at the headless step until `seconds` of game time have passed (at least one frame).
    void Step(double seconds);
    void Frames(int count);
    // Frames until done() holds, at most maxSeconds of them; whether it held.
    template <typename Done> bool StepUntil(Done done, double maxSeconds) {
        for (double t = 0.0; t < maxSeconds; t += kStep) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Frames until the loading screen has handed over to the main state.
    ::testing::AssertionResult WaitForMain(double maxSeconds = 5.0);

    // A press and a release at the centre of the element: "Win_<window>/<child path>" for an element
    // of an open window, otherwise a scene path for GameObject::Find. Fails, saying what a tap there
    // would hit, when the element is missing, off screen or covered.
    ::testing::AssertionResult Tap(const std::string& path);
    ::testing::AssertionResult Tap(GameObject* element);
    // A press and a release on the screen pixel where the camera shows the object's position.
    ::testing::AssertionResult TapWorld(GameObject* object);
    // A press and a release at a screen pixel (origin bottom-left).
    void TapScreen(Vector2 pixel);
    // A drag of the pointer from one pixel to another over `frames` frames.
    void Drag(Vector2 from, Vector2 to, int frames = 12);
    // Two fingers put down around a pixel and spread apart by `spread` pixels each over `frames` frames
    // (a negative spread pinches them together), then lifted.
    void Pinch(Vector2 centre, float spread, int frames = 12);

    // The save folder's store while the game runs.
    PrefStore& Prefs();
    // Every log line since the game was made (restarts included).
    const LogCapture& Logs() const { return m_logs; }
    const std::filesystem::path& SaveDir() const { return m_saveDir; }
    GameApp& App() { return *m_app; }
    bool Rendered() const { return m_rendered; }

    // Quits as the player would (saving), `awaySeconds` pass on the wall clock, and the game starts
    // again on the same save in this process.
    void Restart(double awaySeconds = 0.0);
    // The manual wall clock, in seconds since 1970; moves on by `seconds`.
    static double WallClock();
    static void AdvanceWallClock(double seconds);

    // Writes a PNG of the next frame (steps that frame); false without a renderer.
    bool Screenshot(const std::filesystem::path& png);

    static constexpr float kStep = 1.0f / 60.0f;

private:
    void Boot();
    void TearDown();
    void Frame(const std::function<void()>& feed = {});
    ::testing::AssertionResult PressAt(GameObject* element, const std::string& name);

    Options m_options;
    std::optional<TempDir> m_temp;
    std::filesystem::path m_saveDir;
    LogCapture m_logs;
    std::unique_ptr<GameApp> m_app;
    bool m_rendered = false;
};
