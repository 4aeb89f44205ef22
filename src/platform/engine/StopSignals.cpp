// Ctrl+C and SIGTERM as a request to stop, noted by a signal-safe handler and read by the frame loop.
#include "platform/engine/StopSignals.h"

#include <array>
#include <csignal>

namespace {

constexpr std::array<int, 2> kSignals{SIGINT, SIGTERM};

volatile std::sig_atomic_t g_signal = 0;
bool g_installed = false;
std::array<struct sigaction, kSignals.size()> g_previous{};

void OnStopSignal(int sig) {
    g_signal = sig;
}

} // namespace

bool StopSignals::Install() {
    if (g_installed) return true;
    g_signal = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    // SA_RESETHAND: the first signal asks, the second one ends the process as it would have.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (::sigaction(kSignals[i], &action, &g_previous[i]) != 0) {
            for (std::size_t j = 0; j < i; ++j)
                ::sigaction(kSignals[j], &g_previous[j], nullptr);
            return false;
        }
    }
    g_installed = true;
    return true;
}

void StopSignals::Uninstall() {
    if (!g_installed) return;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    g_installed = false;
}

bool StopSignals::Requested() {
    return g_signal != 0;
}

int StopSignals::Signal() {
    return static_cast<int>(g_signal);
}
