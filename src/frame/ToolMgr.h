// The shared toolbox: big-number and time texts, colours, delayed calls, pop animations, screen to interface.
#pragma once

#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "frame/Singleton.h"
#include "platform/engine/Math.h"

class Camera;
class Transform;

class ToolMgr : public Singleton<ToolMgr> {
public:
    // Overshoot and undershoot of the pop animation.
    float maxMul = 1.2f;
    float backMul = 0.8f;
    // The interface's reference size in interface units.
    static inline Vector2 windowScale{750.0f, 1334.0f};
    // 750 / screen width * screen height, fixed when the toolbox is first used.
    static inline float curWindowScaleY = 0.0f;

    ToolMgr();

    // Short text of a large amount: 999 -> "999", 1500 -> "1.5K", 123456 -> "123.5K", 2500000 -> "2.5M".
    std::string ACNum(double number, bool getFloat = false, int unitCount = 3) const;
    // The suffix of magnitude step k (1 = thousands) from the units table; empty past its end.
    std::string GetUnit(int step) const;
    // "mm:ss" of a duration in seconds; "--:--" for 0 unless containZero. Minutes are not capped.
    std::string GetTimeDesc(float seconds, bool containZero) const;
    // "hh:mm:ss" left until the next local midnight.
    std::string GetNexDayIntervalDes() const;
    // The same text for a moment given as milliseconds since local midnight.
    static std::string NexDayIntervalDes(long long msSinceMidnight);
    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; transparent black and an error line otherwise.
    Color HexToColor(std::string_view hex) const;
    // Calls back once after `delay` seconds of scaled game time; cannot be cancelled.
    void DelayCallBack(std::function<void()> callback, float delay);
    // A uniform whole number from min to max, both included.
    int RangeWithMax(int min, int max);

    // Pops the target in from nothing: to 1.2x, 0.8x, then its own scale, each step lasting scaleTime
    // divided by the boost factor read when that step starts.
    void ActiveAnim(Transform* target, float scaleTime, std::function<void()> callback = {});
    // Pops around startScale (to x mul, / mul, back) without zeroing first and without boost.
    void LocalActiveAnim(Transform* target, Vector3 startScale, float scaleTime,
                         std::function<void()> callback, float mul);

    // The interface position of a world point as the camera sees it (z = 0).
    Vector3 WorldPosToUI(Vector3 position, const Camera* camera) const;
    // Screen pixels to interface units: origin at the screen centre, 750 units across.
    Vector2 ScreenToUI(Vector2 screenPoint) const;
    // The point turned about the centre by angle degrees, in the x-z plane (yAxis) or the x-y plane.
    Vector3 GetRotPos(Vector3 point, Vector3 centre, float angle, bool yAxis) const;

    // The economy fills this with its running speed-boost factor (boost x click boost: 1, 2 or 4); the
    // frame cannot reach the world manager itself. Without a source the factor is 1.
    static void SetBoostFactorSource(std::function<float()> source);
    static float BoostFactor();

private:
    static void PlayActiveStep(Transform* target, Vector3 scale, int step, float scaleTime,
                               std::function<void()> callback);

    std::mt19937 m_random;
};
