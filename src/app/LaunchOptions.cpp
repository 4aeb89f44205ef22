// Parsing of the launcher's flags, with a clear message for anything it does not understand.
#include "app/LaunchOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include <fmt/format.h>

#ifndef REELSTACK_VERSION
// Used only when the build defines no version of its own; LaunchVersion then returns "reelstack
// unknown".
#define REELSTACK_VERSION "unknown"
#endif

namespace {

// The shortest text that reads back as the limit, so a message names it as the user would type it.
std::string Plain(double value) {
    return fmt::format("{}", value);
}

// Reads a number for `flag` into out; on failure returns the message that says what was wrong.
std::optional<std::string> ParseNumber(std::string_view flag, std::string_view text, double low, double high,
                                       double& out) {
    // from_chars ignores the locale and accepts neither leading spaces nor a plus sign, so "+5" is
    // refused while "2.5" and "1e3" are read.
    const char* first = text.data();
    const char* last = first + text.size();
    double number = 0.0;
    const auto [ptr, ec] = std::from_chars(first, last, number);
    // from_chars reports a number too large for a double as out of range and leaves it unread.
    if (ec == std::errc::result_out_of_range && ptr == last) {
        // "1e999" ends up here. With trailing text, as in "1e999x", ptr stops short of last and
        // the general message below is given instead.
        return fmt::format("{} {} is out of range: it must be from {} to {}", flag, text, Plain(low),
                           Plain(high));
    }
    // Empty text fails with an error code; "60s" parses as 60 but leaves ptr at the "s", so a
    // partly read number is refused too.
    if (ec != std::errc() || ptr != last) return fmt::format("{} needs a number of zero or more", flag);
    // from_chars reads "inf" and "nan" as numbers. NaN must be stopped here, because each
    // comparison below is false for it and it would pass as in range.
    if (!std::isfinite(number)) return fmt::format("{} needs a finite number, not {}", flag, text);
    if (number < 0.0) return fmt::format("{} needs a number of zero or more", flag);
    if (number < low || number > high) {
        return fmt::format("{} {} is out of range: it must be from {} to {}", flag, text, Plain(low),
                           Plain(high));
    }
    // Written only on success, so the caller's value is untouched whenever a message is returned.
    out = number;
    return std::nullopt;
}

} // namespace

std::string LaunchUsage() {
    return "usage: reelstack [--headless] [--seconds N] [--autoplay] [--speed X] [--save-dir DIR]\n"
           "                 [--screenshots DIR] [--summary-json FILE] [--version] [--help]\n"
           "  --headless        run on the offscreen renderer, without a window\n"
           "  --seconds N       stop after N seconds of game time (headless default 10, at most 31536000)\n"
           "  --autoplay        let the bot play through the interface\n"
           "  --speed X         headless only: game seconds per real second (0 = as fast as possible,\n"
           "                    otherwise from 0.01 to 1000000)\n"
           "  --save-dir DIR    keep the save and the log in DIR\n"
           "  --screenshots DIR write screenshots of what is shown into DIR\n"
           "  --summary-json F  write a summary of the run to F\n"
           "  --version         print the version and stop\n"
           "A flag's value may also follow an equals sign: --seconds=60.\n";
}

std::string LaunchVersion() {
    return std::string("reelstack ") + REELSTACK_VERSION;
}

// Reads the arguments once from left to right and stops at the first error, returning no options
// at all. A repeated flag overwrites its earlier value, and --help does not end the parse, so a
// bad flag after it is still an error.
LaunchParse ParseLaunchOptions(const std::vector<std::string>& args) {
    LaunchOptions o;
    bool secondsGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // "--name=value" is split at its first equals sign; "--name value" takes the next argument.
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only names that begin with "--" are split, so "-h=1" stays whole and ends as an unknown
        // option. "--save-dir=a=b" gives the value "a=b".
        if (const std::size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        // Captures i by reference: taking the next argument moves the loop past it, so it is not
        // read again as a flag. That argument is taken even when it starts with "--".
        auto value = [&](std::string& out) -> bool {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        const bool isSwitch = name == "--headless" || name == "--autoplay" || name == "--help" ||
                              name == "-h" || name == "--version";
        // Tests whether a value is present, not its text, so "--headless=" is refused as well.
        if (isSwitch && inlineValue) return {std::nullopt, name + " takes no value"};
        std::string v;
        if (name == "--headless") {
            o.headless = true;
        } else if (name == "--autoplay") {
            o.autoplay = true;
        } else if (name == "--help" || name == "-h") {
            o.help = true;
        } else if (name == "--version") {
            o.version = true;
        } else if (name == "--seconds" || name == "--speed") {
            if (!value(v)) return {std::nullopt, name + " needs a number of zero or more"};
            double number = 0.0;
            const bool seconds = name == "--seconds";
            std::optional<std::string> error =
                seconds ? ParseNumber(name, v, 0.0, LaunchOptions::kMaxSeconds, number)
                        : ParseNumber(name, v, 0.0, LaunchOptions::kMaxSpeed, number);
            // ParseNumber accepts the whole span from 0, so the gap between 0 and kMinSpeed is
            // closed here: 0.005 is refused, while 0 and 0.01 pass.
            if (!error && !seconds && number > 0.0 && number < LaunchOptions::kMinSpeed) {
                error = fmt::format("{} {} is out of range: it must be 0 or from {} to {}", name, v,
                                    Plain(LaunchOptions::kMinSpeed), Plain(LaunchOptions::kMaxSpeed));
            }
            if (error) return {std::nullopt, *error};
            if (seconds) {
                o.seconds = number;
                secondsGiven = true;
            } else {
                o.speed = number;
            }
        } else if (name == "--save-dir" || name == "--summary-json" || name == "--screenshots") {
            // An empty path is refused because in LaunchOptions it means the flag was not given.
            if (!value(v) || v.empty()) return {std::nullopt, name + " needs a path"};
            if (name == "--save-dir") o.saveDir = v;
            if (name == "--summary-json") o.summaryJson = v;
            if (name == "--screenshots") o.screenshots = v;
        } else {
            // No value has been taken on this branch, so args[i] is still the flag as typed,
            // including any "=value". Bare words without dashes end here too.
            return {std::nullopt, "unknown option: " + args[i]};
        }
    }
    // Applied after the loop so that the order of the flags does not matter. secondsGiven keeps an
    // explicit "--seconds 0" at 0 instead of turning it into 10.
    if (o.headless && !secondsGiven) o.seconds = 10.0;
    return {o, {}};
}

std::filesystem::path DefaultSaveDir() {
    // A relative XDG_DATA_HOME is ignored, as the XDG specification asks, and the home folder is
    // tried next.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "reelstack";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "reelstack";
    }
    return std::filesystem::current_path() / "reelstack-save";
}

std::filesystem::path DefaultCacheDir() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "reelstack";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".cache" / "reelstack";
    }
    // Unlike the save and state folders there is no fallback to the working directory; callers
    // must expect an empty path.
    return {};
}

std::filesystem::path DefaultStateDir() {
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "reelstack";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "state" / "reelstack";
    }
    // The same folder as DefaultSaveDir's last resort, so with no home the save and the log share
    // it.
    return std::filesystem::current_path() / "reelstack-save";
}
