// Window: opening SDL's window, choosing a GL context that works here, presenting frames under a cap.
#include "platform/render/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>

#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/render/PngFile.h"

namespace {

// Opens an SDL window with a GL context and holds both until the Window is destroyed. Create
// starts the video subsystem, walks kTries until a context is made, then hands back either a
// finished Window or the gathered failure text. The remaining members act on that one handle.
// Present spaces frames using the cap stored by SetFrameRateCap and its own last timestamp, while
// ShowIcon uses up the path Create kept. NoDisplayReason and FitInto touch no window, so they can
// run before one exists.
struct ContextTry {
    int profile = SDL_GL_CONTEXT_PROFILE_CORE;
    int major = 3;
    int minor = 3;
    GlFlavour flavour = GlFlavour::Desktop;
    const char* label = "";
};

// Desktop GL first; the offscreen EGL driver may only give GLES, which our shaders also compile for.
constexpr ContextTry kTries[] = {
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, GlFlavour::Desktop, "OpenGL 3.3 core"},
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, GlFlavour::Es, "OpenGL ES 3.0"},
};

// glGetString gives null without a usable context, and a std::string built from null is undefined
// behaviour, so null becomes empty text.
std::string GlString(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s != nullptr ? std::string(reinterpret_cast<const char*>(s)) : std::string();
}

// An unset variable and one set to nothing both come back empty, so NoDisplayReason treats them
// alike.
std::string EnvText(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

bool DrawsNowhere(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

void SetIcon(SDL_Window* window, const std::filesystem::path& icon) {
    if (icon.empty()) return;
    std::string why;
    SDL_Surface* surface = PngFile::Load(icon, why);
    if (surface == nullptr) {
        Log::WarningF("Window: icon {} cannot be read ({})", icon.string(), why);
        return;
    }
    // SDL keeps its own copy of the pixels, so the surface can be freed right after.
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

} // namespace

DisplayEnvironment DisplayEnvironment::FromProcess() {
    return {EnvText("SDL_VIDEODRIVER"), EnvText("DISPLAY"), EnvText("WAYLAND_DISPLAY")};
}

// The order of the checks matters. A requested "dummy" returns empty at once, whatever else is
// set. With DISPLAY ":0", nothing requested and "offscreen" chosen, the last check gives the
// reason. An empty chosenDriver matches neither name, so before a window is tried only the
// environment counts.
std::string Window::NoDisplayReason(const DisplayEnvironment& env, std::string_view chosenDriver) {
    // A driver the user named is what they want, even one that draws nowhere.
    if (!env.requestedDriver.empty()) return {};
    if (env.x11Display.empty() && env.waylandDisplay.empty())
        return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    if (DrawsNowhere(chosenDriver))
        return fmt::format("SDL found no display and fell back to its \"{}\" driver", chosenDriver);
    return {};
}

// One scale serves both sides and is capped at 1, so a window is never enlarged by it. For 450x800
// in 1000x400 the scale is min(1, 2.22, 0.5) = 0.5, giving 225x400. The minimum is applied last
// and wins over both fit and proportion: a minWidth of 300 makes that 300x400. Sizes of zero or
// less leave width and height untouched.
void Window::FitInto(int& width, int& height, int usableWidth, int usableHeight, int minWidth,
                     int minHeight) {
    if (width <= 0 || height <= 0 || usableWidth <= 0 || usableHeight <= 0) return;
    const double scale =
        std::min({1.0, static_cast<double>(usableWidth) / width, static_cast<double>(usableHeight) / height});
    width = std::max(minWidth, static_cast<int>(width * scale));
    height = std::max(minHeight, static_cast<int>(height * scale));
}

WindowResult Window::Create(const WindowOptions& options) {
    WindowResult result;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        result.error = fmt::format(
            "Window: no video driver ({}); set SDL_VIDEODRIVER=offscreen to run headless", SDL_GetError());
        Log::Error(result.error);
        return result;
    }
    std::unique_ptr<Window> window(new Window());
    // Set as soon as the subsystem is up, so that every later return, failed ones included, lets
    // the destructor balance the SDL_InitSubSystem above.
    window->m_ownsVideo = true;

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.visibility == WindowVisibility::Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    int width = options.width;
    int height = options.height;
    SDL_Rect usable{};
    if (options.fitDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // A little room for the title bar, which the usable area still counts.
        FitInto(width, height, usable.w, usable.h * 92 / 100, options.minWidth, options.minHeight);
    }

    std::string failures;
    for (const ContextTry& t : kTries) {
        if (options.gl == GlRequest::EsOnly && t.flavour != GlFlavour::Es) continue;
        // Attributes are global to SDL and read when the window and context are created. The reset
        // keeps one try's values from leaking into the next, and all of them must be set before
        // SDL_CreateWindow.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, t.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, t.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, t.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        // The window's pixel format follows the attributes, so each try opens its own window.
        SDL_Window* w = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (w == nullptr) {
            failures += fmt::format("{}: {}; ", t.label, SDL_GetError());
            continue;
        }
        SDL_GLContext ctx = SDL_GL_CreateContext(w);
        if (ctx == nullptr) {
            failures += fmt::format("{}: {}; ", t.label, SDL_GetError());
            // The member is still null here, so the destructor would not free this window.
            SDL_DestroyWindow(w);
            continue;
        }
        window->m_window = w;
        window->m_context = ctx;
        // Asked of the context itself, which SDL has just made current, rather than copied from
        // the try; shaders are prefixed by this flavour.
        window->m_flavour = epoxy_is_desktop_gl() ? GlFlavour::Desktop : GlFlavour::Es;
        break;
    }
    if (window->m_window == nullptr) {
        // Each failure ends in "; ", so the last two characters are cut before the text goes into
        // the message.
        if (!failures.empty() && failures.size() >= 2) failures.resize(failures.size() - 2);
        result.error = fmt::format(
            "Window: no OpenGL context on video driver \"{}\" ({})",
            SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "none", failures);
        Log::Error(result.error);
        return result;
    }
    // Both sides must be positive: a minimum given for one side alone is not passed to SDL.
    if (options.minWidth > 0 && options.minHeight > 0)
        SDL_SetWindowMinimumSize(window->m_window, options.minWidth, options.minHeight);
    window->m_icon = options.icon;
    window->m_glVersion = GlString(GL_VERSION);
    window->m_glRenderer = GlString(GL_RENDERER);
    // The result is ignored on purpose of the flow: a driver that refuses the interval still
    // leaves a usable window.
    window->SetVSync(options.vsync);
    // The interface scales to the drawable size and paces by the display's rate from the first frame.
    Screen::SetSize(window->DrawableWidth(), window->DrawableHeight());
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window->m_window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0)
        Screen::SetRefreshRate(mode.refresh_rate);
    Log::InfoF("Window: {}x{} on \"{}\", {} ({})", window->DrawableWidth(), window->DrawableHeight(),
               SDL_GetCurrentVideoDriver(), window->m_glVersion, window->m_glRenderer);
    result.window = std::move(window);
    return result;
}

// Clearing the path makes a second call return at SetIcon's empty check, even when the first could
// not read the file.
void Window::ShowIcon() {
    SetIcon(m_window, m_icon);
    m_icon.clear();
}

// The context goes before its window, and the video subsystem after both. The null checks cover a
// Create that failed before either was stored.
Window::~Window() {
    if (m_context != nullptr) SDL_GL_DeleteContext(m_context);
    if (m_window != nullptr) SDL_DestroyWindow(m_window);
    if (m_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::DrawableWidth() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return h;
}

int Window::Width() const {
    int w = 0;
    SDL_GetWindowSize(m_window, &w, nullptr);
    return w;
}

int Window::Height() const {
    int h = 0;
    SDL_GetWindowSize(m_window, nullptr, &h);
    return h;
}

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(m_window, width, height);
}

std::string Window::VideoDriver() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr ? std::string(driver) : std::string();
}

void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::WarningF("Window: fullscreen cannot be {} ({})", on ? "entered" : "left", SDL_GetError());
}

bool Window::IsFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP is several bits and includes plain SDL_WINDOW_FULLSCREEN, so
    // the whole mask is compared; a non-zero test would also accept exclusive fullscreen.
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool Window::IsMinimised() const {
    return (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

// Returns whether the driver took the setting. For On, false means both intervals were refused.
bool Window::SetVSync(VSync vsync) {
    if (vsync == VSync::Off) return SDL_GL_SetSwapInterval(0) == 0;
    // Adaptive sync first, then plain; offscreen surfaces accept neither and that is fine.
    if (SDL_GL_SetSwapInterval(-1) == 0) return true;
    return SDL_GL_SetSwapInterval(1) == 0;
}

void Window::SetFrameRateCap(int fps) {
    // Negative values become 0, which Present tests before dividing by the cap.
    m_fpsCap = fps > 0 ? fps : 0;
}

void Window::Present() {
    SDL_GL_SwapWindow(m_window);
    if (m_fpsCap <= 0) {
        // Stamped even without a cap, so that a cap set later measures from the real last frame.
        m_lastPresent = SDL_GetPerformanceCounter();
        return;
    }
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    const std::uint64_t budget = freq / static_cast<std::uint64_t>(m_fpsCap);
    std::uint64_t now = SDL_GetPerformanceCounter();
    // Swapping came first, so time spent blocked on vsync already counts here. At 60 fps with a
    // counter of 1,000,000,000 ticks a second the budget is 16,666,666. If 10,000,000 have passed,
    // waitMs is 6: it sleeps 5 ms and spins for the rest. A zero m_lastPresent means no frame yet,
    // so no wait.
    if (m_lastPresent != 0 && now - m_lastPresent < budget) {
        const std::uint64_t waitMs = (budget - (now - m_lastPresent)) * 1000 / freq;
        // SDL_Delay may oversleep, so the final millisecond or so is left to the loop below.
        if (waitMs > 1) SDL_Delay(static_cast<Uint32>(waitMs - 1));
        while (SDL_GetPerformanceCounter() - m_lastPresent < budget) {
        }
        now = SDL_GetPerformanceCounter();
    }
    // The actual time is kept, not the ideal one, so a late frame is not made up for by shorter
    // ones after it.
    m_lastPresent = now;
}

void Window::Finish() {
    // Needs this window's context current on the calling thread.
    glFinish();
}
