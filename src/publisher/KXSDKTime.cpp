// KXSDKTime: the minute clock with its events, the active-play clock, and the player's first day.
#include "publisher/KXSDKTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

#include <fmt/format.h>

#include "frame/SDKBundle.h"
#include "frame/TimeMgr.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/time/Time.h"
#include "publisher/AnalyticsManager.h"
#include "publisher/KXMilestoneTracker.h"

namespace KXGames::Bundles::Internal {

namespace {

// 100-nanosecond ticks from 0001-01-01 to 1970-01-01, and the last tick of 9999-12-31.
constexpr long long kTicksAtUnixEpoch = 621'355'968'000'000'000LL;
constexpr long long kMaxTicks = 3'155'378'975'999'999'999LL;
// A tick is 100 nanoseconds, so one second holds ten million.
constexpr double kTicksPerSecond = 10'000'000.0;

PrefStore& Store() {
    return PrefStore::Current();
}

double NowSeconds() {
    using namespace std::chrono;
    return duration<double>(TimeMgr::Now().time_since_epoch()).count();
}

} // namespace

std::chrono::sys_days KXSDKTime::Today() {
    return std::chrono::floor<std::chrono::days>(TimeMgr::Now());
}

// Month and day come without leading zeros and the time is fixed text: 5 March 2024 gives 3/5/2024
// 12:00:00 AM. ParseDateText must keep reading this form, since it is what the store holds.
std::string KXSDKTime::DateText(std::chrono::sys_days day) {
    const std::chrono::year_month_day ymd{day};
    return fmt::format("{}/{}/{} 12:00:00 AM", static_cast<unsigned>(ymd.month()),
                       static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()));
}

std::optional<std::chrono::sys_days> KXSDKTime::ParseDateText(const std::string& text) {
    unsigned month = 0;
    unsigned day = 0;
    int year = 0;
    char tail = 0;
    const int n = std::sscanf(text.c_str(), "%u/%u/%d%c", &month, &day, &year, &tail);
    // Three fields mean the text ends after the year; a fourth must be the space before the time,
    // which is ignored. So 3/5/2024 passes and 3/5/2024x does not.
    if (n < 3 || (n == 4 && tail != ' ')) return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{month},
                                          std::chrono::day{day}};
    // Rejects dates that are not in the calendar, such as 2/30/2024.
    if (!ymd.ok() || year < 1 || year > 9999) return std::nullopt;
    return std::chrono::sys_days{ymd};
}

void KXSDKTime::OnAwake() {
    DontDestroyOnLoad(GetGameObject());
    LoadPreciseTiming();
    // The analytics layer reads the player's clocks from here and hands back what a ready service
    // releases.
    AnalyticsManager::livingDays = [] { return KXSDKTime::Instance().LivingDays(); };
    AnalyticsManager::preciseFirstOpenUtc = [] { return KXSDKTime::Instance().PreciseFirstOpenUtc(); };
    AnalyticsManager::activePlaySeconds = [] { return KXSDKTime::Instance().ActivePlaySeconds(); };
    AnalyticsManager::flushMilestones = [](MilestoneFlush which) { KXMilestoneTracker::FlushPending(which); };
}

void KXSDKTime::Start() {
    PrefStore& store = Store();
    m_countDayKey = store.GetInt(KXSDK_COUNT_DAY_KEY, 0);
    m_countMinutes = store.GetInt(KXSDK_COUNT_MINUTE_KEY, -1);
    m_count10Minutes = store.GetInt(COUNT_TEN_MINUTE_KEY, -1);
    // The minute count is stored as 0 on the first run, so the default of -1 marks a player who
    // has not been here before.
    if (m_countMinutes >= 0) {
        const std::string text = store.GetString(KXSDK_FIRST_TIME_KEY, DateText(Today()));
        m_firstTime = ParseDateText(text);
        if (!m_firstTime) {
            Log::WarningF("[KXSDKTime] '{}' under {} is no date; today is taken", text, KXSDK_FIRST_TIME_KEY);
            m_firstTime = Today();
        }
    } else {
        // The first run: day one, minute zero.
        m_firstTime = Today();
        store.SetString(KXSDK_FIRST_TIME_KEY, DateText(*m_firstTime));
        m_countMinutes = 0;
        store.SetInt(KXSDK_COUNT_MINUTE_KEY, 0);
        SDKBundle::TrackCustomEvent("minutes_thousand", {std::string("0")});
        SDKBundle::TrackCustomEvent("minutes", {std::string("0")});
    }
    // Stays 0 through day one, then keeps the first positive value found. A player who first
    // returns on day 3 gets 3, and later days do not change it.
    if (m_countDayKey <= 0) {
        m_countDayKey = LivingDays();
        store.SetInt(KXSDK_COUNT_DAY_KEY, m_countDayKey);
    }
    // Update does nothing before this, so the clocks cannot count on top of values not yet loaded.
    m_started = true;
}

// Whole days since the first day: 0 on that day, 2 on 7 March after a start on 5 March, and
// negative if the clock was set back before it. Without a readable date it gives 0 and remembers
// nothing, so a later call looks again.
int KXSDKTime::LivingDays() {
    if (!m_firstTime) {
        if (auto stored = ParseDateText(Store().GetString(KXSDK_FIRST_TIME_KEY))) {
            m_firstTime = stored;
        } else {
            return 0;
        }
    }
    return static_cast<int>((Today() - *m_firstTime).count());
}

void KXSDKTime::Update() {
    if (!m_started) return;
    MinuteClock();
    ActivePlayClock();
}

void KXSDKTime::MinuteClock() {
    countTime += Time::DeltaTime();
    if (countTime < static_cast<float>(MINUTES)) return;
    // Time beyond the full minute is dropped, not carried over.
    countTime = 0.0f;
    PrefStore& store = Store();
    ++m_countMinutes;
    store.SetInt(KXSDK_COUNT_MINUTE_KEY, m_countMinutes);
    // Stands before the TIME_LIMIT return, as does the ten-minute count, so both go on after the
    // per-minute events have stopped.
    KXMilestoneTracker::OnActiveMinutes(m_countMinutes);
    if (m_countMinutes % TEN_MINUTE_CUTDOWN == 0) {
        // The count starts at -1, so the first ten-minute mark stores 0.
        ++m_count10Minutes;
        store.SetInt(COUNT_TEN_MINUTE_KEY, m_count10Minutes);
        SDKBundle::TrackAttributionCustomEvent("minutes_10");
    }
    if (m_countMinutes >= TIME_LIMIT) return;
    const std::string count = std::to_string(m_countMinutes);
    SDKBundle::TrackCustomEvent("minutes_thousand", {count});
    if (m_countDayKey <= 0 && m_countMinutes <= MAX_TIME) SDKBundle::TrackCustomEvent("minutes", {count});
    // Looked up after the events, so the minute in which the day changes still goes out as day
    // one; from the next minute on, the minutes event stops.
    if (m_countDayKey <= 0) {
        m_countDayKey = LivingDays();
        store.SetInt(KXSDK_COUNT_DAY_KEY, m_countDayKey);
    }
}

// Counts real time while the game is in front, using unscaled frame time, unlike MinuteClock,
// which follows game time.
void KXSDKTime::ActivePlayClock() {
    if (m_isApplicationPaused || !m_hasApplicationFocus) return;
    if (m_skipNextActiveTimeFrame) {
        // The frame that spans the time away is not play.
        m_skipNextActiveTimeFrame = false;
        return;
    }
    const double dt = static_cast<double>(Time::UnscaledDeltaTime());
    // Written as a negation so that NaN, which fails every comparison, is rejected too.
    if (!(dt > 0.0) || !std::isfinite(dt)) return;
    const double before = m_activePlaySeconds;
    m_activePlaySeconds += dt;
    m_activePlaySecondsSinceCache += dt;
    m_activePlaySecondsDirty = true;
    bool crossed = false;
    for (int hour = 1; hour <= 3; ++hour) {
        const double mark = ONE_HOUR_SECONDS * hour;
        // True only on the frame that reaches the mark. That forces a save at one, two and three
        // hours without waiting for the interval.
        crossed = crossed || (before < mark && m_activePlaySeconds >= mark);
    }
    if (crossed || m_activePlaySecondsSinceCache >= ACTIVE_TIME_SAVE_INTERVAL_SECONDS) WriteActivePlay(true);
}

void KXSDKTime::WriteActivePlay(bool flush) {
    // Before loading, the figure in memory is not the player's total, and writing it would
    // overwrite the stored one.
    if (!m_preciseTimingInitialized || !m_activePlaySecondsDirty) return;
    // Written every five minutes of play: the figure is put together on the stack, not in a new string.
    char text[64];
    const auto formed = fmt::format_to_n(text, sizeof text, "{}", m_activePlaySeconds);
    // formed.size is the length the whole text would need, which may exceed the buffer, so it is
    // capped. The buffer has no closing zero, hence the view with a length.
    Store().SetString(KXSDK_ACTIVE_PLAY_SECONDS, std::string_view(text, std::min(formed.size, sizeof text)));
    m_activePlaySecondsSinceCache = 0.0;
    // The store's journal already holds the write; a flush here only marks it as clean.
    if (flush) m_activePlaySecondsDirty = false;
}

// Runs once, from OnAwake or from whichever getter is called first. Each value that is missing or
// unreadable is worked out from the older keys and stored, so later starts read the same one.
void KXSDKTime::LoadPreciseTiming() {
    if (m_preciseTimingInitialized) return;
    PrefStore& store = Store();
    const std::string ticksText = store.GetString(KXSDK_PRECISE_FIRST_OPEN_UTC_TICKS);
    long long ticks = 0;
    char tail = 0;
    // A result of 1 means a number with nothing after it; trailing characters give 2, and empty
    // text gives no match.
    if (std::sscanf(ticksText.c_str(), "%lld%c", &ticks, &tail) == 1 && ticks >= 0 && ticks <= kMaxTicks) {
        m_preciseFirstOpenUtc = static_cast<double>(ticks - kTicksAtUnixEpoch) / kTicksPerSecond;
    } else {
        // An install from before the precise clock: the day after its first day, if that has passed.
        double moment = NowSeconds();
        if (auto first = ParseDateText(store.GetString(KXSDK_FIRST_TIME_KEY))) {
            const double nextDay =
                std::chrono::duration<double>((*first + std::chrono::days{1}).time_since_epoch()).count();
            // For a first day of 5 March, a start on 9 March takes midnight at the beginning of 6
            // March, while a start on 5 March keeps the present moment.
            if (nextDay < moment) moment = nextDay;
        }
        m_preciseFirstOpenUtc = moment;
        const auto storedTicks =
            static_cast<long long>(std::llround(moment * kTicksPerSecond)) + kTicksAtUnixEpoch;
        store.SetString(KXSDK_PRECISE_FIRST_OPEN_UTC_TICKS, std::to_string(storedTicks));
    }
    const std::string playText = store.GetString(KXSDK_ACTIVE_PLAY_SECONDS);
    double play = std::numeric_limits<double>::quiet_NaN();
    if (std::sscanf(playText.c_str(), "%lf%c", &play, &tail) == 1 && std::isfinite(play) && play >= 0.0) {
        m_activePlaySeconds = play;
    } else {
        // Falls back to the minute count: 12 minutes give 720 seconds, and a missing count of -1
        // is raised to 0.
        m_activePlaySeconds = std::max(0, store.GetInt(KXSDK_COUNT_MINUTE_KEY, -1)) * 60.0;
        store.SetString(KXSDK_ACTIVE_PLAY_SECONDS, fmt::format("{}", m_activePlaySeconds));
    }
    m_preciseTimingInitialized = true;
}

double KXSDKTime::PreciseFirstOpenUtc() {
    LoadPreciseTiming();
    return m_preciseFirstOpenUtc;
}

double KXSDKTime::ActivePlaySeconds() {
    LoadPreciseTiming();
    return m_activePlaySeconds;
}

void KXSDKTime::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        WriteActivePlay(true);
    } else if (!m_hasApplicationFocus) {
        // Set only on a real change from away to back, so a repeated focus message does not cost a
        // frame of play time.
        m_skipNextActiveTimeFrame = true;
    }
    m_hasApplicationFocus = hasFocus;
}

void KXSDKTime::OnApplicationPause(bool paused) {
    if (paused) {
        // Saved on leaving, since the game may be ended in the background without a call to
        // OnApplicationQuit.
        WriteActivePlay(true);
    } else if (m_isApplicationPaused) {
        m_skipNextActiveTimeFrame = true;
    }
    m_isApplicationPaused = paused;
}

void KXSDKTime::OnApplicationQuit() {
    // Writes nothing if no play was added since the last save.
    WriteActivePlay(true);
}

} // namespace KXGames::Bundles::Internal
