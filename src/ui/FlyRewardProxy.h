// FlyRewardProxy: the reward bubble that drifts across the main screen once per minute of income time,
// offering free cash or automatic collection, and flies away after thirty seconds.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "frame/GameEnums.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjPtr.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Button.h"
#include "ui/ScreenHooks.h"

class GameObject;
class MsgArg;
class Transform;

// A plain object owned by the main window, built on "Root/FlyReward". Its moves are in scene units of
// the bubble's own plane (one unit is kUnit interface pixels from the screen's centre) and advance
// with the main window's frame, so a paused game holds the bubble where it is.
class FlyRewardProxy : public IMainWindowPanel {
public:
    static constexpr float ANIM_TIME = 4.0f;
    static constexpr float WAIT_TIME = 3.0f;
    static constexpr float Z_POS = 99.0f;
    static constexpr float REWARD_DISAPPEAR_TIME = 30.0f;
    // Seconds of the flights in from the edge and back out.
    static constexpr float kEnterTime = 2.0f;
    static constexpr float kUnit = 100.0f;
    // Five minutes of income.
    static constexpr double kCoinSeconds = 300.0;

    explicit FlyRewardProxy(GameObject* root);
    ~FlyRewardProxy() override;
    FlyRewardProxy(const FlyRewardProxy&) = delete;
    FlyRewardProxy& operator=(const FlyRewardProxy&) = delete;

    void OnOpen() override;
    void OnClose() override;
    void Update(float dt) override;

    void OnShowFlyReward();
    void OnRewardClick();
    void Hide();

    // For tests and the bot's replayable runs: the offers and wobbles from a fixed seed.
    void SetSeed(std::uint32_t seed) { m_random.seed(seed); }
    // Where the bubble is, in scene units.
    Vector3 Position() const;
    // The bubble is out and tappable.
    bool Visible() const;
    // Bubbles that came out, and those tapped, since the main window was made.
    int ShownCount() const { return m_shownCount; }
    int TappedCount() const { return m_tappedCount; }

    GameObject* ItemGO = nullptr;
    Transform* Trans = nullptr;
    Button* btnReward = nullptr;
    std::vector<GameObject*> rewardModelList;

    Vector3 spawnPos{5.0f, 0.0f, Z_POS};
    Vector3 repePos{2.0f, 3.0f, Z_POS};
    Vector3 offsetPos{0.0f, -1.0f, 0.0f};
    std::array<Vector3, 3> posList{Vector3{2.0f, 3.0f, Z_POS}, Vector3{0.0f, 0.0f, Z_POS},
                                   Vector3{2.0f, -1.0f, Z_POS}};
    int dir = 1;
    float startTime = 0.0f;
    bool isRecycle = false;
    bool isShow = false;
    // Seconds until the next hover move; negative while no hover is waiting.
    float coDelay = -1.0f;
    double reward = 0.0;
    FlyRewardType curRewardType = FlyRewardType::Coin;

private:
    // A flight along points[0..count-1], eased; `then` runs when it lands.
    struct Flight {
        enum class Then : std::uint8_t { Nothing, Hover, Hide };
        std::array<Vector3, 5> points{};
        int count = 0;
        float elapsed = 0.0f;
        float duration = 0.0f;
        bool active = false;
        Then then = Then::Nothing;
        Vector3 At(float t) const;
    };

    void Show();
    void Reset();
    void RandomPos();
    void RepeMove();
    void RecycleMove();
    void KillMoves();
    // A five-point curve from the current position to `to`, its middle points pushed up and down.
    void CurveTo(Flight& flight, Vector3 to, float duration, Flight::Then then);
    void StepFlight(Flight& flight, float dt);
    void Place(Vector3 units);
    void ShowModel(const char* name);
    void Listen(bool on);
    float Wobble();

    Flight moveTW;
    Flight repeTW;
    Vector3 m_pos;
    // The bubble's own clock: the frame time the main window hands it.
    float m_clock = 0.0f;
    std::mt19937 m_random;
    ObjPtr<Button> m_listenButton;
    Button::ListenerId m_click = 0;
    bool m_listening = false;
    int m_shownCount = 0;
    int m_tappedCount = 0;
};
