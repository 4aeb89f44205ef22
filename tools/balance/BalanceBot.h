// A greedy player for the real economy: plays the game's own managers headless for simulated hours.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What a profile's player takes of the game's offers, each at the rate the game offers it.
struct BalanceOffers {
    bool chests = false;       // opens the day's online chests as they become ready
    bool chestCurrency = true; // ... their cash and diamonds too, not only their timed boosts
    float chestMul = 1.0f;     // 2: doubled by an advert
    bool spins = false;        // the day's ten spins, each by an advert
    bool bubbleCash = false;   // the bubble's five minutes of cash, by an advert
    bool bubbleAuto = false;   // the bubble's automatic collection, by an advert
    bool director = false;     // the director's double income, by an advert
    bool prestige = false;     // a floor's prestige, by an advert
    bool tips = false;         // the tip column's cash gift and box-office report
    float tipGiftMul = 1.0f;   // 10: the cash gift taken ten-fold after an advert

    bool WatchesAds() const {
        return chestMul > 1.0f || spins || bubbleCash || bubbleAuto || director || prestige;
    }

    // "none": nothing at all, the tables alone; "noads": a player who never watches an advert (the
    // chests' free rewards and the tips); "boost": every timed boost and prestige; "every": every offer
    // the game makes; or offers joined with "+" out of chests, chests2 (doubled), spins, cash-bubbles,
    // auto-collect, director, prestige, tips and tips10 (the cash gift ten-fold). False for an unknown name.
    static bool ForProfile(std::string_view profile, BalanceOffers& out);
};

struct BalanceOptions {
    std::string profile = "none";
    double hours = 40.0;
    float fps = 30.0f;         // frame time of the simulation (the beat comes every 2 s plus one frame)
    double sampleEvery = 60.0; // seconds of play between two rows of the time series
    double decideEvery = 0.5;  // seconds of play between two looks at the screen
    // Hours of play in one calendar day: each new day brings the chests and the ten spins again.
    double hoursPerDay = 2.0;
    // Seconds from taking an offer to its reward: the advert's load and countdown, then the close.
    double adSeconds = 6.0;
    bool noPrestige = false; // a profile's prestige left out (the autoplay bot never prestiges)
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

// How often each offer was taken, and the cash it brought.
struct BalanceOfferCounts {
    int chests = 0;
    int spins = 0;
    int cashBubbles = 0;
    int autoCollects = 0;
    int directorVisits = 0; // the director came on stage
    int doubleIncomes = 0;  // ... and his double income was taken
    int richMen = 0;
    int cashGifts = 0;
    int boxOffices = 0;
    double chestCash = 0.0;
    double spinCash = 0.0;
    double bubbleCash = 0.0;
    double tipCash = 0.0;
    double chestDiamonds = 0.0;
    double spinDiamonds = 0.0;
    double doubleIncomeSeconds = 0.0; // seconds of play with the double income running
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
    int days = 1; // calendar days played
    BalanceOfferCounts offers;
    // The theatre: cash paid out of its pile, against the cash the worlds' coin brought in.
    double theatreCash = 0.0;
    double worldCash = 0.0;
    int theatreVisits = 0;
    int seatPayments = 0;
    int richPayments = 0;
    int seatsOpen = 0;
    double diamonds = 0.0; // left at the end
};

class BalanceBot {
public:
    // Loads "floor", "product", "world", "seat", "rewardtime" and "spin" from the resources
    // (Resources::SetRoot chooses the folder). False, with the reason logged, when one of them is missing
    // or empty.
    static bool LoadTables();
    // Plays one profile from a fresh install, on a memory-only store and a simulated calendar; the
    // managers, the clock and the hooks are put back as found afterwards. The tables must be loaded.
    static BalanceResult Run(const BalanceOptions& options);
};
