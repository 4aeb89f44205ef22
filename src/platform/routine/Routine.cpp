// Routine: suspension bookkeeping and resumption of coroutines at the frame's routine points.
#include "platform/routine/Routine.h"

#include <exception>

#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace {

// Turns a co_await into a record, kept in the promise, of what the coroutine waits for, and
// resumes the coroutine when a later tick finds that wait over. An await_transform overload stores
// the kind, the frame and a deadline or condition; Tick hands the coroutine to TickHandle, which
// descends through nested routines and asks Ready about the innermost. SetCurrentPhase must be
// kept up to date, since Suspend reads these two globals to tell whether a wait began inside the
// end-of-frame phase.
RoutinePhase g_phase = RoutinePhase::Time;
bool g_inPhase = false;

} // namespace

void Routine::SetCurrentPhase(RoutinePhase phase, bool inPhase) {
    g_phase = phase;
    g_inPhase = inPhase;
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown so that a typed handler can read the message. Neither handler throws it on, so
        // the coroutine moves to its final suspend point and Done turns true.
        throw;
    } catch (const std::exception& e) {
        Log::ErrorF("Routine stopped by an exception: {}", e.what());
    } catch (...) {
        Log::Error("Routine stopped by an exception");
    }
}

void Routine::promise_type::Suspend(WaitKind kind) {
    wait = kind;
    suspendFrame = Time::FrameCount();
    suspendedAtEndOfFrame = g_inPhase && g_phase == RoutinePhase::EndOfFrame;
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    Suspend(WaitKind::Seconds);
    until = Time::TimeAsDouble() + static_cast<double>(w.seconds);
    return {};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    Suspend(WaitKind::Realtime);
    until = Time::RealtimeAsDouble() + static_cast<double>(w.seconds);
    return {};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
    Suspend(WaitKind::EndOfFrame);
    return {};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    Suspend(WaitKind::NextFrame);
    return {};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
    Suspend(WaitKind::Until);
    condition = std::move(w.condition);
    return {};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
    Suspend(WaitKind::While);
    condition = std::move(w.condition);
    return {};
}

bool Routine::promise_type::NestedAwaiter::await_ready() {
    // An empty inner routine counts as finished, so the outer one goes on without suspending, as
    // it does when Begin runs the inner body to its end without a wait.
    if (!inner.Valid()) return true;
    inner.Begin();
    return inner.Done();
}

bool Routine::promise_type::NestedAwaiter::await_suspend(Handle outer) {
    outer.promise().wait = WaitKind::Nested;
    outer.promise().nested = inner.m_handle;
    return true;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // A frame has one owner: the old one is destroyed here, and the source is nulled below so
        // that its destructor cannot destroy the frame again.
        if (m_handle) m_handle.destroy();
        m_handle = o.m_handle;
        o.m_handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

void Routine::Begin() {
    // A routine already at a wait has a kind other than None, so a second Begin leaves it alone.
    if (m_handle && !m_handle.done() && m_handle.promise().wait == WaitKind::None) m_handle.resume();
}

bool Routine::Ready(const promise_type& p, RoutinePhase phase) {
    const std::int64_t frame = Time::FrameCount();
    switch (p.wait) {
    case WaitKind::None:
        return true;
    case WaitKind::EndOfFrame:
        // Awaited during frame 10 before the end-of-frame phase, this passes at the end of frame
        // 10; awaited inside that phase, it passes in frame 11.
        return phase == RoutinePhase::EndOfFrame && (frame > p.suspendFrame || !p.suspendedAtEndOfFrame);
    case WaitKind::NextFrame:
        return phase == RoutinePhase::Time && frame > p.suspendFrame;
    case WaitKind::Seconds:
        return phase == RoutinePhase::Time && frame > p.suspendFrame && Time::TimeAsDouble() >= p.until;
    case WaitKind::Realtime:
        return phase == RoutinePhase::Time && frame > p.suspendFrame && Time::RealtimeAsDouble() >= p.until;
    case WaitKind::Until:
        // An empty condition ends the wait at the next frame, here and for While, because calling
        // an empty std::function would throw.
        return phase == RoutinePhase::Time && frame > p.suspendFrame && (!p.condition || p.condition());
    case WaitKind::While:
        return phase == RoutinePhase::Time && frame > p.suspendFrame && !(p.condition && p.condition());
    case WaitKind::Nested:
        return false;
    }
    return false;
}

bool Routine::TickHandle(Handle h, RoutinePhase phase) {
    if (h.done()) return true;
    promise_type& p = h.promise();
    if (p.wait == WaitKind::Nested) {
        // If A awaits B and B awaits C, only C has a wait to test; when C ends, B resumes, and if
        // B ends too, A resumes within the same call.
        if (!TickHandle(p.nested, phase)) return false;
        // The nested routine ended: the outer one carries on at once.
        p.wait = WaitKind::None;
        p.nested = nullptr;
    } else if (!Ready(p, phase)) {
        return false;
    } else {
        // Cleared before the resume, because the body's next co_await writes its wait into this
        // same promise and clearing later would wipe it out.
        p.wait = WaitKind::None;
        p.condition = nullptr;
    }
    h.resume();
    return h.done();
}

bool Routine::Tick(RoutinePhase phase) {
    if (!m_handle || m_handle.done()) return true;
    return TickHandle(m_handle, phase);
}
