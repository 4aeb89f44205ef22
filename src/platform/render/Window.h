// Window: the game's SDL2 window and its OpenGL context (3.3 core on desktop, ES 3.0 where EGL offers only
// that).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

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
    // Shrinks width and height alike until the window fits the display's usable area (panels and docks
    // left out), so a 768-pixel laptop screen still shows the whole column.
    bool fitDisplay = false;
    bool resizable = true;
    // The window manager keeps the window at least this big (0: no minimum).
    int minWidth = 0;
    int minHeight = 0;
    // A PNG set as the window's icon (none when empty or unreadable), once ShowIcon is called.
    std::filesystem::path icon;
    WindowVisibility visibility = WindowVisibility::Shown;
    VSync vsync = VSync::On;
    GlRequest gl = GlRequest::Any;
};

class Window;

// What decides whether there is a display to play on: the driver the user asked for (SDL_VIDEODRIVER),
// the X11 and Wayland sockets, and the driver SDL ended up with.
struct DisplayEnvironment {
    std::string requestedDriver;
    std::string x11Display;
    std::string waylandDisplay;
    // This process's environment.
    static DisplayEnvironment FromProcess();
};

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
    // Why a window would show nothing, or empty when it can be seen: no X11 or Wayland display and no
    // driver asked for, or SDL fell back to a driver that draws nowhere ("offscreen", "dummy") that
    // the user did not ask for. `chosenDriver` is empty before a window was tried.
    static std::string NoDisplayReason(const DisplayEnvironment& env, std::string_view chosenDriver);
    // The size that keeps width:height and fits in usable (never below the minimum given).
    static void FitInto(int& width, int& height, int usableWidth, int usableHeight, int minWidth,
                        int minHeight);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return m_window; }
    GlFlavour Flavour() const { return m_flavour; }
    // "OpenGL ES 3.2 Mesa 22.3.6" and the like, as the driver reports it.
    const std::string& GlVersion() const { return m_glVersion; }
    const std::string& GlRenderer() const { return m_glRenderer; }
    // Puts up the options' icon (once). Decoding it is left out of Create: it can wait for the first frame.
    void ShowIcon();

    // The size of the framebuffer in pixels (differs from the window size on high-density displays).
    int DrawableWidth() const;
    int DrawableHeight() const;
    // The size in window coordinates, which pointer events use (half the drawable on a 2x display).
    int Width() const;
    int Height() const;
    void SetSize(int width, int height);
    // The video driver SDL opened the window with ("x11", "wayland", "offscreen", ...).
    std::string VideoDriver() const;
    // Borderless fullscreen on the window's display, or back to the window it was.
    void SetFullscreen(bool on);
    bool IsFullscreen() const;
    // Minimised or hidden: nothing drawn would be seen.
    bool IsMinimised() const;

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
    std::filesystem::path m_icon;
    int m_fpsCap = 0;
    std::uint64_t m_lastPresent = 0;
    bool m_ownsVideo = false;
};
