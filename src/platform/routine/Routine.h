// Routine: a C++20 coroutine resumed by the frame loop; it waits on scaled or real seconds, frames or nested
// routines.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

// Awaitables for a Routine's co_await.
// Scaled seconds: stands still with timeScale 0 and while the application is paused. Always at least a frame.
struct WaitForSeconds {
    float seconds = 0.0f;
};
// Real seconds, whatever timeScale says. Always at least a frame.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};
// After rendering, in the same frame when awaited before that point.
struct WaitForEndOfFrame {};
// The routine phase of the next frame (Unity's `yield return null`).
struct NextFrame {};
// Checked once a frame, from the next frame on, after Update.
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

// The two points in the frame where routines resume.
enum class RoutinePhase : std::uint8_t { Time, EndOfFrame };

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind : std::uint8_t {
        None,
        NextFrame,
        Seconds,
        Realtime,
        EndOfFrame,
        Until,
        While,
        Nested
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(m_handle); }
    bool Done() const { return !m_handle || m_handle.done(); }
    // Runs the body up to its first wait (StartRoutine does this).
    void Begin();
    // Resumes the routine (or the innermost nested one) when what it waits for has come in this phase.
    // Returns true once the routine has finished.
    bool Tick(RoutinePhase phase);

    // The phase the frame loop is in, so a wait begun during the end-of-frame phase waits for the next one.
    static void SetCurrentPhase(RoutinePhase phase, bool inPhase);

private:
    explicit Routine(Handle h) : m_handle(h) {}
    static bool TickHandle(Handle h, RoutinePhase phase);
    static bool Ready(const promise_type& p, RoutinePhase phase);
    Handle m_handle;
};

struct Routine::promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    std::int64_t suspendFrame = 0;
    bool suspendedAtEndOfFrame = false;
    std::function<bool()> condition;
    Handle nested;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // Game code throws nothing; a routine that does anyway is logged and ends.
    void unhandled_exception();

    struct WaitAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) const noexcept {}
        void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(WaitForSeconds w);
    WaitAwaiter await_transform(WaitForSecondsRealtime w);
    WaitAwaiter await_transform(WaitForEndOfFrame);
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(WaitUntil w);
    WaitAwaiter await_transform(WaitWhile w);

    // `co_await Other()`: the nested routine runs at once up to its first wait, then the outer
    // routine continues when it ends. The nested frame lives in the awaiter, inside the outer frame,
    // so stopping the outer routine destroys both.
    struct NestedAwaiter {
        Routine inner;
        bool await_ready();
        bool await_suspend(Handle outer);
        void await_resume() const noexcept {}
    };
    NestedAwaiter await_transform(Routine&& inner) { return NestedAwaiter{std::move(inner)}; }

private:
    void Suspend(WaitKind kind);
};
