// Tweens: a pool of tween records advanced once a frame; handles carry a generation so stale ones do nothing.
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "platform/engine/ObjPtr.h"
#include "platform/engine/Transform.h"
#include "platform/time/Time.h"

// Moves transforms and caller-supplied values from a start to an end over time. A starter such as
// Move or To takes a record from the one shared TweenPool and returns a TweenRef, whose setters
// look the record up again on each call. Update reads this frame's deltas from Time, counts down
// delays, captures the start value the first time a tween really runs, then applies eased progress
// and releases finished records. Released slots wait in the pool until Compact, at the end of
// Update or Reset, lets them be used again.
enum class TweenKind : std::uint8_t {
    Move,
    LocalMove,
    Scale,
    Rotate,
    LocalRotate,
    LookAt,
    Path,
    // TargetGone compares kinds against this value: the ones up to here drive a transform, the
    // ones after it do not. A new transform kind has to go above this line.
    LocalPath,
    Float,
    Vec2,
    Vec3,
    Color,
    Call
};

// One tween's whole state, shared by the kinds, each using the fields it needs. Free resets it to
// these defaults and carries over just the index and the generation.
struct TweenRecord {
    std::uint32_t index = 0;
    std::uint32_t generation = 1;
    bool alive = false;
    TweenKind kind = TweenKind::Call;
    ObjPtr<Transform> transform;
    // Used for comparing identity in Kill and IsTweening; whether the object still lives is asked
    // through targetHandle.
    const Object* target = nullptr;
    ObjectHandle targetHandle;
    // Bit 1 is x, 2 is y and 4 is z. Apply honours it for Move and LocalMove.
    std::uint8_t axisMask = 7;
    RotateMode rotateMode = RotateMode::Fast;
    // Start and end of the plain kinds: a float sits in x, a Vector2 in x and y, a colour in all
    // four. LookAt keeps its world point in `to`.
    Vector4 from;
    Vector4 to;
    Quaternion qFrom;
    Quaternion qTo;
    Vector3 eulerFrom;
    Vector3 eulerTo;
    Vector3 up = Vector3::Up();
    float duration = 0.0f;
    float delay = 0.0f;
    float delayElapsed = 0.0f;
    // Time inside the current loop, without the delay; Update takes whole loops off it.
    float elapsed = 0.0f;
    Ease ease = Ease::OutQuad;
    TweenTime time = TweenTime::Scaled;
    // Total passes to play, with -1 for endless. Under Yoyo the way out and the way back count as
    // two.
    int loops = 1;
    int loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    bool backwards = false;
    bool relative = false;
    // Set by CaptureStart, so that the start value is read once and a relative end is added once.
    bool started = false;
    bool paused = false;
    std::function<float()> getF;
    std::function<void(float)> setF;
    std::function<Vector2()> getV2;
    std::function<void(Vector2)> setV2;
    std::function<Vector3()> getV3;
    std::function<void(Vector3)> setV3;
    std::function<Color()> getC;
    std::function<void(Color)> setC;
    std::function<void()> onComplete;
    // Paths: the waypoints as given, then the curve sampled into a polyline with running lengths.
    PathType pathType = PathType::CatmullRom;
    std::vector<Vector3> waypoints;
    std::vector<Vector3> samples;
    std::vector<float> lengths;
};

struct TweenPool {
    // A deque keeps records in place while callbacks start new tweens.
    std::deque<TweenRecord> records;
    std::vector<std::uint32_t> freeList;
    // Freed during this pass; reusable only once the active list no longer names them.
    std::vector<std::uint32_t> pendingFree;
    // Slots in the order their tweens were started. It may still name dead records until Compact
    // runs, so whoever walks it tests alive.
    std::vector<std::uint32_t> active;
    bool activeDirty = false;

    static TweenPool& Get() {
        static TweenPool pool;
        return pool;
    }

    // Turns a handle into its record, or null when the slot is empty or has moved on. A ref made
    // at generation 3 stops matching once Free has raised the record to 4.
    TweenRecord* Resolve(const TweenRef& ref) {
        if (ref.m_index >= records.size()) return nullptr;
        TweenRecord& r = records[ref.m_index];
        return (r.alive && r.generation == ref.m_generation) ? &r : nullptr;
    }

    // Takes a slot from the free list or adds a new one at the end. A reused record needs no
    // clearing, because Free has already put back the defaults.
    TweenRef Allocate(TweenKind kind, float duration) {
        std::uint32_t index = 0;
        if (!freeList.empty()) {
            index = freeList.back();
            freeList.pop_back();
        } else {
            index = static_cast<std::uint32_t>(records.size());
            records.emplace_back();
            records.back().index = index;
        }
        TweenRecord& r = records[index];
        std::uint32_t generation = r.generation;
        r.alive = true;
        r.kind = kind;
        // Negative and NaN durations become 0, which makes the tween finish on its first running
        // update.
        r.duration = duration > 0.0f ? duration : 0.0f;
        active.push_back(index);
        return TweenRef(index, generation);
    }

    // Kills the record at once but holds its slot back. The active list still names the index, and
    // handing it out now would list the new tween twice and advance it twice a frame.
    void Free(TweenRecord& r) {
        std::uint32_t index = r.index;
        std::uint32_t generation = r.generation + 1;
        r = TweenRecord{};
        r.index = index;
        // Skips 0 when the counter wraps, so a record's generation is never 0.
        r.generation = generation == 0 ? 1 : generation;
        pendingFree.push_back(index);
        activeDirty = true;
    }

    // Drops dead indices from the active list first and only then offers the slots for reuse. It
    // must not run while that list is being walked, since erasing shifts the entries.
    void Compact() {
        if (!activeDirty) return;
        std::erase_if(active, [this](std::uint32_t index) { return !records[index].alive; });
        freeList.insert(freeList.end(), pendingFree.begin(), pendingFree.end());
        pendingFree.clear();
        activeDirty = false;
    }
};

namespace {

// Two questions, because SetTarget can tie a transform tween to another object or to none: is the
// named target dead, or has the transform being driven gone?
bool TargetGone(const TweenRecord& r) {
    if (r.target != nullptr && !Object::IsAlive(r.targetHandle)) return true;
    return r.kind <= TweenKind::LocalPath && !r.transform;
}

Vector4 ToV4(Vector3 v) {
    return {v.x, v.y, v.z, 0.0f};
}

// A uniform Catmull-Rom segment: t = 0 gives p1 and t = 1 gives p2, while p0 and p3 only shape the
// tangents.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    float t2 = t * t;
    float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

// Samples the path from `start` through the waypoints; the running lengths give an even speed.
void SamplePath(TweenRecord& r, Vector3 start) {
    std::vector<Vector3> pts;
    pts.reserve(r.waypoints.size() + 1);
    pts.push_back(start);
    pts.insert(pts.end(), r.waypoints.begin(), r.waypoints.end());
    r.samples.clear();
    r.lengths.clear();
    r.samples.push_back(start);
    r.lengths.push_back(0.0f);
    // A straight segment needs just its end; a curved one is cut into 16. Two waypoints on a curve
    // give two segments and 33 samples with the start.
    const int perSegment = r.pathType == PathType::Linear ? 1 : 16;
    const std::size_t n = pts.size();
    // Without waypoints there is just the start, the loop does not run, and PathPoint keeps
    // returning that start.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // The ends are extended by mirroring so the curve starts and ends on its points.
        Vector3 p0 = i == 0 ? pts[0] * 2.0f - pts[1] : pts[i - 1];
        Vector3 p3 = i + 2 >= n ? pts[n - 1] * 2.0f - pts[n - 2] : pts[i + 2];
        for (int k = 1; k <= perSegment; ++k) {
            float t = static_cast<float>(k) / static_cast<float>(perSegment);
            Vector3 p = r.pathType == PathType::Linear ? LerpUnclamped(pts[i], pts[i + 1], t)
                                                       : CatmullRom(p0, pts[i], pts[i + 1], p3, t);
            // The length goes in before the sample, while samples.back() is still the previous
            // point. Both vectors keep the same size, so one index serves both.
            r.lengths.push_back(r.lengths.back() + Distance(r.samples.back(), p));
            r.samples.push_back(p);
        }
    }
}

// Maps progress to a point by distance travelled, not by segment number. A path with no length
// returns its last sample, which avoids dividing by a zero total.
Vector3 PathPoint(const TweenRecord& r, float p) {
    if (r.samples.size() < 2 || r.lengths.back() <= 0.0f)
        return r.samples.empty() ? Vector3{} : r.samples.back();
    float total = r.lengths.back();
    float d = p * total;
    // Negative progress, from an ease that dips below 0, continues the first piece backwards in a
    // straight line.
    if (d <= 0.0f) return LerpUnclamped(r.samples[0], r.samples[1], d / std::max(r.lengths[1], 1e-6f));
    // Overshoot runs on along the last piece. With a total of 6 and a last piece of 4, p = 1.1
    // gives d = 6.6 and a factor of 1.15.
    if (d >= total) {
        std::size_t last = r.samples.size() - 1;
        float seg = std::max(r.lengths[last] - r.lengths[last - 1], 1e-6f);
        return LerpUnclamped(r.samples[last - 1], r.samples[last], 1.0f + (d - total) / seg);
    }
    // Here d lies strictly between 0 and the total, so hi is at least 1 and inside the vector. For
    // lengths 0, 2, 6 and p = 0.5, d is 3, hi is 2, lo is 1 and the factor is 0.25.
    auto it = std::upper_bound(r.lengths.begin(), r.lengths.end(), d);
    std::size_t hi = static_cast<std::size_t>(it - r.lengths.begin());
    std::size_t lo = hi - 1;
    float seg = std::max(r.lengths[hi] - r.lengths[lo], 1e-6f);
    return LerpUnclamped(r.samples[lo], r.samples[hi], (d - r.lengths[lo]) / seg);
}
Vector4 ToV4(Vector2 v) {
    return {v.x, v.y, 0.0f, 0.0f};
}
Vector4 ToV4(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// Reads where the tween starts from, after its delay, so changes made while it waited are
// respected. The transform kinds use t unchecked: callers must have ruled out TargetGone first.
void CaptureStart(TweenRecord& r) {
    r.started = true;
    Transform* t = r.transform.Get();
    switch (r.kind) {
    case TweenKind::Move:
        r.from = ToV4(t->Position());
        break;
    case TweenKind::LocalMove:
        r.from = ToV4(t->LocalPosition());
        break;
    case TweenKind::Scale:
        r.from = ToV4(t->LocalScale());
        break;
    case TweenKind::Rotate:
        r.qFrom = t->Rotation();
        r.eulerFrom = t->EulerAngles();
        // The sum replaces eulerTo, so running this twice would add the offset twice.
        if (r.relative) r.eulerTo = r.eulerFrom + r.eulerTo;
        r.qTo = Quaternion::Euler(r.eulerTo);
        break;
    case TweenKind::LocalRotate:
        r.qFrom = t->LocalRotation();
        r.eulerFrom = t->LocalEulerAngles();
        if (r.relative) r.eulerTo = r.eulerFrom + r.eulerTo;
        r.qTo = Quaternion::Euler(r.eulerTo);
        break;
    case TweenKind::LookAt: {
        r.qFrom = t->Rotation();
        // The direction is worked out once; if the transform moves during the tween, the goal
        // rotation does not follow.
        Vector3 d = r.to.XYZ() - t->Position();
        // A transform standing on its target has no direction to look in, so it keeps its
        // rotation.
        r.qTo = d.SqrMagnitude() > 1e-12f ? Quaternion::LookRotation(d, r.up) : r.qFrom;
        break;
    }
    case TweenKind::Path:
        SamplePath(r, t->Position());
        break;
    case TweenKind::LocalPath:
        SamplePath(r, t->LocalPosition());
        break;
    case TweenKind::Float:
        // Without a getter the tween starts from 0.
        r.from = {r.getF ? r.getF() : 0.0f, 0, 0, 0};
        break;
    case TweenKind::Vec2:
        r.from = ToV4(r.getV2 ? r.getV2() : Vector2{});
        break;
    case TweenKind::Vec3:
        r.from = ToV4(r.getV3 ? r.getV3() : Vector3{});
        break;
    case TweenKind::Color:
        r.from = ToV4(r.getC ? r.getC() : Color{});
        break;
    case TweenKind::Call:
        break;
    }
    // Rotations have added their offset above. LookAt and the paths take their points as absolute,
    // whatever the relative flag says.
    if (r.relative && r.kind != TweenKind::Rotate && r.kind != TweenKind::LocalRotate &&
        r.kind != TweenKind::LookAt && r.kind != TweenKind::Path && r.kind != TweenKind::LocalPath)
        r.to = r.from + r.to;
}

// Axes outside the mask keep their present value, so MoveX and MoveY can run on one transform
// together. Mask 2 with current (1, 2, 3) and value (0, 9, 0) gives (1, 9, 3).
Vector3 Masked(Vector3 current, Vector4 value, std::uint8_t mask) {
    return {(mask & 1) ? value.x : current.x, (mask & 2) ? value.y : current.y,
            (mask & 4) ? value.z : current.z};
}

// p is the eased progress; Back and Elastic go past 0..1, so nothing here clamps.
void Apply(TweenRecord& r, float p) {
    // Computed for every kind, though rotations and paths go on to use their own fields instead.
    Vector4 v = r.from + (r.to - r.from) * p;
    Transform* t = r.transform.Get();
    switch (r.kind) {
    case TweenKind::Move:
        t->SetPosition(Masked(t->Position(), v, r.axisMask));
        break;
    case TweenKind::LocalMove:
        t->SetLocalPosition(Masked(t->LocalPosition(), v, r.axisMask));
        break;
    case TweenKind::Scale:
        t->SetLocalScale(v.XYZ());
        break;
    case TweenKind::Rotate:
    case TweenKind::LocalRotate: {
        // Fast blends the two orientations, where whole turns vanish. The other way blends the
        // angles themselves, so going from 0 to 720 degrees really turns twice.
        Quaternion q = r.rotateMode == RotateMode::Fast
                           ? Quaternion::SlerpUnclamped(r.qFrom, r.qTo, p)
                           : Quaternion::Euler(LerpUnclamped(r.eulerFrom, r.eulerTo, p));
        if (r.kind == TweenKind::Rotate)
            t->SetRotation(q);
        else
            t->SetLocalRotation(q);
        break;
    }
    case TweenKind::LookAt:
        t->SetRotation(Quaternion::SlerpUnclamped(r.qFrom, r.qTo, p));
        break;
    case TweenKind::Path:
        t->SetPosition(PathPoint(r, p));
        break;
    case TweenKind::LocalPath:
        t->SetLocalPosition(PathPoint(r, p));
        break;
    case TweenKind::Float:
        if (r.setF) r.setF(v.x);
        break;
    case TweenKind::Vec2:
        if (r.setV2) r.setV2({v.x, v.y});
        break;
    case TweenKind::Vec3:
        if (r.setV3) r.setV3(v.XYZ());
        break;
    case TweenKind::Color:
        if (r.setC) r.setC({v.x, v.y, v.z, v.w});
        break;
    case TweenKind::Call:
        break;
    }
}

// Going backwards mirrors the time before easing, so the way back retraces the way out. At 1.5 s
// of a 2 s return leg, t is 0.25, the same as 0.5 s into the outward leg.
float Progress(const TweenRecord& r, float elapsed) {
    float t = r.duration > 0.0f ? elapsed / r.duration : 1.0f;
    if (r.backwards) t = 1.0f - t;
    return EaseEvaluate(r.ease, t);
}

// Runs the completion, after the record is released so that the callback may start new tweens freely.
void Complete(TweenPool& pool, TweenRecord& r) {
    // Moved out first, because Free overwrites the record and the callback with it.
    std::function<void()> fn = std::move(r.onComplete);
    pool.Free(r);
    if (fn) fn();
}

// Jumps a tween to its end for the kills that complete. One still waiting out its delay captures
// its start first, since Apply needs it. A delayed call has nothing to apply, so its function
// simply runs now.
void FinishAt(TweenPool& pool, TweenRecord& r, bool runCompletion) {
    if (!r.started) CaptureStart(r);
    // The end value: the far end, or the start again after an even number of yoyo legs.
    bool endBackwards = r.loopType == LoopType::Yoyo && r.loops > 0 && (r.loops % 2 == 0);
    r.backwards = endBackwards;
    // Two yoyo loops end on the start value, three on the far one; an endless yoyo has loops -1
    // and also ends on the far one.
    Apply(r, EaseEvaluate(r.ease, endBackwards ? 0.0f : 1.0f));
    if (runCompletion)
        Complete(pool, r);
    else
        pool.Free(r);
}

// A null transform takes no slot and yields a default TweenRef. The callers go through Resolve
// before they write to a record.
TweenRef StartTransform(TweenKind kind, Transform* t, float duration) {
    if (t == nullptr) return {};
    TweenPool& pool = TweenPool::Get();
    TweenRef ref = pool.Allocate(kind, duration);
    TweenRecord* r = pool.Resolve(ref);
    r->transform = ObjPtr<Transform>(t);
    r->target = t;
    r->targetHandle = t->Handle();
    return ref;
}

TweenRef MoveAxes(TweenKind kind, Transform* t, Vector3 to, std::uint8_t mask, float duration) {
    TweenRef ref = StartTransform(kind, t, duration);
    if (TweenRecord* r = TweenPool::Get().Resolve(ref)) {
        r->to = ToV4(to);
        r->axisMask = mask;
    }
    return ref;
}

// Starts a tween that drives no transform. `assign` is called before this returns, so the lambdas
// passed in may capture their caller's arguments by reference.
template <typename Fn>
TweenRef StartGeneric(TweenKind kind, float duration, const Object* target, Fn&& assign) {
    TweenPool& pool = TweenPool::Get();
    TweenRef ref = pool.Allocate(kind, duration);
    TweenRecord* r = pool.Resolve(ref);
    if (target != nullptr) {
        r->target = target;
        r->targetHandle = target->Handle();
    }
    assign(*r);
    return ref;
}

} // namespace

// Like the setters after it, does nothing on a stale handle and returns the handle so that calls
// can be chained.
TweenRef& TweenRef::SetEase(Ease ease) {
    if (TweenRecord* r = TweenPool::Get().Resolve(*this)) r->ease = ease;
    return *this;
}

TweenRef& TweenRef::SetDelay(float seconds) {
    if (TweenRecord* r = TweenPool::Get().Resolve(*this)) r->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

TweenRef& TweenRef::SetUpdate(TweenTime time) {
    if (TweenRecord* r = TweenPool::Get().Resolve(*this)) r->time = time;
    return *this;
}

TweenRef& TweenRef::SetLoops(int loops, LoopType type) {
    if (TweenRecord* r = TweenPool::Get().Resolve(*this)) {
        // Any negative count means endless, and 0 is taken as a single pass.
        r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        r->loopType = type;
    }
    return *this;
}

// Read when the start is captured, so it has no effect on a tween that is already running.
TweenRef& TweenRef::SetRelative(bool relative) {
    if (TweenRecord* r = TweenPool::Get().Resolve(*this)) r->relative = relative;
    return *this;
}

// Replaces the earlier callback. For a DelayedCall that is the delayed function itself, which is
// stored in the same field.
TweenRef& TweenRef::OnComplete(std::function<void()> fn) {
    if (TweenRecord* r = TweenPool::Get().Resolve(*this)) r->onComplete = std::move(fn);
    return *this;
}

// Changes which object Kill and IsTweening match and whose death ends the tween. Null unties it,
// though a transform kind still ends with its transform.
TweenRef& TweenRef::SetTarget(const Object* target) {
    if (TweenRecord* r = TweenPool::Get().Resolve(*this)) {
        r->target = target;
        r->targetHandle = target != nullptr ? target->Handle() : ObjectHandle{};
    }
    return *this;
}

// Holds the delay as well as the progress, since Update skips a paused tween before counting
// either.
TweenRef& TweenRef::Pause() {
    if (TweenRecord* r = TweenPool::Get().Resolve(*this)) r->paused = true;
    return *this;
}

TweenRef& TweenRef::Play() {
    if (TweenRecord* r = TweenPool::Get().Resolve(*this)) r->paused = false;
    return *this;
}

// Completing needs a living target to write to; when it is gone, the tween is dropped without its
// callback.
void TweenRef::Kill(bool complete) {
    TweenPool& pool = TweenPool::Get();
    TweenRecord* r = pool.Resolve(*this);
    if (r == nullptr) return;
    if (!complete || TargetGone(*r)) {
        pool.Free(*r);
        return;
    }
    FinishAt(pool, *r, true);
}

// Stays true for a tween that is paused or waiting out its delay.
bool TweenRef::IsActive() const {
    return TweenPool::Get().Resolve(*this) != nullptr;
}

bool TweenRef::IsPlaying() const {
    TweenRecord* r = TweenPool::Get().Resolve(*this);
    return r != nullptr && !r->paused && r->delayElapsed >= r->delay;
}

float TweenRef::Elapsed() const {
    TweenRecord* r = TweenPool::Get().Resolve(*this);
    return r != nullptr ? r->elapsed : 0.0f;
}

float TweenRef::Duration() const {
    TweenRecord* r = TweenPool::Get().Resolve(*this);
    return r != nullptr ? r->duration : 0.0f;
}

namespace Tweens {

TweenRef Move(Transform* t, Vector3 to, float duration) {
    return MoveAxes(TweenKind::Move, t, to, 7, duration);
}
// The zeros on the other axes are placeholders that the mask keeps from being written.
TweenRef MoveX(Transform* t, float to, float duration) {
    return MoveAxes(TweenKind::Move, t, {to, 0, 0}, 1, duration);
}
TweenRef MoveY(Transform* t, float to, float duration) {
    return MoveAxes(TweenKind::Move, t, {0, to, 0}, 2, duration);
}
TweenRef MoveZ(Transform* t, float to, float duration) {
    return MoveAxes(TweenKind::Move, t, {0, 0, to}, 4, duration);
}
TweenRef LocalMove(Transform* t, Vector3 to, float duration) {
    return MoveAxes(TweenKind::LocalMove, t, to, 7, duration);
}
TweenRef LocalMoveX(Transform* t, float to, float duration) {
    return MoveAxes(TweenKind::LocalMove, t, {to, 0, 0}, 1, duration);
}
TweenRef LocalMoveY(Transform* t, float to, float duration) {
    return MoveAxes(TweenKind::LocalMove, t, {0, to, 0}, 2, duration);
}
TweenRef LocalMoveZ(Transform* t, float to, float duration) {
    return MoveAxes(TweenKind::LocalMove, t, {0, 0, to}, 4, duration);
}
TweenRef Scale(Transform* t, Vector3 to, float duration) {
    return MoveAxes(TweenKind::Scale, t, to, 7, duration);
}
TweenRef Scale(Transform* t, float to, float duration) {
    return Scale(t, Vector3{to, to, to}, duration);
}

TweenRef Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    TweenRef ref = StartTransform(TweenKind::Rotate, t, duration);
    if (TweenRecord* r = TweenPool::Get().Resolve(ref)) {
        r->eulerTo = euler;
        r->rotateMode = mode;
    }
    return ref;
}

TweenRef LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    TweenRef ref = StartTransform(TweenKind::LocalRotate, t, duration);
    if (TweenRecord* r = TweenPool::Get().Resolve(ref)) {
        r->eulerTo = euler;
        r->rotateMode = mode;
    }
    return ref;
}

// Goes through Euler angles because CaptureStart builds qTo from eulerTo and would overwrite a
// quaternion stored here.
TweenRef RotateQuaternion(Transform* t, Quaternion to, float duration) {
    return Rotate(t, to.EulerAngles(), duration);
}

// Copies the waypoints, as the span does not own them and they are sampled only when the tween
// starts. The transform's own position then becomes the first point.
TweenRef Path(Transform* t, std::span<const Vector3> waypoints, float duration, PathType type) {
    TweenRef ref = StartTransform(TweenKind::Path, t, duration);
    if (TweenRecord* r = TweenPool::Get().Resolve(ref)) {
        r->waypoints.assign(waypoints.begin(), waypoints.end());
        r->pathType = type;
    }
    return ref;
}

TweenRef LocalPath(Transform* t, std::span<const Vector3> waypoints, float duration, PathType type) {
    TweenRef ref = StartTransform(TweenKind::LocalPath, t, duration);
    if (TweenRecord* r = TweenPool::Get().Resolve(ref)) {
        r->waypoints.assign(waypoints.begin(), waypoints.end());
        r->pathType = type;
    }
    return ref;
}

TweenRef LookAt(Transform* t, Vector3 worldTarget, float duration, Vector3 up) {
    TweenRef ref = StartTransform(TweenKind::LookAt, t, duration);
    if (TweenRecord* r = TweenPool::Get().Resolve(ref)) {
        r->to = ToV4(worldTarget);
        r->up = up;
    }
    return ref;
}

// The getter is asked once, when the tween starts; the setter is called on each update that
// advances it. With a null target no object's death ends it.
TweenRef To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
            const Object* target) {
    return StartGeneric(TweenKind::Float, duration, target, [&](TweenRecord& r) {
        r.getF = std::move(getter);
        r.setF = std::move(setter);
        r.to = {to, 0, 0, 0};
    });
}

TweenRef To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to, float duration,
            const Object* target) {
    return StartGeneric(TweenKind::Vec2, duration, target, [&](TweenRecord& r) {
        r.getV2 = std::move(getter);
        r.setV2 = std::move(setter);
        r.to = ToV4(to);
    });
}

TweenRef To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float duration,
            const Object* target) {
    return StartGeneric(TweenKind::Vec3, duration, target, [&](TweenRecord& r) {
        r.getV3 = std::move(getter);
        r.setV3 = std::move(setter);
        r.to = ToV4(to);
    });
}

// An ease that overshoots passes the setter channels beyond the start and end colours.
TweenRef To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration,
            const Object* target) {
    return StartGeneric(TweenKind::Color, duration, target, [&](TweenRecord& r) {
        r.getC = std::move(getter);
        r.setC = std::move(setter);
        r.to = ToV4(to);
    });
}

// A tween with no duration whose function is kept as its completion. Update runs it once the delay
// has passed, and drops it uncalled if the target dies first.
TweenRef DelayedCall(float delay, std::function<void()> fn, const Object* target) {
    return StartGeneric(TweenKind::Call, 0.0f, target, [&](TweenRecord& r) {
        r.delay = delay > 0.0f ? delay : 0.0f;
        r.onComplete = std::move(fn);
    });
}

int Kill(const Object* target, bool complete) {
    // Without this, null would match each tween that has no target.
    if (target == nullptr) return 0;
    TweenPool& pool = TweenPool::Get();
    int count = 0;
    // Completions may start or kill tweens; walk a snapshot of the indices.
    for (std::size_t i = 0; i < pool.active.size(); ++i) {
        TweenRecord& r = pool.records[pool.active[i]];
        if (!r.alive || r.target != target) continue;
        ++count;
        if (complete && !TargetGone(r))
            FinishAt(pool, r, true);
        else
            pool.Free(r);
    }
    return count;
}

void KillAll(bool complete) {
    TweenPool& pool = TweenPool::Get();
    for (std::size_t i = 0; i < pool.active.size(); ++i) {
        TweenRecord& r = pool.records[pool.active[i]];
        if (!r.alive) continue;
        // As in Kill, a tween with a dead target is released without its completion.
        if (complete && !TargetGone(r))
            FinishAt(pool, r, true);
        else
            pool.Free(r);
    }
}

// Paused and delayed tweens count as well.
bool IsTweening(const Object* target) {
    TweenPool& pool = TweenPool::Get();
    for (std::uint32_t index : pool.active) {
        const TweenRecord& r = pool.records[index];
        if (r.alive && r.target == target && target != nullptr) return true;
    }
    return false;
}

int ActiveCount() {
    TweenPool& pool = TweenPool::Get();
    int count = 0;
    for (std::uint32_t index : pool.active)
        if (pool.records[index].alive) ++count;
    return count;
}

// Advances each live tween by one frame's delta. Setters and completions may start or kill tweens
// on the way, so liveness is tested per entry and the active list is compacted only after the
// loop.
void Update() {
    TweenPool& pool = TweenPool::Get();
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // Tweens started by callbacks during this pass begin next frame.
    const std::size_t count = pool.active.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenRecord& r = pool.records[pool.active[i]];
        if (!r.alive) continue;
        if (TargetGone(r)) {
            // Its object is gone: end quietly, no callback.
            pool.Free(r);
            continue;
        }
        if (r.paused) continue;
        float dt = r.time == TweenTime::Scaled ? scaled : unscaled;
        if (r.delayElapsed < r.delay) {
            r.delayElapsed += dt;
            if (r.delayElapsed < r.delay) continue;
            // The part of the frame beyond the delay goes to the tween itself: with a 0.5 s delay,
            // 0.48 plus a 0.04 s frame leaves 0.02 to run.
            dt = r.delayElapsed - r.delay;
        }
        if (r.kind == TweenKind::Call) {
            Complete(pool, r);
            continue;
        }
        if (!r.started) CaptureStart(r);
        r.elapsed += dt;
        bool finished = false;
        if (r.elapsed >= r.duration) {
            // Whole loops completed in this frame (a long hitch may complete many at once).
            double passed = r.duration > 0.0f ? std::floor(static_cast<double>(r.elapsed) / r.duration) : 1.0;
            // A zero-length tween finishes here even when it is endless, as it has no loop to be
            // partway through.
            if (r.duration <= 0.0f ||
                (r.loops != -1 && static_cast<double>(r.loopsDone) + passed >= r.loops)) {
                finished = true;
            } else {
                // Keeps the remainder so that loops do not drift: 2.3 s into a 1 s tween counts
                // two loops and leaves 0.3.
                r.elapsed = static_cast<float>(r.elapsed - passed * r.duration);
                // The cap keeps an endless tween's counter within an int.
                r.loopsDone = static_cast<int>(std::min(static_cast<double>(r.loopsDone) + passed, 1.0e9));
                // An even number of legs brings the direction back to what it was; only an odd one
                // flips it.
                if (r.loopType == LoopType::Yoyo && std::fmod(passed, 2.0) == 1.0) r.backwards = !r.backwards;
            }
        }
        if (finished) {
            // Taken before Apply, so the completion still runs if the setter kills this tween,
            // which would wipe the record.
            std::function<void()> fn = std::move(r.onComplete);
            bool endBackwards = r.loopType == LoopType::Yoyo && r.loops > 0 && (r.loops % 2 == 0);
            r.backwards = endBackwards;
            Apply(r, EaseEvaluate(r.ease, endBackwards ? 0.0f : 1.0f));
            // If the setter has already killed the tween, a second Free would queue its slot twice
            // and two tweens could share it.
            if (r.alive) pool.Free(r);
            if (fn) fn();
            continue;
        }
        Apply(r, Progress(r, r.elapsed));
    }
    pool.Compact();
}

// Ends everything without callbacks. The records stay, because clearing them would restart
// generations at 1 and let old handles match new tweens.
void Reset() {
    TweenPool& pool = TweenPool::Get();
    for (TweenRecord& r : pool.records)
        if (r.alive) pool.Free(r);
    pool.Compact();
}

} // namespace Tweens
