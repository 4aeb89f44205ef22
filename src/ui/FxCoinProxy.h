// FxCoinProxy: one coin (or diamond) flying from where it was won to its counter on the top bar.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/tween/Tweens.h"

class Image;

// The coin bursts out to a point around its start, then heads for the counter at `speed`; a finger
// sweeping over it sends it on its way at once. Distances and speeds are in screen units of a tenth
// of the screen's height, so a coin crosses a phone in the same time on any screen. A coin never
// catches a tap: it flies over the buttons of the screen it was won on (a notice closing pays its
// coins right over them), so it watches the finger itself instead of standing in the hit test.
class FxCoinProxy : public Behaviour {
public:
    FxCoinProxy() = default;
    FxCoinProxy(const FxCoinProxy& o) : Behaviour(o), speed(o.speed) {}
    ~FxCoinProxy() override;

    Image* imgCoin = nullptr;
    Vector3 spawnPos;
    Vector3 flyPos;
    Vector3 targetPos;
    TweenRef tweener;
    bool canCollect = false;
    float speed = 5.0f;

    // Shows the picture of that name from "UI" on the child "imgIcon" and listens for a world change.
    void SetData(std::string_view iconName);
    void Spawn(Vector3 start, Vector3 target, float radius, float size);
    void Collect();
    // Back to the pool, no longer listening.
    void ClearData();

    // Screen pixels of one unit of the coin's distances.
    static float UnitPixels();

    // A finger moving or held over the coin once its burst is over sends it on.
    void Update() override;

private:
    void OnWorldChange();
    void Unsubscribe();

    bool m_subscribed = false;
    Vector2 m_lastPointer;
    // Bumped on every ClearData, so a delayed clear meant for an earlier flight leaves a reused coin alone.
    std::uint32_t m_flight = 0;
};
