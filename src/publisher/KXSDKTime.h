// KXSDKTime: the publisher layer's clock of the player's life: first day, living days, minutes of play,
// the moment of first open and the seconds of focused play.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "frame/SingletonBehaviour.h"

namespace KXGames::Bundles::Internal {

// Every value is written straight to the preference store, whose journal keeps each write through a
// kill; only the fraction of a minute in progress is lost when the game quits.
class KXSDKTime : public SingletonBehaviour<KXSDKTime> {
public:
    static constexpr int MINUTES = 60;
    static constexpr int TEN_MINUTE_CUTDOWN = 10;
    static constexpr int TIME_LIMIT = 300;
    static constexpr int MAX_TIME = 49;
    static constexpr double ACTIVE_TIME_SAVE_INTERVAL_SECONDS = 300.0;
    static constexpr double ONE_HOUR_SECONDS = 3600.0;

    static constexpr const char* KXSDK_FIRST_TIME_KEY = "KXSDK_FIRST_TIME_KEY";
    static constexpr const char* KXSDK_COUNT_MINUTE_KEY = "KXSDK_COUNT_MINUTE_KEY";
    static constexpr const char* COUNT_TEN_MINUTE_KEY = "COUNT_TEN_MINUTE_KEY";
    static constexpr const char* KXSDK_COUNT_DAY_KEY = "KXSDK_COUNT_DAY_KEY";
    static constexpr const char* KXSDK_PRECISE_FIRST_OPEN_UTC_TICKS = "KXSDK_PRECISE_FIRST_OPEN_UTC_TICKS";
    static constexpr const char* KXSDK_ACTIVE_PLAY_SECONDS = "KXSDK_ACTIVE_PLAY_SECONDS";

    // Whole UTC days from the first day to today; 0 on the first day.
    int LivingDays();
    // The moment of first open, in seconds since 1970 (UTC).
    double PreciseFirstOpenUtc();
    double ActivePlaySeconds();
    int CountMinutes() const { return m_countMinutes; }

    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // The en-US general date text of a UTC day at midnight ("12/25/2026 12:00:00 AM"), and back.
    static std::string DateText(std::chrono::sys_days day);
    static std::optional<std::chrono::sys_days> ParseDateText(const std::string& text);

protected:
    void OnAwake() override;

private:
    static std::chrono::sys_days Today();
    void MinuteClock();
    void ActivePlayClock();
    void LoadPreciseTiming();
    void WriteActivePlay(bool flush);

    int m_countMinutes = -1;
    int m_count10Minutes = -1;
    std::optional<std::chrono::sys_days> m_firstTime;
    int m_countDayKey = 0;
    float countTime = 0.0f;
    double m_preciseFirstOpenUtc = 0.0;
    double m_activePlaySeconds = 0.0;
    double m_activePlaySecondsSinceCache = 0.0;
    bool m_activePlaySecondsDirty = false;
    bool m_preciseTimingInitialized = false;
    bool m_isApplicationPaused = false;
    bool m_hasApplicationFocus = true;
    bool m_skipNextActiveTimeFrame = false;
    bool m_started = false;
};

} // namespace KXGames::Bundles::Internal
