// Time: the frame clock the engine advances; scaled time stops with timeScale 0 and while paused.
#pragma once

#include <cstdint>

namespace Time {

// Scaled seconds of this frame (0 while paused).
float DeltaTime();
// Real seconds of this frame.
float UnscaledDeltaTime();
float TimeScale();
// Negative scales are treated as 0.
void SetTimeScale(float scale);
// Scaled seconds since start.
float Time();
double TimeAsDouble();
// Unscaled seconds since start, paused time included.
float UnscaledTime();
double UnscaledTimeAsDouble();
// Real seconds since start as the engine's clock saw them.
float RealtimeSinceStartup();
double RealtimeAsDouble();
// Frames begun since start: 1 during the first Step.
std::int64_t FrameCount();
bool Paused();

// Engine side.
void BeginFrame(float realDt);
void SetPaused(bool paused);
void Reset();

} // namespace Time
