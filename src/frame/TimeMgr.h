// Unix time stamps of the wall clock (UTC), for offline earnings and the removal-of-ads pass.
#pragma once

#include <chrono>
#include <cstdint>

#include "frame/Singleton.h"

class TimeMgr : public Singleton<TimeMgr> {
public:
    // Seconds (inSeconds) or milliseconds since 1970-01-01 00:00:00 UTC, rounded half to even.
    static std::int64_t GetTimeStamp(bool inSeconds);
    // The same for a given moment, taken as it is (100 ns resolution, as the stamps were made).
    static std::int64_t GetTimeStamp(std::chrono::system_clock::time_point dateTime, bool inSeconds);

    // The wall clock every stamp reads; tests put a fixed clock in and take it out again (null restores).
    using ClockSource = std::chrono::system_clock::time_point (*)();
    static void SetClockSource(ClockSource source);
    static std::chrono::system_clock::time_point Now();
};
