// The spin wheel's allowance and slices: ten spins a day, refilled when the local date moves on, and the
// weighted draw of the slice before the wheel turns.
#include "features/SpinMgr.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>

#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "frame/TimeMgr.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

SpinMgr::SpinMgr() : m_random(std::random_device{}()) {}

void SpinMgr::Init() {
    const int saved = LocalSave::GetInt(AD_SPIN_NUM_KEY, INT_MIN);
    if (!LocalSave::HasKey(AD_SPIN_NUM_KEY)) {
        m_AdSpinNum = MaxSpinNum;
    } else if (saved < 0 || saved > MaxSpinNum) {
        // A hand-edited or damaged count: the day's allowance, never more and never below none.
        Log::WarningF("SpinMgr: saved \"{}\" is not a spin count of 0..{}; it reads as {}", AD_SPIN_NUM_KEY,
                      MaxSpinNum, MaxSpinNum);
        m_AdSpinNum = MaxSpinNum;
        LocalSave::SetInt(AD_SPIN_NUM_KEY, m_AdSpinNum);
    } else {
        m_AdSpinNum = saved;
    }

    const int today = TodayLocal();
    int last = 0;
    if (!LocalSave::HasKey(LAST_DATE_TIME_KEY)) {
        SetLastDateTime(today);
    } else if (!ParseDate(LocalSave::GetString(LAST_DATE_TIME_KEY), last)) {
        // Counted as refilled today: a damaged date must not hand out a second allowance.
        Log::WarningF("SpinMgr: saved \"{}\" is not a date; it reads as today", LAST_DATE_TIME_KEY);
        SetLastDateTime(today);
    } else {
        m_lastDateTime = last;
    }
    int seen = 0;
    if (LocalSave::HasKey(kSeenDateKey) && ParseDate(LocalSave::GetString(kSeenDateKey), seen))
        m_seenDate = seen;
    else
        SetSeenDate(m_lastDateTime);

    infoList.clear();
    totalProbability = 0;
    for (const auto& [key, row] : RefSpin::cacheMap) {
        infoList.emplace_back(&row);
        totalProbability += row.Probability;
    }
    countTime = 0.0f;
    dayInterval = 0;
}

void SpinMgr::Update() {
    Update(Time::DeltaTime());
}

void SpinMgr::Update(float dt) {
    countTime += dt;
    if (countTime >= 1.0f) CheckDayInterval();
}

int SpinMgr::GetSpinIndex() {
    if (totalProbability <= 0) return 0;
    std::uniform_int_distribution<int> pick(1, totalProbability);
    return GetSpinIndex(pick(m_random));
}

int SpinMgr::GetSpinIndex(int r) const {
    int sum = 0;
    for (const SpinInfo& info : infoList) {
        sum += info.refSpin->Probability;
        if (r <= sum) return info.refSpin->Index;
    }
    return 0;
}

const SpinInfo* SpinMgr::GetSpinInfo(int index) const {
    for (const SpinInfo& info : infoList)
        if (info.refSpin->Index == index) return &info;
    return nullptr;
}

void SpinMgr::OnStartSpin() {
    SetAdSpinNum(m_AdSpinNum - 1);
}

void SpinMgr::CheckDayInterval() {
    const int today = TodayLocal();
    dayInterval = today - m_lastDateTime;
    // A new date since the last look refills, except the date of the last refill itself: putting the
    // clock back and forward again to the same day grants nothing, while a clock that was set ahead and
    // is now right again refills on the next real day.
    if (today > m_seenDate && today != m_lastDateTime) {
        SetLastDateTime(today);
        dayInterval = 0;
        SetAdSpinNum(MaxSpinNum);
    }
    if (today != m_seenDate) SetSeenDate(today);
}

void SpinMgr::SetAdSpinNum(int value) {
    m_AdSpinNum = value < 0 ? 0 : value;
    LocalSave::SetInt(AD_SPIN_NUM_KEY, m_AdSpinNum);
    Send::SendMsg(SendType::FreshSpinNum);
}

void SpinMgr::SetLastDateTime(int localDay) {
    m_lastDateTime = localDay;
    LocalSave::SetString(LAST_DATE_TIME_KEY, DateText(localDay));
}

void SpinMgr::SetSeenDate(int localDay) {
    m_seenDate = localDay;
    LocalSave::SetString(kSeenDateKey, DateText(localDay));
}

int SpinMgr::TodayLocal() {
    using namespace std::chrono;
    const std::time_t seconds = system_clock::to_time_t(TimeMgr::Now());
    std::tm local{};
    localtime_r(&seconds, &local);
    const year_month_day date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                              day{static_cast<unsigned>(local.tm_mday)}};
    return static_cast<int>(sys_days(date).time_since_epoch().count());
}

std::string SpinMgr::DateText(int localDay) {
    using namespace std::chrono;
    const year_month_day date{sys_days(days(localDay))};
    char buffer[16] = {};
    std::snprintf(buffer, sizeof(buffer), "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return buffer;
}

bool SpinMgr::ParseDate(const std::string& text, int& localDay) {
    using namespace std::chrono;
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    char tail = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &tail) != 3) return false;
    const year_month_day date{year{y}, month{m}, day{d}};
    if (!date.ok()) return false;
    localDay = static_cast<int>(sys_days(date).time_since_epoch().count());
    return true;
}
