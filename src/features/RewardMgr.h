// RewardMgr: the day's play-time clock (UTC days) and the online chests it unlocks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/RewardInfo.h"
#include "frame/Singleton.h"

class RewardMgr : public Singleton<RewardMgr> {
public:
    static constexpr const char* PLAYTIME = "PlayTime";
    static constexpr const char* LASTPLAYTIME = "LastPlayTime";
    static constexpr const char* FIRSTPLAYTIME = "FirstPlayTime";
    // A day holds no more play than this; a saved figure above it is damaged.
    static constexpr float kMaxPlaySeconds = 86400.0f;

    void Init();
    // Per-frame step on the engine's scaled frame time; Step(dt) is the same with a given frame time.
    void Update();
    void Step(float dt);
    void OnApplicationQuit();

    bool CanUnlockCheck() const;
    // Whole UTC days from the last play to today; negative when the clock was set back.
    int CheckDay() const;
    bool FirstPlayDayCheck() const;
    // Unlike the chest itself, forgets nothing of today's play time.
    void Reset();

    // Pays the chest (timed rewards as seconds, times mul) and marks it opened. Only a chest that is
    // ready pays: a second tap on the same chest, or one not yet earned, pays nothing and answers false.
    bool OpenChest(RewardInfo& info, float mul);
    // The same with the amount already worked out (the reward window fixes it when it opens, so the
    // player gets what the window showed): cash, diamonds, or seconds of the chest's boost.
    bool PayChest(RewardInfo& info, double reward);
    // Ready and not yet opened today.
    static bool CanOpen(const RewardInfo& info);
    // What the chest pays at multiplier 1: cash, diamonds, or seconds of its boost.
    static double RewardAmount(const RewardInfo& info);
    int OpenedCount() const;

    float PlayTime() const { return m_PlayTime; }
    void SetPlayTime(float value);
    std::int64_t LastPlayTime() const { return m_LastPlayTime; }
    void SetLastPlayTime(std::int64_t day);
    std::int64_t FirstPlayTime() const { return m_FirstPlayTime; }
    void SetFirstPlayTime(std::int64_t day);

    // Days since 1970-01-01 (UTC) of the time manager's clock, and their saved text "2026-12-25".
    static std::int64_t Today();
    static std::string DayText(std::int64_t day);
    static bool ParseDay(const std::string& text, std::int64_t& day);

    std::vector<std::unique_ptr<RewardInfo>> rewardInfoList;

private:
    friend class Singleton<RewardMgr>;
    RewardMgr() = default;

    float ReadPlayTime() const;
    std::int64_t ReadDay(const char* key, std::int64_t def) const;
    // The saved day only moves forward: a clock set back and then forward again finds the later day
    // already stamped and grants no second set of chests.
    void StampToday();

    float m_PlayTime = 0.0f;
    std::int64_t m_LastPlayTime = 0;
    std::int64_t m_FirstPlayTime = 0;
};
