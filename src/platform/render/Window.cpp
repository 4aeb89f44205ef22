// Window: opening SDL's window, choosing a GL context that works here, presenting frames under a cap.
#include "platform/render/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "platform/input/Screen.h"
#include "platform/log/Log.h"

namespace {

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

std::string GlString(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s != nullptr ? std::string(reinterpret_cast<const char*>(s)) : std::string();
}

} // namespace

WindowResult Window::Create(const WindowOptions& options) {
    WindowResult result;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        result.error = fmt::format(
            "Window: no video driver ({}); set SDL_VIDEODRIVER=offscreen to run headless", SDL_GetError());
        Log::Error(result.error);
        return result;
    }
    std::unique_ptr<Window> window(new Window());
    window->m_ownsVideo = true;

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.visibility == WindowVisibility::Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    std::string failures;
    for (const ContextTry& t : kTries) {
        if (options.gl == GlRequest::EsOnly && t.flavour != GlFlavour::Es) continue;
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
                                         SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (w == nullptr) {
            failures += fmt::format("{}: {}; ", t.label, SDL_GetError());
            continue;
        }
        SDL_GLContext ctx = SDL_GL_CreateContext(w);
        if (ctx == nullptr) {
            failures += fmt::format("{}: {}; ", t.label, SDL_GetError());
            SDL_DestroyWindow(w);
            continue;
        }
        window->m_window = w;
        window->m_context = ctx;
        window->m_flavour = epoxy_is_desktop_gl() ? GlFlavour::Desktop : GlFlavour::Es;
        break;
    }
    if (window->m_window == nullptr) {
        if (!failures.empty() && failures.size() >= 2) failures.resize(failures.size() - 2);
        result.error = fmt::format(
            "Window: no OpenGL context on video driver \"{}\" ({})",
            SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "none", failures);
        Log::Error(result.error);
        return result;
    }
    window->m_glVersion = GlString(GL_VERSION);
    window->m_glRenderer = GlString(GL_RENDERER);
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

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(m_window, width, height);
}

bool Window::SetVSync(VSync vsync) {
    if (vsync == VSync::Off) return SDL_GL_SetSwapInterval(0) == 0;
    // Adaptive sync first, then plain; offscreen surfaces accept neither and that is fine.
    if (SDL_GL_SetSwapInterval(-1) == 0) return true;
    return SDL_GL_SetSwapInterval(1) == 0;
}

void Window::SetFrameRateCap(int fps) {
    m_fpsCap = fps > 0 ? fps : 0;
}

void Window::Present() {
    SDL_GL_SwapWindow(m_window);
    if (m_fpsCap <= 0) {
        m_lastPresent = SDL_GetPerformanceCounter();
        return;
    }
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    const std::uint64_t budget = freq / static_cast<std::uint64_t>(m_fpsCap);
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (m_lastPresent != 0 && now - m_lastPresent < budget) {
        const std::uint64_t waitMs = (budget - (now - m_lastPresent)) * 1000 / freq;
        if (waitMs > 1) SDL_Delay(static_cast<Uint32>(waitMs - 1));
        while (SDL_GetPerformanceCounter() - m_lastPresent < budget) {
        }
        now = SDL_GetPerformanceCounter();
    }
    m_lastPresent = now;
}

void Window::Finish() {
    glFinish();
}
