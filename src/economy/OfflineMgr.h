// Offline earnings: the time stamp of the last focus change, and the offer after five minutes away.
#pragma once

#include <cstdint>
#include <functional>

#include "frame/Singleton.h"
#include "platform/engine/Math.h"

class OfflineMgr : public Singleton<OfflineMgr> {
public:
    static constexpr const char* OFFLINE_DATE_KEY = "OfflineDate";

    void Init();
    // True when the app loses focus or quits, false when it comes back (and once after start-up).
    void OnPause(bool pause);

    std::int64_t OfflineDate() const { return m_offlineDate; }
    void SetOfflineDate(std::int64_t value);

    bool hasInit = false;
    int maxOffTime = 100;
    int showWindowTime = 300;

private:
    friend class Singleton<OfflineMgr>;
    OfflineMgr() = default;

    std::int64_t m_offlineDate = 0;
};

// The offer the offline window shows and pays: the current world's income per second (no boosts) times
// the offered seconds, taken once, doubled by an advertisement or tripled for 50 diamonds.
class OfflineOffer {
public:
    static constexpr int diamondCost = 50;

    // The cash to offer for the seconds; 0 or less means no window is shown.
    static double RewardFor(std::int64_t seconds);

    explicit OfflineOffer(double rewardValue) : reward(rewardValue) {}

    // Pays reward x mul and sends the ten flying coins from `from`.
    void Collect(int mul, Vector3 from = {});
    // "Offline" rewarded ad; `close` runs after the doubled payment. Without the ad the offer stays.
    void OnADClick(Vector3 from, std::function<void()> close);
    // Returns true when paid (and the window should close); false shows "Not much diamonds".
    bool OnDiamondClick(Vector3 from = {});

    double reward = 0.0;
};
