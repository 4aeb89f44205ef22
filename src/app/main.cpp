// reelstack: opens the game's window and plays; --headless runs the same game on the offscreen renderer.
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/LaunchOptions.h"

int main(int argc, char** argv) {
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
    GameApp app(options);
    return app.RunHeadless();
}
