// A greedy player for the real economy: plays the game's own managers headless for simulated hours.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BalanceOptions {
    std::string profile =
        "none"; // "none": no ads at all; "boost": every timed boost and prestige the game offers
    double hours = 40.0;
    float fps = 30.0f;         // frame time of the simulation (the beat comes every 2 s plus one frame)
    double sampleEvery = 60.0; // seconds of play between two rows of the time series
    double decideEvery = 0.5;  // seconds of play between two looks at the screen
    bool cashBubbles = false;  // also take the flying bubble's five minutes of cash (not a boost)
    std::uint32_t seed = 1;
};

struct BalanceSample {
    double seconds = 0.0;
    double cash = 0.0;
    double incomePerSecond = 0.0; // the current world's income with the running income factors
    int floorsOpen = 0;
    int world = 0;
    int seatsOpen = 0; // theatre seats bought (the free one included)
};

struct BalanceMilestone {
    std::string name;
    double seconds = 0.0;
};

struct BalanceResult {
    std::string profile;
    std::vector<BalanceSample> samples;
    std::vector<BalanceMilestone> milestones;
    double simulatedSeconds = 0.0;
    std::int64_t frames = 0;
    bool gameClear = false;
    int prestiges = 0;
    int adsWatched = 0;
    // The theatre: cash paid out of its pile, against the cash the worlds' coin brought in.
    double theatreCash = 0.0;
    double worldCash = 0.0;
    int theatreVisits = 0;
    int seatPayments = 0;
    int seatsOpen = 0;
    double diamonds = 0.0; // left at the end
};

class BalanceBot {
public:
    // Loads "floor", "product", "world" and "seat" from the resources (Resources::SetRoot chooses the
    // folder). False, with the reason logged, when one of them is missing or empty.
    static bool LoadTables();
    // Plays one profile from a fresh install, on a memory-only store; the managers and the hooks are
    // put back as found afterwards. The tables must be loaded.
    static BalanceResult Run(const BalanceOptions& options);
};
