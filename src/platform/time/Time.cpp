// Time: the frame clock, advanced once per frame by the engine.
#include "platform/time/Time.h"

#include <algorithm>

namespace {

// Keeps one shared Clock that BeginFrame moves on and the getters read. A new scale or pause takes
// effect at the next BeginFrame; the delta already worked out for this frame stays. Totals are
// summed as doubles, and the float getters narrow them on the way out.
struct Clock {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    std::int64_t frameCount = 0;
    bool paused = false;
};

Clock& State() {
    static Clock clock;
    return clock;
}

} // namespace

namespace Time {

float DeltaTime() {
    return State().deltaTime;
}
float UnscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float TimeScale() {
    return State().timeScale;
}
// With 0 as its first argument, std::max also turns a NaN scale into 0.
void SetTimeScale(float scale) {
    State().timeScale = std::max(0.0f, scale);
}
float Time() {
    return static_cast<float>(State().time);
}
double TimeAsDouble() {
    return State().time;
}
float UnscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
double UnscaledTimeAsDouble() {
    return State().unscaledTime;
}
float RealtimeSinceStartup() {
    return static_cast<float>(State().realtime);
}
double RealtimeAsDouble() {
    return State().realtime;
}
std::int64_t FrameCount() {
    return State().frameCount;
}
bool Paused() {
    return State().paused;
}

void BeginFrame(float realDt) {
    Clock& c = State();
    // A clock that ran backwards or a NaN must not rewind the game.
    if (!(realDt > 0.0f)) realDt = 0.0f;
    ++c.frameCount;
    c.unscaledDeltaTime = realDt;
    c.unscaledTime += realDt;
    c.realtime += realDt;
    // At scale 0.5 a 0.02 s frame gives 0.01; the unscaled totals above have already taken the
    // full 0.02.
    c.deltaTime = c.paused ? 0.0f : realDt * c.timeScale;
    c.time += c.deltaTime;
}

void SetPaused(bool paused) {
    State().paused = paused;
}

// Also puts the scale back to 1 and clears the pause.
void Reset() {
    State() = Clock{};
}

} // namespace Time
