// GameApp: builds the start-up scene, runs the frame loop (in a window or headless) and reports the run.
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LaunchOptions.h"
#include "platform/prefs/PrefStore.h"

class Window;
class Renderer;
class SceneRenderer;
class AppCanvasDrawer;
class Autoplay;
class SaveFolderLock;

class GameApp {
public:
    // The step of a headless frame.
    static constexpr float kStep = 1.0f / 60.0f;

    explicit GameApp(LaunchOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Opens the save and the log, registers every component type and puts the start-up objects in the scene.
    // False, with the reason on stderr and in the log, when the game must not run on the save folder
    // (another game holds it, its store is locked, a file there is a link); nothing there is changed.
    bool Boot();
    // The on-screen text (a language table key) for what opening the save ran into, or empty.
    static std::string SaveProblemText(const PrefStore::Problems& problems);
    // Runs game time at fixed steps until options.seconds have passed; only the frames a screenshot
    // needs are drawn (on the offscreen renderer, when one can be had). Returns the exit code.
    int RunHeadless();
    // Frames from the SDL clock until the window closes (or options.seconds, when given).
    int RunWindowed(std::unique_ptr<Window> window);

    // Opens the renderer on a window (shown or offscreen); false when there is no GL.
    bool AttachRenderer(std::unique_ptr<Window> window);
    // Writes a PNG of the next drawn frame into the screenshot folder (nothing without a renderer).
    void Screenshot(const std::string& name);
    // One frame of the headless loop at dt: the platform's input of the frame (and the window's events
    // when there is a renderer), then `feed` (the pointer of a bot or a test), then the frame itself.
    // False, with no frame run, when the window's events asked to quit.
    bool HeadlessFrame(float dt, const std::function<void()>& feed = {});
    // Writes a PNG of the next frame to path (nothing without a renderer).
    void ScreenshotTo(const std::filesystem::path& path);
    // Headless frames drawn every one, as a shown window draws them (for whoever watches the drawing
    // itself: its allocations, its cost), or again only for screenshots.
    void DrawEveryFrame(bool on) { m_drawEveryFrame = on; }

    // Saves, tells the behaviours the application quits, and writes the summary when asked.
    void Shutdown();

    // The facts a run reports (also what tests read).
    nlohmann::json Summary() const;

    const std::filesystem::path& SaveDir() const { return m_saveDir; }

    // F11 and Alt+Enter: borderless fullscreen on and off, remembered for the next start.
    void ToggleFullscreen();
    // "reelstack-YYYYmmdd-HHMMSS.png" in dir (local time), numbered when that name is taken.
    static std::filesystem::path ScreenshotFileName(const std::filesystem::path& dir, std::time_t when);
    // The preference that keeps the fullscreen choice.
    static constexpr const char* kFullscreenKey = "DesktopFullscreen";
    // Runs whose logs are kept: reelstack.log and reelstack.1.log up to this count less one.
    static constexpr int kKeptLogs = 5;
    // One frame of the launcher's loop (sound device, drawing, the player's notices), without its events.
    void StepFrame(float dt);
    // True (once said on stderr) when the game's own tables failed their check: exit code 4.
    bool TablesUnfit();

private:
    // Pumps SDL's events into input and the application callbacks; false once the window is closed.
    bool PumpEvents();
    void ScreenshotTour(double gameSeconds);
    // The loading screen drawn and shown the moment it opens (a shown window only).
    void ShowLoadingAtOnce();
    // Marks the first frame as on screen: waits for the GPU, takes the time and logs it.
    void FirstFrameShown();
    // The save folder's lock, the log beside it and the preference store: files only, no GL and no
    // scene, so a shown window opens them on a thread of its own while the renderer starts.
    void OpenSaveFolder();

    LaunchOptions m_options;
    std::filesystem::path m_saveDir;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<AppCanvasDrawer> m_drawer;
    std::unique_ptr<SceneRenderer> m_sceneRenderer;
    std::vector<std::string> m_screens;
    int m_tourStep = 0;
    bool m_saveProblemShown = false;
    bool m_soundTried = false;
    // A screenshot waits for the next drawn frame.
    bool m_shotPending = false;
    bool m_drawEveryFrame = false;
    // The bot of --autoplay (headless runs only).
    std::unique_ptr<Autoplay> m_autoplay;
    // Milliseconds from process start to the first frame finished on the GPU, and to the first frame of the
    // main screen (-1 until then; -1 also when main never marked the process's start).
    double m_firstFrameMs = -1.0;
    // Apart from the figure, which stays -1 in a process whose main never marked its start (tests).
    bool m_firstFrameDrawn = false;
    // The window's icon is decoded after the first frame of the game, off the path to the first picture.
    bool m_iconShown = false;
    double m_mainStateMs = -1.0;
    std::unique_ptr<SaveFolderLock> m_folderLock;
    std::string m_lockProblem;
    std::thread m_saveOpening;
    bool m_saveOpened = false;
    bool m_booted = false;
    bool m_bootRefused = false;
    bool m_tablesRefused = false;
    bool m_shutDown = false;
};
