// The spin wheel's allowance and slices: ten spins a day, refilled when the local date moves on, and the
// weighted draw of the slice before the wheel turns.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "features/SpinInfo.h"
#include "frame/Singleton.h"

class SpinMgr : public Singleton<SpinMgr> {
public:
    static constexpr const char* AD_SPIN_NUM_KEY = "Ad_Spin_Num";
    static constexpr const char* LAST_DATE_TIME_KEY = "LAST_DATE_TIME";
    // The last local date the allowance was checked on. A clock put back moves it back without a refill,
    // so that a clock once set far ahead refills again on the next real day instead of waiting for the
    // date it was set to.
    static constexpr const char* kSeenDateKey = "SPIN_SEEN_DATE";

    void Init();
    // Every frame, from the first second after start on: the daily refill.
    void Update();
    void Update(float dt);

    // A row key drawn by weight (0 with an empty table); the overload takes r from 1..totalProbability.
    int GetSpinIndex();
    int GetSpinIndex(int r) const;
    // The info whose row Index is `index`, or nullptr.
    const SpinInfo* GetSpinInfo(int index) const;
    void OnStartSpin();
    bool CanSpinCheck() const { return m_AdSpinNum > 0; }
    void CheckDayInterval();

    int AdSpinNum() const { return m_AdSpinNum; }
    // Saves and sends FreshSpinNum.
    void SetAdSpinNum(int value);
    // Days since 1970-01-01 of the local calendar date of the last refill.
    int LastDateTime() const { return m_lastDateTime; }
    void SetLastDateTime(int localDay);

    // The local calendar date of the wall clock (TimeMgr), as days since 1970-01-01.
    static int TodayLocal();
    // "2026-12-25" and back; false for text that is no such date.
    static std::string DateText(int localDay);
    static bool ParseDate(const std::string& text, int& localDay);

    // For tests: the draw from a fixed seed.
    void SetSeed(std::uint32_t seed) { m_random.seed(seed); }

    std::vector<SpinInfo> infoList;
    int totalProbability = 0;
    static constexpr int MaxSpinNum = 10;
    float countTime = 0.0f;
    int dayInterval = 0;

private:
    friend class Singleton<SpinMgr>;
    SpinMgr();

    void SetSeenDate(int localDay);

    int m_AdSpinNum = MaxSpinNum;
    int m_lastDateTime = 0;
    int m_seenDate = 0;
    std::mt19937 m_random;
};
