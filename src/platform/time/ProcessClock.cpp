// ProcessClock: the kernel's start time of the process against the boot clock, then the monotonic clock.
#include "platform/time/ProcessClock.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

double g_beforeMainMs = -1.0;
timespec g_mainStart{};

double Ms(const timespec& t) {
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

// Field 22 of /proc/self/stat: the start time in clock ticks since boot. Read with plain system calls,
// so that nothing here allocates or loads a locale this early.
double StartTicks() {
    const int fd = open("/proc/self/stat", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1.0;
    char text[1024];
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0) return -1.0;
    text[n] = '\0';
    // The command name (field 2) may hold spaces and brackets: count from its last ')'.
    const char* p = std::strrchr(text, ')');
    if (p == nullptr) return -1.0;
    ++p; // the space before field 3
    for (int field = 3; field < 22 && p != nullptr; ++field)
        p = std::strchr(p + 1, ' ');
    if (p == nullptr) return -1.0;
    return std::strtod(p + 1, nullptr);
}

} // namespace

namespace ProcessClock {

void MarkMainStart() {
    if (g_beforeMainMs >= 0.0) return;
    clock_gettime(CLOCK_MONOTONIC, &g_mainStart);
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double ticks = StartTicks();
    const double perSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
    if (ticks < 0.0 || perSecond <= 0.0) {
        g_beforeMainMs = 0.0;
        return;
    }
    // The start is known to a tick: somewhere in [ticks, ticks + 1).
    const double startMs = (ticks + 0.5) / perSecond * 1000.0;
    const double before = Ms(boot) - startMs;
    g_beforeMainMs = before > 0.0 ? before : 0.0;
}

double MillisecondsSinceStart() {
    if (g_beforeMainMs < 0.0) return -1.0;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return g_beforeMainMs + Ms(now) - Ms(g_mainStart);
}

double MillisecondsBeforeMain() {
    return g_beforeMainMs;
}

} // namespace ProcessClock
