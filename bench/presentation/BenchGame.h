// BenchGame: the game booted as the launcher boots it, on a save of its own, drawn offscreen at 750x1334.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/log/Log.h"
#include "platform/render/SceneRenderer.h"

class GameApp;
class Renderer;
class Window;

// The frame benches run their frames on it: one per program, since the game's managers are process-wide.
// A frame is the platform's input, the engine's step and, while drawing, the renderer's frame waited for
// with glFinish, so that a drawn frame counts the GPU's work too.
class BenchGame {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    BenchGame();
    ~BenchGame();

    // Boots on a fresh save in a temporary folder (removed at exit) and steps to the main screen. False
    // without offscreen GL or when the main screen never came.
    bool Open();
    bool Ready() const { return m_ready; }

    // The first `floors` floors of the current world open at step 5, built as a loaded save builds them,
    // then 300 frames so that every pooled coin is made and every text of the top bar laid out.
    void OpenFloors(int floors);
    int FloorsOpen() const { return m_floorsOpen; }

    // `drive` runs before the frame's input is taken, with the frame's number.
    void Frame(const std::function<void(long frame)>& drive = {});
    void Frames(int count, const std::function<void(long frame)>& drive = {});

    // Logic alone: the scene renderer detached and nothing drawn.
    void SetDrawing(bool drawing);
    bool Drawing() const { return m_drawing; }
    SceneRenderer& Scene() { return *m_scene; }

private:
    class Drawer;

    std::filesystem::path m_dir;
    std::unique_ptr<GameApp> m_app;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<SceneRenderer> m_scene;
    std::unique_ptr<Drawer> m_drawer;
    LogCapture m_quiet;
    long m_frame = 0;
    bool m_ready = false;
    bool m_drawing = true;
    int m_floorsOpen = 0;
};
