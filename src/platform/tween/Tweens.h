// Tweens: move, scale, rotate and look-at tweens on transforms, and generic tweens over a getter and setter.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "platform/engine/Math.h"
#include "platform/tween/Ease.h"

class Object;
class Transform;

enum class TweenTime { Scaled, Unscaled };
enum class LoopType { Restart, Yoyo };
// Fast takes the shortest way to the end rotation; FastBeyond360 turns through the Euler angles as given.
enum class RotateMode { Fast, FastBeyond360 };
// How a path joins its points: straight lines, or a smooth curve through every point.
enum class PathType { Linear, CatmullRom };

// A handle on a running tween. Tween records are pooled, so a handle whose tween has ended (or was
// killed) simply does nothing: it is safe to keep one and call Kill on it later.
// Chains with either `.` or `->`: Tweens::Scale(t, to, 0.3f)->SetEase(Ease::OutBack)->OnComplete(fn).
class TweenRef {
public:
    TweenRef() = default;

    TweenRef* operator->() { return this; }
    TweenRef& SetEase(Ease ease);
    // Seconds before the tween starts; the start value is taken when it starts.
    TweenRef& SetDelay(float seconds);
    TweenRef& SetUpdate(TweenTime time);
    // -1 loops for ever; OnComplete runs after the last loop.
    TweenRef& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is added to the start value.
    TweenRef& SetRelative(bool relative = true);
    TweenRef& OnComplete(std::function<void()> fn);
    // Kill(target) finds the tween by this object; when it is destroyed the tween ends quietly.
    TweenRef& SetTarget(const Object* target);
    TweenRef& Pause();
    TweenRef& Play();

    // Stops the tween; with complete, it jumps to the end value and runs OnComplete first.
    void Kill(bool complete = false);
    bool IsActive() const;
    bool IsPlaying() const;
    // Seconds played (delay excluded) in the current loop.
    float Elapsed() const;
    float Duration() const;

    bool operator==(const TweenRef&) const = default;

private:
    friend struct TweenPool;
    TweenRef(std::uint32_t index, std::uint32_t generation) : m_index(index), m_generation(generation) {}
    std::uint32_t m_index = 0;
    std::uint32_t m_generation = 0;
};

namespace Tweens {

TweenRef Move(Transform* t, Vector3 to, float duration);
TweenRef MoveX(Transform* t, float to, float duration);
TweenRef MoveY(Transform* t, float to, float duration);
TweenRef MoveZ(Transform* t, float to, float duration);
TweenRef LocalMove(Transform* t, Vector3 to, float duration);
TweenRef LocalMoveX(Transform* t, float to, float duration);
TweenRef LocalMoveY(Transform* t, float to, float duration);
TweenRef LocalMoveZ(Transform* t, float to, float duration);
// Local scale.
TweenRef Scale(Transform* t, Vector3 to, float duration);
TweenRef Scale(Transform* t, float to, float duration);
// World rotation to the Euler angles in degrees.
TweenRef Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
TweenRef LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
TweenRef RotateQuaternion(Transform* t, Quaternion to, float duration);
// From the current position through every waypoint at an even speed (world or local positions).
TweenRef Path(Transform* t, std::span<const Vector3> waypoints, float duration,
              PathType type = PathType::CatmullRom);
TweenRef LocalPath(Transform* t, std::span<const Vector3> waypoints, float duration,
                   PathType type = PathType::CatmullRom);
// Turns the forward axis towards a world point.
TweenRef LookAt(Transform* t, Vector3 worldTarget, float duration, Vector3 up = Vector3::Up());

// Generic tweens from the getter's value (read when the tween starts) to `to`. With a target, the
// tween belongs to that object for Kill(target) and ends quietly when the object is destroyed.
TweenRef To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
            const Object* target = nullptr);
TweenRef To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to, float duration,
            const Object* target = nullptr);
TweenRef To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float duration,
            const Object* target = nullptr);
TweenRef To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration,
            const Object* target = nullptr);
// Runs fn after the delay (on scaled time unless SetUpdate says otherwise).
TweenRef DelayedCall(float delay, std::function<void()> fn, const Object* target = nullptr);

// Kills every tween of the target; returns how many.
int Kill(const Object* target, bool complete = false);
void KillAll(bool complete = false);
bool IsTweening(const Object* target);
// Tweens alive (playing, paused or waiting on their delay).
int ActiveCount();

// The frame loop advances every tween once a frame.
void Update();
// Drops every tween without callbacks (engine reset).
void Reset();

} // namespace Tweens
