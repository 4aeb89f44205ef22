// reelstack: opens the game's window and plays; --headless runs the same game on the offscreen renderer.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/AssetFolder.h"
#include "app/GameApp.h"
#include "app/LaunchOptions.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"
#include "platform/resources/Resources.h"
#include "platform/text/FontLibrary.h"
#include "platform/time/ProcessClock.h"
#include "platform/ui/Image.h"

namespace {

// With no display the game shows a short bot-played run instead, in a save folder of its own so the
// player's save is never touched.
LaunchOptions NoDisplayDemo(LaunchOptions options, std::filesystem::path& demoSave) {
    options.headless = true;
    options.autoplay = true;
    if (options.seconds <= 0.0) options.seconds = 10.0;
    if (options.saveDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "reelstack-demo-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) demoSave = options.saveDir = pattern;
    }
    return options;
}

} // namespace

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

    // Wherever the program was put, its files are beside it or in ../share/reelstack.
    const AssetSearch assets = AssetFolder::Locate(AssetFolder::Executable());
    if (!assets.found) {
        std::fprintf(stderr, "%s\n", assets.Problem().c_str());
        return 1;
    }
    Resources::SetRoot(*assets.found);
    Resources::SetGeneratedRoot(*assets.found);
    // fontconfig starts on the side while SDL and GL start here: the loading screen's texts need it.
    FontLibrary::Instance().Prepare();
    // The driver's binaries of the game's shaders, from the last start on this machine.
    if (const std::filesystem::path cache = DefaultCacheDir(); !cache.empty())
        Shader::SetBinaryFolder(cache / "shaders");

    std::filesystem::path demoSave;
    if (!options.headless) {
        const DisplayEnvironment display = DisplayEnvironment::FromProcess();
        std::string noDisplay = Window::NoDisplayReason(display, "");
        if (noDisplay.empty()) {
            // The loading screen's pictures decode on the side while the window and GL start here. Even
            // naming them (its file read, each picture's header looked at) is done on the side: nothing
            // here looks a picture up until the window is open and the naming is over.
            TextureCache::Instance().SetPrefetching(true);
            std::thread naming([] { Image::NamePicturesOf("ui/Win_LoadingWindow"); });
            WindowOptions shown;
            shown.fitDisplay = true;
            // Below this the interface's texts no longer fit their boxes.
            shown.minWidth = 320;
            shown.minHeight = 480;
            shown.icon = AssetFolder::Icon(*assets.found);
            WindowResult window = Window::Create(shown);
            naming.join();
            noDisplay =
                window ? Window::NoDisplayReason(display, window.window->VideoDriver()) : window.error;
            if (noDisplay.empty()) {
                GameApp app(options);
                return app.RunWindowed(std::move(window.window));
            }
        }
        options = NoDisplayDemo(options, demoSave);
        std::fprintf(stderr,
                     "reelstack: no display to play on (%s); start it from an X11 or Wayland desktop "
                     "session to play. Showing a %.0f-second headless demo instead.\n",
                     noDisplay.c_str(), options.seconds);
    }

    // Headless: the same game on the offscreen renderer, so screenshots show what a player would see.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    int code = 0;
    {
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
        code = app.RunHeadless();
    }
    std::error_code ec;
    if (!demoSave.empty()) std::filesystem::remove_all(demoSave, ec);
    return code;
}
