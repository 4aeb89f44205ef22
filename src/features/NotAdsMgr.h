// NotAdsMgr: the seven-day pass that removes ads for a while, and the pending offers of the no-ads window.
#pragma once

#include <cstdint>
#include <string>

#include "frame/Singleton.h"

// The pass reads the wall clock (TimeMgr, Unix seconds). A clock put back never makes it last longer:
// its time left is counted from the latest moment the pass has seen ("Remove_AD_Seen_Time"), not from
// the clock alone. A clock put back before the purchase moment brings the ads back until it is right
// again.
class NotAdsMgr : public Singleton<NotAdsMgr> {
public:
    static constexpr const char* LAST_REMOVE_AD_TIME = "Last_Remove_AD_Time";
    static constexpr const char* REMOVE_AD_TIME = "Remove_AD_Time";
    static constexpr const char* NOT_ADS_PUSH = "NotAdsPush";
    static constexpr const char* kSeenTimeKey = "Remove_AD_Seen_Time";
    // One purchase is seven days; a saved pass longer than this was not made by the game.
    static constexpr double kLongestPassDays = 7.0;
    // More pending offers than floors in the game is a damaged save.
    static constexpr int kMostPushes = 10000;
    static constexpr float checkTime = 5.0f;

    void Init();
    // Starts a pass of removeDay days from now; a pass already running starts again from now.
    void SetLimit(double removeDay);
    void CheckLimitTime();
    // Every frame: the pass is checked again every five seconds while it runs.
    void m_Update();
    void m_Update(float dt);

    bool CanSkipAD() const;
    bool limitNotAds() const { return CanSkipAD(); }
    void SetLimitNotAds(bool value) { m_limitNotAds = value; }
    // Seconds of the pass left; negative once it is over.
    std::int64_t GetLimitTime() const;
    // Opens the no-ads window if an offer is pending and no pass runs.
    void ShowPush();
    // The pass's time left as the windows show it: total hours, then "mm:ss" ("168:00:00").
    static std::string LimitTimeDesc(std::int64_t seconds);
    // "current valid time:" in the player's language, a line break, then LimitTimeDesc.
    static std::string LimitTimeText(std::int64_t seconds);

    std::int64_t LastRemoveADTime() const { return m_LastRemoveADTime; }
    void SetLastRemoveADTime(std::int64_t value);
    std::int64_t RemoveADTime() const { return m_RemoveADTime; }
    void SetRemoveADTime(std::int64_t value);
    int NotAdsPushCount() const { return m_notAdsPushCount; }
    void SetNotAdsPushCount(int value);

    float curCheckTime = 0.0f;

private:
    friend class Singleton<NotAdsMgr>;
    NotAdsMgr() = default;

    static std::int64_t Now();
    // The clock, but never earlier than the latest moment the running pass has seen.
    std::int64_t PassNow() const;
    void SeeNow();
    void SetSeenTime(std::int64_t value);

    std::int64_t m_LastRemoveADTime = 0;
    std::int64_t m_RemoveADTime = 0;
    std::int64_t m_seenTime = 0;
    bool m_limitNotAds = false;
    int m_notAdsPushCount = 0;
};
