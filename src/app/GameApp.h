// GameApp: builds the start-up scene, runs the frame loop (in a window or headless) and reports the run.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/LaunchOptions.h"

class Window;

class GameApp {
public:
    explicit GameApp(LaunchOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Opens the save and the log, registers every component type and puts the start-up objects in the scene.
    void Boot();
    // Runs game time at fixed steps until options.seconds have passed. Returns the exit code.
    int RunHeadless();
    // Frames from the SDL clock until the window closes (or options.seconds, when given).
    int RunWindowed(std::unique_ptr<Window> window);
    // Saves, tells the behaviours the application quits, and writes the summary when asked.
    void Shutdown();

    // The facts a run reports (also what tests read).
    nlohmann::json Summary() const;

    const std::filesystem::path& SaveDir() const { return m_saveDir; }

private:
    void StepFrame(float dt);

    LaunchOptions m_options;
    std::filesystem::path m_saveDir;
    std::unique_ptr<Window> m_window;
    bool m_booted = false;
    bool m_shutDown = false;
};

// Every component type the templates may name: engine, interface and game behaviours.
void RegisterAllComponentTypes();
