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

struct Args {
    double hours = 40.0;
    float fps = 30.0f;
    std::vector<std::string> profiles{"none", "boost"};
    std::filesystem::path out = "balance";
    std::filesystem::path assets;
    bool cashBubbles = false;
};

void Usage() {
    std::puts("usage: balance [--hours N] [--fps F] [--profile none|boost|both] [--cash-bubbles]\n"
              "               [--assets DIR (holds refdata/)] [--out DIR]\n"
              "Plays the game's economy headless with a greedy bot and writes DIR/balance.csv and\n"
              "DIR/balance.svg (cash, income per second, floors open and world over time), with the\n"
              "theatre's seats and pile played beside the worlds.");
}

bool Parse(int argc, char** argv, Args& args) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "balance: %s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--hours") {
            const char* v = value("--hours");
            if (v == nullptr) return false;
            args.hours = std::atof(v);
            if (!(args.hours > 0)) {
                std::fprintf(stderr, "balance: --hours must be above 0\n");
                return false;
            }
        } else if (arg == "--fps") {
            const char* v = value("--fps");
            if (v == nullptr) return false;
            args.fps = static_cast<float>(std::atof(v));
            if (!(args.fps >= 1.0f)) {
                std::fprintf(stderr, "balance: --fps must be at least 1\n");
                return false;
            }
        } else if (arg == "--profile") {
            const char* v = value("--profile");
            if (v == nullptr) return false;
            const std::string_view p = v;
            if (p == "both") {
                args.profiles = {"none", "boost"};
            } else if (p == "none" || p == "boost") {
                args.profiles = {std::string(p)};
            } else {
                std::fprintf(stderr, "balance: unknown profile %s\n", v);
                return false;
            }
        } else if (arg == "--out") {
            const char* v = value("--out");
            if (v == nullptr) return false;
            args.out = v;
        } else if (arg == "--assets") {
            const char* v = value("--assets");
            if (v == nullptr) return false;
            args.assets = v;
        } else if (arg == "--cash-bubbles") {
            args.cashBubbles = true;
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
    const double width = 900, panelH = 170, left = 70, right = 20, top = 44, gap = 40;
    const char* colours[] = {"#1f77b4", "#d62728", "#2ca02c"};
    double maxT = 1;
    for (const BalanceResult& r : results)
        maxT = std::max(maxT, r.simulatedSeconds);
    const double hours = maxT / 3600.0;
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
    for (std::size_t i = 0; i < results.size(); ++i) {
        out << fmt::format("<text x='{}' y='16' fill='{}'>profile {}</text>\n", left + 140.0 * double(i),
                           colours[i % 3], results[i].profile);
    }
    for (int p = 0; p < 4; ++p) {
        const Panel& panel = panels[p];
        const double y0 = top + p * (panelH + gap);
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        for (const BalanceResult& r : results) {
            for (const BalanceSample& s : r.samples) {
                double v = panel.value(s);
                if (panel.log) {
                    if (v <= 0) continue;
                    v = std::log10(v);
                }
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        }
        if (!(hi > lo)) {
            lo = std::isfinite(lo) ? lo - 1 : 0;
            hi = lo + 2;
        }
        auto X = [&](double seconds) { return left + (width - left - right) * seconds / maxT; };
        auto Y = [&](double v) { return y0 + panelH - panelH * (v - lo) / (hi - lo); };
        out << fmt::format("<rect x='{}' y='{}' width='{}' height='{}' fill='none' stroke='#999'/>\n", left,
                           y0, width - left - right, panelH);
        out << fmt::format("<text x='{}' y='{}'>{}{}</text>\n", left, y0 - 6, panel.title,
                           panel.log ? " (log10)" : "");
        for (int k = 0; k <= 4; ++k) {
            const double v = lo + (hi - lo) * k / 4.0;
            out << fmt::format("<text x='4' y='{:.1f}'>{}</text>\n", Y(v) + 4,
                               panel.log ? fmt::format("1e{:.0f}", v) : fmt::format("{:.0f}", v));
        }
        for (int k = 0; k <= 8; ++k) {
            const double h = hours * k / 8.0;
            out << fmt::format("<text x='{:.1f}' y='{}' text-anchor='middle'>{:.1f} h</text>\n", X(h * 3600),
                               y0 + panelH + 14, h);
        }
        for (std::size_t i = 0; i < results.size(); ++i) {
            std::string points;
            for (const BalanceSample& s : results[i].samples) {
                double v = panel.value(s);
                if (panel.log) {
                    if (v <= 0) continue;
                    v = std::log10(v);
                }
                points += fmt::format("{:.1f},{:.1f} ", X(s.seconds), Y(v));
            }
            out << fmt::format("<polyline fill='none' stroke='{}' stroke-width='1.3' points='{}'/>\n",
                               colours[i % 3], points);
        }
    }
    out << "</svg>\n";
}

} // namespace

int main(int argc, char** argv) {
    Args args;
    if (!Parse(argc, argv, args)) return 2;
    Log::SetEcho(Log::Echo::Quiet);
    if (!args.assets.empty()) Resources::SetRoot(args.assets);
    if (!BalanceBot::LoadTables()) {
        Log::SetEcho(Log::Echo::Stderr);
        std::fprintf(stderr, "balance: the floor, product and world tables could not be loaded\n");
        return 1;
    }
    std::vector<BalanceResult> results;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& profile : args.profiles) {
        BalanceOptions options;
        options.profile = profile;
        options.hours = args.hours;
        options.fps = args.fps;
        options.cashBubbles = args.cashBubbles;
        const auto runStart = std::chrono::steady_clock::now();
        results.push_back(BalanceBot::Run(options));
        const double real =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count();
        const BalanceResult& r = results.back();
        std::printf(
            "profile %s: %.1f simulated hours in %.2f s (%.0f simulated hours per second), %lld frames, "
            "%d ads watched, %d prestiges%s\n",
            profile.c_str(), r.simulatedSeconds / 3600.0, real, r.simulatedSeconds / 3600.0 / real,
            static_cast<long long>(r.frames), r.adsWatched, r.prestiges, r.gameClear ? ", game clear" : "");
        const double earned = r.theatreCash + r.worldCash;
        std::printf("  theatre: %d visits, %d seats open, %d seat payments, %.1f %% of the cash earned "
                    "(%.4g of %.4g), %.0f diamonds left\n",
                    r.theatreVisits, r.seatsOpen, r.seatPayments,
                    earned > 0 ? 100.0 * r.theatreCash / earned : 0.0, r.theatreCash, earned, r.diamonds);
    }
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // Milestones side by side.
    std::vector<std::string> names;
    for (const BalanceResult& r : results) {
        for (const BalanceMilestone& m : r.milestones) {
            if (std::find(names.begin(), names.end(), m.name) == names.end()) names.push_back(m.name);
        }
    }
    std::printf("\n| milestone |");
    for (const BalanceResult& r : results)
        std::printf(" %s |", r.profile.c_str());
    if (results.size() == 2) std::printf(" speed-up |");
    std::printf("\n|---|");
    for (std::size_t i = 0; i < results.size(); ++i)
        std::printf("---|");
    if (results.size() == 2) std::printf("---|");
    std::printf("\n");
    for (const std::string& name : names) {
        std::printf("| %s |", name.c_str());
        std::vector<double> at;
        for (const BalanceResult& r : results) {
            double t = -1;
            for (const BalanceMilestone& m : r.milestones) {
                if (m.name == name) t = m.seconds;
            }
            at.push_back(t);
            std::printf(" %s |", t < 0 ? "-" : Clock(t).c_str());
        }
        if (results.size() == 2) {
            if (at[0] > 0 && at[1] > 0) {
                std::printf(" %.2f |", at[0] / at[1]);
            } else {
                std::printf(" - |");
            }
        }
        std::printf("\n");
    }
    // How long each world took: from its purchase (the start for world 1000) to fully open.
    for (const BalanceResult& r : results) {
        std::printf("\n%s: time per world (bought to fully open):", r.profile.c_str());
        double previous = -1;
        for (int world = 1000; world < 1100; ++world) {
            double from = world == 1000 ? 0.0 : -1, to = -1;
            for (const BalanceMilestone& m : r.milestones) {
                if (m.name == fmt::format("world {} bought", world)) from = m.seconds;
                if (m.name == fmt::format("world {} fully open", world)) to = m.seconds;
            }
            if (from < 0 || to < 0) break;
            const double span = to - from;
            std::printf(" %d %s", world, Clock(span).c_str());
            if (previous > 0) std::printf(" (x%.2f)", span / previous);
            previous = span;
        }
        std::printf("\n");
    }

    std::error_code error;
    std::filesystem::create_directories(args.out, error);
    WriteCsv(args.out / "balance.csv", results);
    WriteSvg(args.out / "balance.svg", results);
    std::printf("\nwrote %s and %s; %.2f s in all\n", (args.out / "balance.csv").string().c_str(),
                (args.out / "balance.svg").string().c_str(), total);
    return 0;
}
