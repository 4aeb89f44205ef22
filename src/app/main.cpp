// reelstack: opens the game's window and plays; --headless runs the same game on the offscreen renderer.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/LaunchOptions.h"
#include "platform/render/Window.h"
#include "platform/time/ProcessClock.h"

int main(int argc, char** argv) {
    // Before anything else: start-up figures count from here, plus the time the process spent before main.
    ProcessClock::MarkMainStart();
    std::vector<std::string> args(argv + 1, argv + argc);
    LaunchParse parsed = ParseLaunchOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "reelstack: %s\n%s", parsed.error.c_str(), LaunchUsage().c_str());
        return 2;
    }
    LaunchOptions options = *parsed.options;
    if (options.help) {
        std::fputs(LaunchUsage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s\n", LaunchVersion().c_str());
        return 0;
    }

    if (!options.headless) {
        WindowResult window = Window::Create();
        if (window) {
            GameApp app(options);
            return app.RunWindowed(std::move(window.window));
        }
        std::fprintf(stderr,
                     "reelstack: no display to open a window on (%s).\n"
                     "To play, start it from a desktop session (X11 or Wayland): make play\n"
                     "Running a short headless demo instead; its save and log are in the save folder.\n",
                     window.error.c_str());
        options.headless = true;
        if (options.seconds <= 0.0) options.seconds = 10.0;
    }

    // Headless: the same game on the offscreen renderer, so screenshots show what a player would see.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    GameApp app(options);
    WindowOptions hidden;
    hidden.width = 750;
    hidden.height = 1334;
    hidden.visibility = WindowVisibility::Hidden;
    hidden.vsync = VSync::Off;
    WindowResult offscreen = Window::Create(hidden);
    if (!offscreen || !app.AttachRenderer(std::move(offscreen.window))) {
        std::fprintf(stderr, "reelstack: no offscreen renderer; running the game logic only.\n");
    }
    return app.RunHeadless();
}
