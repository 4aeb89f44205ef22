// The launcher's few flags: everything else the game decides for itself.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct LaunchOptions {
    // The longest run --seconds asks for: a year of game time, far beyond any soak, and small enough
    // that its count of frames fits any integer the loops use.
    static constexpr double kMaxSeconds = 365.0 * 24.0 * 3600.0;
    // --speed: 0 (as fast as the machine allows), or a pace from kMinSpeed to kMaxSpeed game seconds
    // per real second; a tinier pace would put the next frame's due time beyond the clock's range.
    static constexpr double kMinSpeed = 0.01;
    static constexpr double kMaxSpeed = 1.0e6;

    bool headless = false;
    bool autoplay = false;
    double seconds = 0.0; // 0: play until the window closes; headless runs default to 10 s
    double speed = 0.0;   // headless: game seconds per real second (0 = as fast as the machine allows)
    std::filesystem::path saveDir;     // empty: $XDG_DATA_HOME/reelstack
    std::filesystem::path summaryJson; // empty: no summary file
    std::filesystem::path screenshots; // empty: no screenshots
    bool help = false;
    bool version = false;
    std::optional<bool> sound; // unset: on for a shown window, off for a headless run
};

struct LaunchParse {
    std::optional<LaunchOptions> options;
    std::string error; // set when options is empty
};

// Flags come as "--name value" or "--name=value"; numbers must be finite and in range.
LaunchParse ParseLaunchOptions(const std::vector<std::string>& args);
std::string LaunchUsage();
// "reelstack <version>", the version the build was made from.
std::string LaunchVersion();

// Where the save and the log live when no --save-dir is given.
std::filesystem::path DefaultSaveDir();
// Where the log lives: $XDG_STATE_HOME/reelstack (~/.local/state/reelstack).
std::filesystem::path DefaultStateDir();
// What the game keeps only to start faster (the driver's shader binaries): $XDG_CACHE_HOME/reelstack
// (~/.cache/reelstack), or empty with no home to put it in.
std::filesystem::path DefaultCacheDir();
