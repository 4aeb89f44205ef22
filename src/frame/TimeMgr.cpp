// Unix time stamps of the wall clock.
#include "frame/TimeMgr.h"

#include <cmath>

namespace {
TimeMgr::ClockSource g_clock = nullptr;
}

void TimeMgr::SetClockSource(ClockSource source) {
    g_clock = source;
}

std::chrono::system_clock::time_point TimeMgr::Now() {
    return g_clock != nullptr ? g_clock() : std::chrono::system_clock::now();
}

std::int64_t TimeMgr::GetTimeStamp(bool inSeconds) {
    return GetTimeStamp(Now(), inSeconds);
}

std::int64_t TimeMgr::GetTimeStamp(std::chrono::system_clock::time_point dateTime, bool inSeconds) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const std::int64_t ticks = std::chrono::duration_cast<Ticks>(dateTime.time_since_epoch()).count();
    // The span as a double of seconds or milliseconds, then to the nearest whole with ties to even.
    const double span = static_cast<double>(ticks) / (inSeconds ? 1e7 : 1e4);
    return static_cast<std::int64_t>(std::nearbyint(span));
}
