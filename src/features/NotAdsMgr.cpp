// NotAdsMgr: the seven-day pass, checked against the wall clock, and the pending offers of the no-ads window.
#include "features/NotAdsMgr.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "data/RefLanguage.h"
#include "economy/EconomyHooks.h"
#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "frame/TimeMgr.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 3600;

// A saved moment: decimal Unix seconds. Anything else (a hand-edited "abc", a fraction, a sign alone)
// reads as 0, no pass, with a warning that names the key.
std::int64_t ReadTime(const char* key) {
    const std::string text = LocalSave::GetString(key, "0");
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || value < 0) {
        Log::WarningF("NotAdsMgr: saved \"{}\" = \"{}\" is no time; it reads as 0", key, text);
        return 0;
    }
    return value;
}

} // namespace

std::int64_t NotAdsMgr::Now() {
    return TimeMgr::GetTimeStamp(true);
}

void NotAdsMgr::Init() {
    m_LastRemoveADTime = ReadTime(LAST_REMOVE_AD_TIME);
    m_RemoveADTime = ReadTime(REMOVE_AD_TIME);
    m_seenTime = ReadTime(kSeenTimeKey);
    // Only the game writes a pass, and never one longer than a purchase gives: a longer one (or one that
    // ends before it starts) is a hand-edited save and no pass at all.
    const std::int64_t span = m_RemoveADTime - m_LastRemoveADTime;
    if (m_RemoveADTime != 0 &&
        (span <= 0 || span > static_cast<std::int64_t>(kLongestPassDays * kSecondsPerDay) + 1)) {
        Log::WarningF("NotAdsMgr: saved \"{}\" = {} is no pass bought at {}; no pass runs", REMOVE_AD_TIME,
                      m_RemoveADTime, m_LastRemoveADTime);
        SetLastRemoveADTime(0);
        SetRemoveADTime(0);
    }
    int push = LocalSave::GetInt(NOT_ADS_PUSH, 0);
    if (push < 0 || push > kMostPushes) {
        Log::WarningF("NotAdsMgr: saved \"{}\" = {} is outside 0..{}; it reads as 0", NOT_ADS_PUSH, push,
                      kMostPushes);
        push = 0;
        LocalSave::SetInt(NOT_ADS_PUSH, 0);
    }
    m_notAdsPushCount = push;
    m_limitNotAds = false;
    curCheckTime = 0.0f;
    CheckLimitTime();
}

void NotAdsMgr::SetLimit(double removeDay) {
    if (!(removeDay > 0.0)) return;
    if (removeDay > kLongestPassDays) {
        Log::WarningF("NotAdsMgr: a pass of {} days is cut to {}", removeDay, kLongestPassDays);
        removeDay = kLongestPassDays;
    }
    const std::int64_t now = Now();
    SetLastRemoveADTime(now);
    SetRemoveADTime(now + static_cast<std::int64_t>(std::llround(removeDay * kSecondsPerDay)));
    // A new pass counts from its purchase, whatever an earlier one saw.
    SetSeenTime(now);
    CheckLimitTime();
}

std::int64_t NotAdsMgr::PassNow() const {
    return std::max(Now(), m_seenTime);
}

void NotAdsMgr::SeeNow() {
    const std::int64_t now = Now();
    if (now > m_seenTime) SetSeenTime(now);
}

void NotAdsMgr::CheckLimitTime() {
    if (m_RemoveADTime > 0) SeeNow();
    const bool running = GetLimitTime() > 0;
    const bool started = Now() >= m_LastRemoveADTime;
    if (m_limitNotAds) {
        if (running == started) return;
        // Over: the pass ends. Before its purchase moment (a clock put back): the flag stays, and the
        // views hear of it so they hide the time left.
        m_limitNotAds = running;
        Send::SendMsg(SendType::LimitNotAdMsg);
    } else if (running) {
        m_limitNotAds = true;
        Send::SendMsg(SendType::LimitNotAdMsg);
    }
}

void NotAdsMgr::m_Update() {
    m_Update(Time::DeltaTime());
}

void NotAdsMgr::m_Update(float dt) {
    if (!m_limitNotAds || Now() < m_LastRemoveADTime) return;
    curCheckTime += dt;
    if (curCheckTime < checkTime) return;
    curCheckTime = 0.0f;
    CheckLimitTime();
}

bool NotAdsMgr::CanSkipAD() const {
    return m_limitNotAds && Now() >= m_LastRemoveADTime;
}

std::int64_t NotAdsMgr::GetLimitTime() const {
    return m_RemoveADTime - PassNow();
}

void NotAdsMgr::ShowPush() {
    if (CanSkipAD()) return;
    if (m_notAdsPushCount <= 0) return;
    SetNotAdsPushCount(m_notAdsPushCount - 1);
    if (EconomyHooks::openWindow) EconomyHooks::openWindow("NotAdsWindow");
}

std::string NotAdsMgr::LimitTimeDesc(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(0, seconds);
    return fmt::format("{}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

std::string NotAdsMgr::LimitTimeText(std::int64_t seconds) {
    return RefLanguage::GetValueParam("current valid time:{0}{1}", {"\n", LimitTimeDesc(seconds)});
}

void NotAdsMgr::SetLastRemoveADTime(std::int64_t value) {
    m_LastRemoveADTime = value;
    LocalSave::SetString(LAST_REMOVE_AD_TIME, std::to_string(value));
}

void NotAdsMgr::SetRemoveADTime(std::int64_t value) {
    m_RemoveADTime = value;
    LocalSave::SetString(REMOVE_AD_TIME, std::to_string(value));
}

void NotAdsMgr::SetSeenTime(std::int64_t value) {
    m_seenTime = value;
    LocalSave::SetString(kSeenTimeKey, std::to_string(value));
}

void NotAdsMgr::SetNotAdsPushCount(int value) {
    m_notAdsPushCount = std::clamp(value, 0, kMostPushes);
    LocalSave::SetInt(NOT_ADS_PUSH, m_notAdsPushCount);
}
