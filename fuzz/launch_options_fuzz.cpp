// libFuzzer target: arbitrary bytes as a command line (arguments split at NUL bytes), through the
// launcher's flag parser. A line it accepts must give numbers the run loops can use, and writing the
// result back out as flags must read back to the very same options.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/LaunchOptions.h"

namespace {

bool Same(const LaunchOptions& a, const LaunchOptions& b) {
    return a.headless == b.headless && a.autoplay == b.autoplay && a.seconds == b.seconds &&
           a.speed == b.speed && a.saveDir == b.saveDir && a.summaryJson == b.summaryJson &&
           a.screenshots == b.screenshots && a.help == b.help && a.version == b.version;
}

std::vector<std::string> AsFlags(const LaunchOptions& o) {
    std::vector<std::string> args;
    if (o.headless) args.emplace_back("--headless");
    if (o.autoplay) args.emplace_back("--autoplay");
    if (o.help) args.emplace_back("--help");
    if (o.version) args.emplace_back("--version");
    args.push_back(fmt::format("--seconds={}", o.seconds));
    args.emplace_back("--speed");
    args.push_back(fmt::format("{}", o.speed));
    if (!o.saveDir.empty()) args.push_back("--save-dir=" + o.saveDir.string());
    if (!o.summaryJson.empty()) {
        args.emplace_back("--summary-json");
        args.push_back(o.summaryJson.string());
    }
    if (!o.screenshots.empty()) args.push_back("--screenshots=" + o.screenshots.string());
    return args;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back().push_back(static_cast<char>(data[i]));
        }
    }
    if (args.size() > 64) return -1; // a real command line; longer ones only slow the search

    const LaunchParse r = ParseLaunchOptions(args);
    if (!r.options) {
        if (r.error.empty()) std::abort(); // a refusal always says why
        return 0;
    }
    if (!r.error.empty()) std::abort();
    const LaunchOptions& o = *r.options;
    if (!std::isfinite(o.seconds) || o.seconds < 0.0 || o.seconds > LaunchOptions::kMaxSeconds) std::abort();
    if (!std::isfinite(o.speed) || o.speed < 0.0 || o.speed > LaunchOptions::kMaxSpeed) std::abort();
    if (o.speed > 0.0 && o.speed < LaunchOptions::kMinSpeed) std::abort();
    // The headless loop's frame count must be representable.
    const double frames = o.seconds * 60.0 + 0.5;
    if (!(frames < 9.0e18)) std::abort();

    const LaunchParse again = ParseLaunchOptions(AsFlags(o));
    if (!again.options || !Same(o, *again.options)) std::abort();
    return 0;
}
