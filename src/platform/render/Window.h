// Window: the game's SDL2 window and its OpenGL context (3.3 core on desktop, ES 3.0 where EGL offers only
// that).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

enum class VSync { Off, On };
enum class WindowVisibility { Shown, Hidden };
enum class GlFlavour { Desktop, Es };
// Which contexts Create tries: desktop GL then ES, or ES only (tests use it to prove the ES shaders).
enum class GlRequest { Any, EsOnly };

struct WindowOptions {
    std::string title = "Reelstack";
    // Portrait by default: the interface is laid out for 750x1334.
    int width = 450;
    int height = 800;
    bool resizable = true;
    WindowVisibility visibility = WindowVisibility::Shown;
    VSync vsync = VSync::On;
    GlRequest gl = GlRequest::Any;
};

class Window;

// What Window::Create gives back: a window, or the reason there is none.
struct WindowResult {
    std::unique_ptr<Window> window;
    std::string error;
    explicit operator bool() const { return window != nullptr; }
};

class Window {
public:
    // Opens the window and a GL context. With no display and no offscreen driver this fails with a
    // logged, readable reason; it never aborts.
    static WindowResult Create(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return m_window; }
    GlFlavour Flavour() const { return m_flavour; }
    // "OpenGL ES 3.2 Mesa 22.3.6" and the like, as the driver reports it.
    const std::string& GlVersion() const { return m_glVersion; }
    const std::string& GlRenderer() const { return m_glRenderer; }

    // The size of the framebuffer in pixels (differs from the window size on high-density displays).
    int DrawableWidth() const;
    int DrawableHeight() const;
    void SetSize(int width, int height);

    bool SetVSync(VSync vsync);
    // Frames per second that Present never exceeds; 0 lifts the cap.
    void SetFrameRateCap(int fps);
    int FrameRateCap() const { return m_fpsCap; }

    // Shows the frame and waits out the rest of the frame budget when a cap is set.
    void Present();
    // Waits until the GPU has finished every command given so far.
    void Finish();

private:
    Window() = default;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    GlFlavour m_flavour = GlFlavour::Desktop;
    std::string m_glVersion;
    std::string m_glRenderer;
    int m_fpsCap = 0;
    std::uint64_t m_lastPresent = 0;
    bool m_ownsVideo = false;
};
