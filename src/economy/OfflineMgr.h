// Offline earnings: the last moment the game ran, and the offer after five minutes in which it did not.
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
    // Every frame. A desktop game goes on earning while its window is in the background, so the stamp
    // follows the running game and only time in which the game did not run (it was closed, stopped, or
    // the machine slept) is paid as offline time; a frame that comes five minutes or more after the
    // last one is such a return. An offer that comes up during a loading screen, which would close it
    // unpaid, waits for the main screen.
    void Update();

    std::int64_t OfflineDate() const { return m_offlineDate; }
    void SetOfflineDate(std::int64_t value);

    bool hasInit = false;
    int maxOffTime = 100;
    int showWindowTime = 300;

private:
    friend class Singleton<OfflineMgr>;
    OfflineMgr() = default;

    // Offers the seconds of income now, or once the loading screen has handed over.
    void Offer();

    std::int64_t m_offlineDate = 0;
    // The time the game was closed, measured at start-up: a focus change during the loading screen
    // rewrites the stamp, but must not cost the player the offer for it.
    std::int64_t m_startAbsence = 0;
    // Set by the first return after start-up; from then on the stamp follows the running game.
    bool m_live = false;
    // The wall-clock second of the last frame (0 before the first).
    std::int64_t m_lastFrame = 0;
    bool m_offerPending = false;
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
