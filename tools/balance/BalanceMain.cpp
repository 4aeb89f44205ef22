// tools/balance: plays the economy headless with a greedy bot, writes a CSV and an SVG plot, prints
// milestones.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "tools/balance/BalanceBot.h"

namespace {

// Parse overwrites the fields whose flags are given, and main copies them into a new
// BalanceOptions for each profile. The defaults here therefore win over those in BalanceOptions,
// and a changed default has to be changed here to take effect. sampleEvery, decideEvery and seed
// have no flag and keep the header's values.
struct Args {
    double hours = 40.0;
    float fps = 30.0f;
    std::vector<std::string> profiles{"none", "noads", "boost", "every"};
    std::filesystem::path out = "balance";
    // Empty means that --assets was not given; main then leaves the resource root as it is.
    std::filesystem::path assets;
    double hoursPerDay = 2.0;
    double adSeconds = 6.0;
    bool noPrestige = false;
};

void Usage() {
    std::puts("usage: balance [--hours N] [--fps F] [--profile none|noads|boost|every|all|P1,P2,...]\n"
              "               [--hours-per-day H] [--ad-seconds S] [--no-prestige]\n"
              "               [--assets DIR (holds refdata/)] [--out DIR]\n"
              "Plays the game's economy headless with a greedy bot and writes DIR/balance.csv and\n"
              "DIR/balance.svg (cash, income per second, floors open and world over time), with the\n"
              "theatre's seats and pile played beside the worlds. Profiles: none (no offer at all),\n"
              "noads (never an advert: the chests' free rewards and the tips), boost (every timed boost and\n"
              "prestige, by adverts), every (every offer: chests doubled, ten spins a day, the\n"
              "bubble's cash and automatic collection, the director's double income, prestige, the\n"
              "tips with the gift ten-fold), or a\n"
              "player of one's own: offers joined with + out of chests, chests2 (doubled), spins,\n"
              "cash-bubbles, auto-collect, director, prestige, tips, tips10 (--profile none,chests+spins).\n"
              "A calendar day holds H hours of play (default 2): each brings the chests and spins again.");
}

// Accepts text only if strtod used it to the last character: "40" passes, while "" (nothing read)
// and "40h" (a rest is left) fail. The isfinite test also turns down "inf", "nan" and overflows
// such as "1e999". The out value is written even on failure, so callers must look at the result
// first.
bool ParseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0' && std::isfinite(out);
}

// Works from left to right, so a repeated flag overrides the earlier one. The first error is
// reported on stderr and ends the parse with args partly filled; main then exits without using
// them.
bool Parse(int argc, char** argv, Args& args) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the argument after the flag and moves i onto it, so that the loop's own ++i steps
        // past it. With "--out DIR" at i = 1, i becomes 2 here and the loop goes on at 3.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "balance: %s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        // The lower bound is inclusive, so --ad-seconds 0 is accepted. A number below it is
        // already stored in the target when this returns false, which does no harm because each
        // caller gives up at once.
        auto number = [&](const char* name, double low, double& out) {
            const char* v = value(name);
            if (v == nullptr) return false;
            if (!ParseNumber(v, out) || !(out >= low)) {
                std::fprintf(stderr, "balance: %s needs a number of at least %g\n", name, low);
                return false;
            }
            return true;
        };
        // The tiny bound stands for "more than zero": an hours value of 0 is refused.
        if (arg == "--hours") {
            if (!number("--hours", 1e-6, args.hours)) return false;
        } else if (arg == "--fps") {
            // The helper writes a double while args.fps is a float, so the number goes through a
            // local and is narrowed once it has passed the check.
            double fps = 0;
            if (!number("--fps", 1.0, fps)) return false;
            args.fps = static_cast<float>(fps);
        } else if (arg == "--hours-per-day") {
            if (!number("--hours-per-day", 0.01, args.hoursPerDay)) return false;
        } else if (arg == "--ad-seconds") {
            if (!number("--ad-seconds", 0.0, args.adSeconds)) return false;
        } else if (arg == "--no-prestige") {
            args.noPrestige = true;
        } else if (arg == "--profile") {
            const char* v = value("--profile");
            if (v == nullptr) return false;
            const std::string list = v;
            // Only the whole value "all" is expanded here. Inside a list such as "none,all" it
            // goes to ForProfile like any other name.
            if (list == "all") {
                args.profiles = {"none", "noads", "boost", "every"};
                continue;
            }
            // The given list replaces the default four profiles and does not add to them.
            args.profiles.clear();
            std::size_t from = 0;
            // Splits at commas. For "none,chests+spins" (17 characters) the first comma is at 4,
            // so from becomes 5; the next find returns npos, which min cuts to 17, and from = 18
            // ends the loop. The <= lets an empty last piece, as in "none,", reach ForProfile too,
            // where substr at the very end is still valid.
            while (from <= list.size()) {
                const std::size_t comma = std::min(list.find(',', from), list.size());
                const std::string name = list.substr(from, comma - from);
                // The filled offers are dropped; the call is made only to check the name before
                // any simulation starts. Run gets the name itself through BalanceOptions.
                BalanceOffers offers;
                if (!BalanceOffers::ForProfile(name, offers)) {
                    std::fprintf(stderr, "balance: unknown profile %s\n", name.c_str());
                    return false;
                }
                args.profiles.push_back(name);
                from = comma + 1;
            }
        } else if (arg == "--out") {
            const char* v = value("--out");
            if (v == nullptr) return false;
            args.out = v;
        } else if (arg == "--assets") {
            const char* v = value("--assets");
            if (v == nullptr) return false;
            args.assets = v;
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "balance: unknown argument %s\n", argv[i]);
            Usage();
            return false;
        }
    }
    return true;
}

std::string Clock(double seconds) {
    const long total = std::lround(seconds);
    return fmt::format("{}:{:02}:{:02}", total / 3600, (total / 60) % 60, total % 60);
}

// One row per sample with the profile repeated in front, so all runs share a single table. Parse
// splits the profile list at commas, so the names it passes on contain none and the column is
// written without quotes.
void WriteCsv(const std::filesystem::path& file, const std::vector<BalanceResult>& results) {
    std::ofstream out(file);
    out << "profile,seconds,cash,income_per_second,floors_open,world,seats_open\n";
    for (const BalanceResult& r : results) {
        for (const BalanceSample& s : r.samples) {
            out << fmt::format("{},{:.0f},{:.6g},{:.6g},{},{},{}\n", r.profile, s.seconds, s.cash,
                               s.incomePerSecond, s.floorsOpen, s.world, s.seatsOpen);
        }
    }
}

// Four stacked panels sharing the time axis: cash and income on a log scale, floors open and world.
void WriteSvg(const std::filesystem::path& file, const std::vector<BalanceResult>& results) {
    // Pixels. The plot area is 900 - 70 - 20 = 810 wide; the left margin holds the value labels,
    // and the gap between panels holds the hour labels of one and the title of the next.
    const double width = 900, panelH = 170, left = 70, right = 20, top = 44, gap = 40;
    const char* colours[] = {"#1f77b4", "#2ca02c", "#ff7f0e", "#d62728"};
    // Starts at 1 rather than 0 because X divides by it, even when there are no results or no time
    // was played.
    double maxT = 1;
    for (const BalanceResult& r : results)
        maxT = std::max(maxT, r.simulatedSeconds);
    const double hours = maxT / 3600.0;
    // The value member is a plain function pointer, so the lambdas in the table below must stay
    // without captures. A further panel also needs the 4 in the height and in the panel loop
    // raised.
    struct Panel {
        const char* title;
        bool log;
        double (*value)(const BalanceSample&);
    };
    const Panel panels[] = {
        {"cash", true, [](const BalanceSample& s) { return s.cash; }},
        {"income per second", true, [](const BalanceSample& s) { return s.incomePerSecond; }},
        {"floors open (current world)", false, [](const BalanceSample& s) { return double(s.floorsOpen); }},
        {"world", false, [](const BalanceSample& s) { return double(s.world); }},
    };
    const double height = top + 4 * (panelH + gap) + 20;
    std::ofstream out(file);
    out << fmt::format(
        "<svg xmlns='http://www.w3.org/2000/svg' width='{}' height='{}' font-family='sans-serif' "
        "font-size='11'>\n<rect width='100%' height='100%' fill='white'/>\n",
        width, height);
    // The legend uses the same index into the colours as the lines below, so text and line match.
    // A fifth profile starts again at the first colour.
    for (std::size_t i = 0; i < results.size(); ++i) {
        out << fmt::format("<text x='{}' y='16' fill='{}'>profile {}</text>\n", left + 140.0 * double(i),
                           colours[i % 4], results[i].profile);
    }
    for (int p = 0; p < 4; ++p) {
        const Panel& panel = panels[p];
        const double y0 = top + p * (panelH + gap);
        // The range is taken over all profiles together, so their lines can be compared within a
        // panel. Starting from +infinity and -infinity lets the first value set both ends.
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        for (const BalanceResult& r : results) {
            for (const BalanceSample& s : r.samples) {
                double v = panel.value(s);
                if (panel.log) {
                    // Zero has no logarithm. The drawing loop below skips the same samples, and
                    // the two tests must agree, or a point could fall outside the range found
                    // here.
                    if (v <= 0) continue;
                    v = std::log10(v);
                }
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        }
        // Without a real range Y would divide by zero. A constant 1000 gets 999 to 1001 and runs
        // through the middle of the panel; a panel with no usable value gets 0 to 2.
        if (!(hi > lo)) {
            lo = std::isfinite(lo) ? lo - 1 : 0;
            hi = lo + 2;
        }
        auto X = [&](double seconds) { return left + (width - left - right) * seconds / maxT; };
        // SVG's y grows downwards, hence the subtraction: lo lands on the bottom edge at y0 + 170
        // and hi on the top edge at y0.
        auto Y = [&](double v) { return y0 + panelH - panelH * (v - lo) / (hi - lo); };
        out << fmt::format("<rect x='{}' y='{}' width='{}' height='{}' fill='none' stroke='#999'/>\n", left,
                           y0, width - left - right, panelH);
        out << fmt::format("<text x='{}' y='{}'>{}{}</text>\n", left, y0 - 6, panel.title,
                           panel.log ? " (log10)" : "");
        // On a log panel v is already an exponent, so 3 is labelled 1e3.
        for (int k = 0; k <= 4; ++k) {
            const double v = lo + (hi - lo) * k / 4.0;
            out << fmt::format("<text x='4' y='{:.1f}'>{}</text>\n", Y(v) + 4,
                               panel.log ? fmt::format("1e{:.0f}", v) : fmt::format("{:.0f}", v));
        }
        // Nine ticks over the longest run, every 5 hours for a run of 40. X expects seconds, so
        // the hours are converted back.
        for (int k = 0; k <= 8; ++k) {
            const double h = hours * k / 8.0;
            out << fmt::format("<text x='{:.1f}' y='{}' text-anchor='middle'>{:.1f} h</text>\n", X(h * 3600),
                               y0 + panelH + 14, h);
        }
        for (std::size_t i = 0; i < results.size(); ++i) {
            std::string points;
            // A skipped sample leaves no break: the polyline joins its neighbours directly, and a
            // profile that starts with no cash begins at its first positive sample.
            for (const BalanceSample& s : results[i].samples) {
                double v = panel.value(s);
                if (panel.log) {
                    if (v <= 0) continue;
                    v = std::log10(v);
                }
                points += fmt::format("{:.1f},{:.1f} ", X(s.seconds), Y(v));
            }
            out << fmt::format("<polyline fill='none' stroke='{}' stroke-width='1.3' points='{}'/>\n",
                               colours[i % 4], points);
        }
    }
    out << "</svg>\n";
}

} // namespace

// Returns 2 for bad arguments, 1 when the tables can't be loaded and 0 otherwise. The profiles run
// one after another, and results keeps their order, which the tables, the legend and the speed-ups
// all rely on.
int main(int argc, char** argv) {
    Args args;
    if (!Parse(argc, argv, args)) return 2;
    Log::SetEcho(Log::Echo::Quiet);
    // Must come before LoadTables, which reads from this root.
    if (!args.assets.empty()) Resources::SetRoot(args.assets);
    if (!BalanceBot::LoadTables()) {
        Log::SetEcho(Log::Echo::Stderr);
        std::fprintf(stderr, "balance: the game's tables could not be loaded\n");
        return 1;
    }
    std::vector<BalanceResult> results;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& profile : args.profiles) {
        // Built anew for each profile, with the seed left at its default, so the runs differ only
        // in the profile.
        BalanceOptions options;
        options.profile = profile;
        options.hours = args.hours;
        options.fps = args.fps;
        options.hoursPerDay = args.hoursPerDay;
        options.adSeconds = args.adSeconds;
        options.noPrestige = args.noPrestige;
        const auto runStart = std::chrono::steady_clock::now();
        results.push_back(BalanceBot::Run(options));
        const double real =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count();
        // Refers into the vector, so it holds only until the next push_back, which comes in the
        // next round of the loop.
        const BalanceResult& r = results.back();
        std::printf("profile %s: %.1f simulated hours (%d days) in %.2f s (%.0f simulated hours per second), "
                    "%lld frames, %d ads watched, %d prestiges%s\n",
                    r.profile.c_str(), r.simulatedSeconds / 3600.0, r.days, real,
                    r.simulatedSeconds / 3600.0 / real, static_cast<long long>(r.frames), r.adsWatched,
                    r.prestiges, r.gameClear ? ", game clear" : "");
        const double earned =
            r.theatreCash + r.worldCash + r.offers.chestCash + r.offers.spinCash + r.offers.bubbleCash;
        // Percentage of the earned cash, 0 when nothing was earned: 25 out of 200 gives 12.5.
        auto share = [earned](double part) { return earned > 0 ? 100.0 * part / earned : 0.0; };
        std::printf("  theatre: %d visits, %d seats open, %d seat payments, %d rich payments, %.1f %% of "
                    "the cash earned (%.4g of %.4g), %.0f diamonds left\n",
                    r.theatreVisits, r.seatsOpen, r.seatPayments, r.richPayments, share(r.theatreCash),
                    r.theatreCash, earned, r.diamonds);
        const BalanceOfferCounts& o = r.offers;
        std::printf(
            "  offers: %d chests (%.1f %% of the cash, %.0f diamonds), %d spins (%.1f %%, %.0f "
            "diamonds), %d cash bubbles (%.1f %%), %d automatic collections, director %d visits "
            "and %d double incomes (running %.0f %% of the time), %d rich customers, %d cash gifts and "
            "%d box-office reports (%.1f %%)\n",
            o.chests, share(o.chestCash), o.chestDiamonds, o.spins, share(o.spinCash), o.spinDiamonds,
            o.cashBubbles, share(o.bubbleCash), o.autoCollects, o.directorVisits, o.doubleIncomes,
            r.simulatedSeconds > 0 ? 100.0 * o.doubleIncomeSeconds / r.simulatedSeconds : 0.0, o.richMen,
            o.cashGifts, o.boxOffices, share(o.tipCash));
    }
    // Taken before the tables and files are written, so the time printed at the end covers the
    // runs and their summary lines.
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // Milestones side by side.
    std::vector<std::string> names;
    // Row names in the order they are first met. A milestone that only a later profile reached
    // comes after all those of the profiles before it.
    for (const BalanceResult& r : results) {
        for (const BalanceMilestone& m : r.milestones) {
            if (std::find(names.begin(), names.end(), m.name) == names.end()) names.push_back(m.name);
        }
    }
    // Speed-ups are against the first profile.
    const bool speedUps = results.size() >= 2;
    // A Markdown table. Header, separator and rows must have the same number of cells: one for the
    // name, one per profile and one speed-up for each profile after the first, so 1 + 3 + 2 = 6
    // for three profiles.
    std::printf("\n| milestone |");
    for (const BalanceResult& r : results)
        std::printf(" %s |", r.profile.c_str());
    if (speedUps) {
        for (std::size_t i = 1; i < results.size(); ++i)
            std::printf(" %s speed-up |", results[i].profile.c_str());
    }
    std::printf("\n|---|");
    for (std::size_t i = 0; i < results.size(); ++i)
        std::printf("---|");
    if (speedUps) {
        for (std::size_t i = 1; i < results.size(); ++i)
            std::printf("---|");
    }
    std::printf("\n");
    for (const std::string& name : names) {
        std::printf("| %s |", name.c_str());
        std::vector<double> at;
        for (const BalanceResult& r : results) {
            // -1 marks a milestone this profile did not reach; it prints as "-". The value is
            // still pushed, so that at keeps the same indexes as results.
            double t = -1;
            for (const BalanceMilestone& m : r.milestones) {
                if (m.name == name) t = m.seconds;
            }
            at.push_back(t);
            std::printf(" %s |", t < 0 ? "-" : Clock(t).c_str());
        }
        if (speedUps) {
            for (std::size_t i = 1; i < at.size(); ++i) {
                // Above 1 means faster than the first profile: 7200 s against 3600 s gives 2.00. A
                // milestone that is missing or at time 0 on either side gets a dash, which avoids
                // a division by zero and keeps the columns in line.
                if (at[0] > 0 && at[i] > 0) {
                    std::printf(" %.2f |", at[0] / at[i]);
                } else {
                    std::printf(" - |");
                }
            }
        }
        std::printf("\n");
    }
    // How long each world took: from its purchase (the start for world 1000) to fully open.
    for (const BalanceResult& r : results) {
        std::printf("\n%s: time per world (bought to fully open):", r.profile.c_str());
        double previous = -1;
        // The upper bound is only a cap; the loop normally ends at the first world that was not
        // finished.
        for (int world = 1000; world < 1100; ++world) {
            // World 1000 is owned from the start, so its time counts from 0 without a purchase
            // milestone. The lookup compares whole names, so these two patterns must match the
            // names Run records, or the list stays empty.
            double from = world == 1000 ? 0.0 : -1, to = -1;
            for (const BalanceMilestone& m : r.milestones) {
                if (m.name == fmt::format("world {} bought", world)) from = m.seconds;
                if (m.name == fmt::format("world {} fully open", world)) to = m.seconds;
            }
            if (from < 0 || to < 0) break;
            const double span = to - from;
            std::printf(" %d %s", world, Clock(span).c_str());
            // Growth against the world before: 1:00:00 followed by 1:30:00 prints (x1.50). The
            // first world has nothing to compare with, and a previous span of 0 is left out as a
            // divisor.
            if (previous > 0) std::printf(" (x%.2f)", span / previous);
            previous = span;
        }
        std::printf("\n");
    }

    std::error_code error;
    // An ofstream does not create folders, so this has to come before the two writers. Missing
    // parent folders are made as well, and a folder that already exists is fine.
    std::filesystem::create_directories(args.out, error);
    WriteCsv(args.out / "balance.csv", results);
    WriteSvg(args.out / "balance.svg", results);
    std::printf("\nwrote %s and %s; %.2f s in all\n", (args.out / "balance.csv").string().c_str(),
                (args.out / "balance.svg").string().c_str(), total);
    return 0;
}
