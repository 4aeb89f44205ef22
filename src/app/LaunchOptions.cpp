// Parsing of the launcher's flags, with a clear message for anything it does not understand.
#include "app/LaunchOptions.h"

#include <charconv>
#include <cstdlib>

namespace {

bool ParseNumber(const std::string& text, double& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && out >= 0.0;
}

} // namespace

std::string LaunchUsage() {
    return "usage: reelstack [--headless] [--seconds N] [--autoplay] [--speed X] [--save-dir DIR]\n"
           "                 [--screenshots DIR] [--summary-json FILE]\n"
           "  --headless        run on the offscreen renderer, without a window\n"
           "  --seconds N       stop after N seconds of game time (headless default 10)\n"
           "  --autoplay        let the bot play through the interface\n"
           "  --speed X         headless only: game seconds per real second (0 = as fast as possible)\n"
           "  --save-dir DIR    keep the save and the log in DIR\n"
           "  --screenshots DIR write screenshots of what is shown into DIR\n"
           "  --summary-json F  write a summary of the run to F\n";
}

LaunchParse ParseLaunchOptions(const std::vector<std::string>& args) {
    LaunchOptions o;
    bool secondsGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--seconds" || a == "--speed") {
            double number = 0.0;
            if (!value(v) || !ParseNumber(v, number)) {
                return {std::nullopt, a + " needs a number of zero or more"};
            }
            if (a == "--seconds") {
                o.seconds = number;
                secondsGiven = true;
            } else {
                o.speed = number;
            }
        } else if (a == "--save-dir" || a == "--summary-json" || a == "--screenshots") {
            if (!value(v) || v.empty()) return {std::nullopt, a + " needs a path"};
            if (a == "--save-dir") o.saveDir = v;
            if (a == "--summary-json") o.summaryJson = v;
            if (a == "--screenshots") o.screenshots = v;
        } else {
            return {std::nullopt, "unknown option: " + a};
        }
    }
    if (o.headless && !secondsGiven) o.seconds = 10.0;
    return {o, {}};
}

std::filesystem::path DefaultSaveDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "reelstack";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "reelstack";
    }
    return std::filesystem::current_path() / "reelstack-save";
}
