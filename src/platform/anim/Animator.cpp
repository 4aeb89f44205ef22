// Animator: parameters, transitions, the clip clock, events and putting the pose on the targets.
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

// Runs a state machine over the procedural clips and writes the resulting pose to transforms as an
// offset from their rest pose. ReadFields or the Add methods fill the parameters, states and
// transitions; Bind then turns each state's targets into indices into one shared binding list.
// Update hands the frame time to Advance, which takes at most one transition, moves the clock,
// fires the events passed and ends in ApplyPose. Enter starts a state and raises m_generation, by
// which code that calls event receivers notices that the state changed under it. Disabling puts
// the targets back to rest.
Animator::Animator(const Animator& o)
    : Behaviour(o), m_params(o.m_params), m_states(o.m_states), m_transitions(o.m_transitions),
      m_bindings(o.m_bindings), m_defaultName(o.m_defaultName), m_default(o.m_default), m_speed(o.m_speed) {
    // The copy keeps the original's rest poses (its children were copied mid-motion); targets are found
    // again on the copied tree when it wakes.
    for (Binding& b : m_bindings) {
        // The pointer leads into the original's tree; emptied, it makes Bind look the path up
        // again. b.applied stays, because the copied children stand in that very pose, and written
        // = false makes the first different pose write all three parts.
        b.target.Reset();
        b.written = false;
    }
    // The pose of every frame is blended in this list: its room is taken now, with the copy, not on
    // the copy's first frame.
    m_scratch.reserve(m_bindings.size() * 2);
}

namespace {

// Equal to the bit, so that a value kept is the very value that would have been written.
template <typename T> bool SameBits(const T& a, const T& b) {
    // Unlike ==, this tells 0.0 from -0.0 and finds a NaN equal to the same NaN.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

} // namespace

// ---- parameters ----

int Animator::FindParam(std::string_view name) const {
    for (std::size_t i = 0; i < m_params.size(); ++i)
        if (m_params[i].name == name) return static_cast<int>(i);
    return -1;
}

// A parameter that exists keeps its type and value, even when asked for with another type; the
// type counts only for a new one.
int Animator::EnsureParam(std::string_view name, AnimParamType type) {
    int i = FindParam(name);
    if (i >= 0) return i;
    return AddParameter(name, type);
}

int Animator::AddParameter(std::string_view name, AnimParamType type, float defaultValue) {
    int i = FindParam(name);
    if (i < 0) {
        m_params.push_back(AnimParam{std::string(name), type, defaultValue, defaultValue});
        return static_cast<int>(m_params.size() - 1);
    }
    // Adding a known name again redefines it in place. Its index must not move, since conditions
    // refer to parameters by index.
    m_params[static_cast<std::size_t>(i)].type = type;
    m_params[static_cast<std::size_t>(i)].defaultValue = defaultValue;
    m_params[static_cast<std::size_t>(i)].value = defaultValue;
    return i;
}

void Animator::SetTrigger(std::string_view name) {
    // Every type is kept as one float. A trigger stays at 1 until a transition that names it is
    // taken, or until ResetTrigger or Rebind clears it.
    m_params[static_cast<std::size_t>(EnsureParam(name, AnimParamType::Trigger))].value = 1.0f;
}
void Animator::ResetTrigger(std::string_view name) {
    // Unlike the setters, this does not create a missing parameter.
    if (int i = FindParam(name); i >= 0) m_params[static_cast<std::size_t>(i)].value = 0.0f;
}
void Animator::SetBool(std::string_view name, bool value) {
    m_params[static_cast<std::size_t>(EnsureParam(name, AnimParamType::Bool))].value = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    int i = FindParam(name);
    return i >= 0 && m_params[static_cast<std::size_t>(i)].value != 0.0f;
}
void Animator::SetFloat(std::string_view name, float value) {
    m_params[static_cast<std::size_t>(EnsureParam(name, AnimParamType::Float))].value = value;
}
float Animator::GetFloat(std::string_view name) const {
    int i = FindParam(name);
    return i >= 0 ? m_params[static_cast<std::size_t>(i)].value : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    // A float holds whole numbers exactly only up to 16777216; 16777217 would come back as
    // 16777216.
    m_params[static_cast<std::size_t>(EnsureParam(name, AnimParamType::Int))].value =
        static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
    return static_cast<int>(std::lround(GetFloat(name)));
}

// ---- states ----

int Animator::StateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animator::AddState(AnimState state) {
    // Binding indices are valid only in the animator that made them, so the ones brought along are
    // dropped. Clearing m_bound makes the next Advance bind the new state.
    state.bindings.clear();
    m_states.push_back(std::move(state));
    m_bound = false;
    if (m_states.size() == 1 && m_defaultName.empty()) m_default = 0;
    return static_cast<int>(m_states.size() - 1);
}

void Animator::AddTransition(AnimTransition transition) {
    // Order counts: EvaluateTransitions takes the first transition that holds.
    m_transitions.push_back(std::move(transition));
}

void Animator::SetDefaultState(std::string_view name) {
    m_defaultName = name;
    // The index changes only when the state is already there, so the states have to be added
    // before this call.
    if (int i = StateIndex(name); i >= 0) m_default = i;
}

std::string_view Animator::CurrentStateName() const {
    return m_state >= 0 ? std::string_view(m_states[static_cast<std::size_t>(m_state)].name)
                        : std::string_view();
}

bool Animator::Play(std::string_view state, float normalisedTime) {
    int i = StateIndex(state);
    // An unknown name leaves the running state and its clock untouched.
    if (i < 0) return false;
    Enter(i, normalisedTime, 0.0f);
    return true;
}

bool Animator::CrossFade(std::string_view state, float seconds) {
    int i = StateIndex(state);
    if (i < 0) return false;
    Enter(i, 0.0f, seconds);
    return true;
}

void Animator::Enter(int state, float normalisedTime, float fade) {
    // A fade needs a state to come from; without one, or with 0 seconds, the change is a cut. The
    // outgoing state keeps its own clock and goes on moving while it fades. Only two states blend
    // at a time, so entering a third during a fade drops the oldest.
    if (fade > 0.0f && m_state >= 0) {
        m_fadeFrom = m_state;
        m_fadeFromTime = m_time;
        m_fadeElapsed = 0.0f;
        m_fadeDuration = fade;
    } else {
        m_fadeFrom = -1;
    }
    m_state = state;
    m_time = normalisedTime;
    // Raised even when a state restarts itself, which comparing state indices would miss.
    ++m_generation;
}

// ---- binding the targets ----

Transform* Animator::Resolve(const std::string& path) const {
    Transform* self = GetTransform();
    if (path == ".") return self;
    // "#2" means the third direct child. This is the form Bind makes for a state without targets;
    // an index past the last child finds nothing.
    if (!path.empty() && path[0] == '#') {
        const int index = std::atoi(path.c_str() + 1);
        return index < self->ChildCount() ? self->GetChild(index) : nullptr;
    }
    return self->Find(path);
}

int Animator::BindingFor(const std::string& path) {
    Transform* t = Resolve(path);
    if (t == nullptr) {
        // Bind sets the flag when it finishes, so a missing child is reported by the first binding
        // and not again until Rebind clears it.
        if (!m_warnedTargets)
            Log::WarningF("Animator on {}: child not found \"{}\"", GetGameObject()->Name(), path);
        return -1;
    }
    // Two names for one transform (a path and a default) share one binding, so one pose is written.
    for (std::size_t i = 0; i < m_bindings.size(); ++i)
        if (m_bindings[i].target.Get() == t) return static_cast<int>(i);
    Binding b;
    b.path = path;
    b.target = t;
    // Whatever pose the target has now becomes its rest pose, so it must not be in mid-motion
    // here. Rebind calls ToRest first for this reason.
    b.restPosition = t->LocalPosition();
    b.restRotation = t->LocalRotation();
    b.restScale = t->LocalScale();
    m_bindings.push_back(std::move(b));
    return static_cast<int>(m_bindings.size() - 1);
}

void Animator::Bind() {
    Transform* self = GetTransform();
    if (self == nullptr) return;
    // Bindings carried over from the original of a copy find their targets on the copied tree and keep
    // the original's rest poses.
    for (Binding& b : m_bindings)
        if (!b.target) b.target = Resolve(b.path);
    for (AnimState& s : m_states) {
        // States bound earlier keep their indices when Bind runs again after AddState. One that
        // found none of its targets has an empty list and is tried again.
        if (!s.bindings.empty()) continue;
        auto add = [&](const std::string& path) {
            const int i = BindingFor(path);
            if (i >= 0) s.bindings.push_back(i);
        };
        // Named targets come first; without any, the state moves every direct child, or the object
        // itself when it has no children.
        if (!s.targets.empty()) {
            for (const std::string& p : s.targets)
                add(p);
        } else if (self->ChildCount() == 0) {
            add(".");
        } else {
            // Children go in by index, so two with the same name still get a binding each.
            for (int c = 0; c < self->ChildCount(); ++c)
                add("#" + std::to_string(c));
        }
    }
    m_warnedTargets = true;
    m_bound = true;
    // Twice the count, because ApplyPose keeps an outgoing and an incoming pose for each binding.
    m_scratch.reserve(m_bindings.size() * 2);
}

void Animator::ToRest() {
    for (Binding& b : m_bindings) {
        if (Transform* t = b.target.Get()) {
            t->SetLocalPosition(b.restPosition);
            t->SetLocalRotation(b.restRotation);
            t->SetLocalScale(b.restScale);
        }
        // The targets now carry no offset, and the record has to say so, or ApplyPose would skip a
        // pose equal to the one just taken off.
        b.applied = AnimPose{};
        b.written = false;
    }
}

void Animator::Rebind() {
    // Must come before the bindings are cleared, since they hold the rest poses. Bind then reads
    // those poses back from the targets.
    ToRest();
    m_bindings.clear();
    for (AnimState& s : m_states)
        s.bindings.clear();
    m_bound = false;
    m_warnedTargets = false;
    for (AnimParam& p : m_params)
        p.value = p.defaultValue;
    if (!m_states.empty()) {
        Bind();
        Enter(m_default, 0.0f, 0.0f);
    }
}

// ---- the frame ----

void Animator::Awake() {
    if (m_states.empty()) return;
    Bind();
    // A state chosen by Play before waking is kept.
    if (m_state < 0) Enter(m_default, 0.0f, 0.0f);
}

void Animator::Update() {
    Advance(Time::DeltaTime());
}

void Animator::OnDisable() {
    ToRest();
    // The next enabling starts with the default state from its beginning. Parameters keep their
    // values, pending triggers included; only Rebind resets them.
    if (!m_states.empty()) Enter(m_default, 0.0f, 0.0f);
}

bool Animator::ConditionsHold(const AnimTransition& t) const {
    // The exit time counts passes: 0.75 waits for three quarters of the first one. m_time is not
    // wrapped, so a loop at 1.3 is past it as well. A negative value means no exit time.
    if (t.exitTime >= 0.0f && m_time < t.exitTime) return false;
    // A transition with neither a condition nor an exit time is never taken, instead of being
    // taken at once.
    if (t.conditions.empty() && t.exitTime < 0.0f) return false;
    for (const AnimCondition& c : t.conditions) {
        // A condition without a parameter reads 0, so IfNot holds and If does not.
        const float v = c.parameter >= 0 ? m_params[static_cast<std::size_t>(c.parameter)].value : 0.0f;
        switch (c.mode) {
        case AnimConditionMode::Trigger:
        case AnimConditionMode::If:
            if (v == 0.0f) return false;
            break;
        case AnimConditionMode::IfNot:
            if (v != 0.0f) return false;
            break;
        case AnimConditionMode::Greater:
            if (!(v > c.threshold)) return false;
            break;
        case AnimConditionMode::Less:
            if (!(v < c.threshold)) return false;
            break;
        case AnimConditionMode::Equals:
            // Both sides are rounded, so a value of 2.4 equals a threshold of 2.
            if (std::lround(v) != std::lround(c.threshold)) return false;
            break;
        }
    }
    return true;
}

void Animator::EvaluateTransitions() {
    for (const AnimTransition& t : m_transitions) {
        if (t.from >= 0 && t.from != m_state) continue;
        bool usesTrigger = false;
        for (const AnimCondition& c : t.conditions)
            usesTrigger = usesTrigger || c.mode == AnimConditionMode::Trigger;
        // From any state, a state only restarts itself when a trigger asks for it.
        if (t.from < 0 && t.to == m_state && !usesTrigger) continue;
        // Triggers are used up only once the whole transition holds. One still waiting for its
        // exit time leaves its trigger set for a later frame.
        if (!ConditionsHold(t)) continue;
        for (const AnimCondition& c : t.conditions)
            if (c.mode == AnimConditionMode::Trigger && c.parameter >= 0)
                m_params[static_cast<std::size_t>(c.parameter)].value = 0.0f;
        Enter(t.to, 0.0f, t.duration);
        // One transition a frame: a chain through two states takes at least two frames, and the
        // rest of the list is not looked at.
        return;
    }
}

void Animator::FireEvents(const AnimState& s, float from, float to) {
    // A clock that stands still or runs backwards fires nothing.
    if (s.events.empty() || !(to > from)) return;
    const std::uint32_t generation = m_generation;
    GameObject* go = GetGameObject();
    for (const AnimEvent& e : s.events) {
        // A pass crossing the event's time: from <= k + time < to (the first pass only for clips that hold).
        const float k = std::ceil(from - e.time);
        // For a loop going from 0.9 to 1.2 with an event at 0.1, k is ceil(0.8) = 1 and 1.1 < 1.2,
        // so it fires; from 0.2 to 0.5, k is again 1 and 1.1 is not reached. The start is included
        // and the end is not, so a time on the border of two frames fires once. A step over
        // several passes also fires an event once.
        const bool crossed = s.clip.loop ? (k + e.time < to) : (from <= e.time && e.time < to);
        if (!crossed) continue;
        // Goes by index and asks for the size each time, because a receiver may add or remove
        // components, which would break an iterator.
        for (std::size_t i = 0; i < go->Components().size(); ++i) {
            if (auto* r = dynamic_cast<AnimationEventReceiver*>(go->Components()[i].get()))
                r->OnAnimationEvent(e.function);
            // The receiver may have changed the state or switched the animator off; the remaining
            // events belong to a state that is no longer playing.
            if (m_generation != generation || !IsActiveAndEnabled()) return;
        }
        if (m_listener) m_listener(e.function);
        if (m_generation != generation || !IsActiveAndEnabled()) return;
    }
}

void Animator::Advance(float dt) {
    if (m_states.empty()) return;
    if (!m_bound) Bind();
    if (m_state < 0) Enter(m_default, 0.0f, 0.0f);
    const float d = dt * m_speed;
    // Comes before the clock moves, so exit times are tested against the time reached last frame,
    // and a state entered here already gets this frame's step. It may change m_state, so the
    // current state is looked up only afterwards.
    EvaluateTransitions();

    const AnimState& s = m_states[static_cast<std::size_t>(m_state)];
    const float from = m_time;
    // Turns seconds into passes: 0.1 s of a 2 s clip at speed 1 adds 0.05. The lower bound keeps a
    // duration of 0 from dividing by zero.
    m_time += d * s.speed / std::max(s.clip.duration, 1e-4f);
    if (m_fadeFrom >= 0) {
        const AnimState& f = m_states[static_cast<std::size_t>(m_fadeFrom)];
        m_fadeFromTime += d * f.speed / std::max(f.clip.duration, 1e-4f);
        // The fade runs in seconds scaled by the animator's speed, not by either state's. The
        // absolute value lets it finish when the animator plays backwards.
        m_fadeElapsed += std::fabs(d);
        if (m_fadeElapsed >= m_fadeDuration) m_fadeFrom = -1;
    }
    const std::uint32_t generation = m_generation;
    FireEvents(s, from, m_time);
    // OnDisable has put the targets back to rest by then, and a pose written now would move them
    // off it again. When an event only changed the state, ApplyPose goes on and shows the new one.
    if (m_generation != generation && !IsActiveAndEnabled()) return;
    if (Awoken() && !IsActiveAndEnabled()) return;
    ApplyPose();
}

void Animator::ApplyPose() {
    // The first n entries are the outgoing state's poses, the last n the current state's: with 3
    // bindings, binding 1 uses entries 1 and 4. All start as the rest pose, so a target that a
    // state does not drive returns to rest.
    m_scratch.assign(m_bindings.size() * 2, AnimPose{});
    const std::size_t n = m_bindings.size();
    const AnimState& s = m_states[static_cast<std::size_t>(m_state)];
    const AnimPose cur = s.clip.Sample(m_time);
    for (int b : s.bindings)
        m_scratch[n + static_cast<std::size_t>(b)] = cur;
    float w = 1.0f;
    if (m_fadeFrom >= 0) {
        const AnimState& f = m_states[static_cast<std::size_t>(m_fadeFrom)];
        const AnimPose prev = f.clip.Sample(m_fadeFromTime);
        for (int b : f.bindings)
            m_scratch[static_cast<std::size_t>(b)] = prev;
        // The weight of the current state: 0.1 s into a fade of 0.4 s gives 0.25, a quarter of the
        // new pose and three quarters of the old.
        w = m_fadeDuration > 0.0f ? Mathf::Clamp01(m_fadeElapsed / m_fadeDuration) : 1.0f;
    }
    for (std::size_t i = 0; i < n; ++i) {
        Binding& b = m_bindings[i];
        const AnimPose pose =
            w >= 1.0f ? m_scratch[n + i] : AnimPose::Blend(m_scratch[i], m_scratch[n + i], w);
        // An unchanged pose is skipped before the target is looked at, so whatever else moved the
        // target meanwhile stands until the pose changes.
        if (pose.position == b.applied.position && pose.euler == b.applied.euler &&
            pose.scale == b.applied.scale)
            continue;
        const AnimPose before = b.applied;
        b.applied = pose;
        Transform* t = b.target.Get();
        if (t == nullptr) continue;
        // Most clips move one of the three: a part the pose left as it was, and that nothing else
        // changed on the target since, would be written with the value it has.
        const bool all = !b.written;
        b.written = true;
        if (all || !SameBits(pose.position, before.position) ||
            !SameBits(t->LocalPosition(), b.writtenPosition)) {
            t->SetLocalPosition(b.restPosition + pose.position);
            // Read back from the transform, so that the next bitwise comparison is made with what
            // it really holds.
            b.writtenPosition = t->LocalPosition();
        }
        if (all || !SameBits(pose.euler, before.euler) || !SameBits(t->LocalRotation(), b.writtenRotation)) {
            // With the rest rotation on the left, the offset turns about the target's own axes as
            // they lie at rest.
            t->SetLocalRotation(b.restRotation * Quaternion::Euler(pose.euler));
            b.writtenRotation = t->LocalRotation();
        }
        if (all || !SameBits(pose.scale, before.scale) || !SameBits(t->LocalScale(), b.writtenScale)) {
            // The scale offset is a factor for each axis: a rest scale of 2 with a pose of 1.08
            // gives 2.16.
            t->SetLocalScale(Vector3::Scale(b.restScale, pose.scale));
            b.writtenScale = t->LocalScale();
        }
    }
}

// ---- template fields ----

namespace {

// Reads the conditions of a transition or of one entry of its "conditions" list; parameters a
// condition names exist from then on.
void ReadConditions(FieldReader& r, AnimTransition& t,
                    const std::function<int(const std::string&, AnimParamType)>& param) {
    std::string trigger;
    if (r.Read("trigger", trigger))
        t.conditions.push_back({AnimConditionMode::Trigger, param(trigger, AnimParamType::Trigger), 0.0f});
    bool value = true;
    // Read ahead of "bool" because it decides between If and IfNot; without it the flag has to be
    // true.
    r.Read("value", value);
    std::string flag;
    if (r.Read("bool", flag))
        t.conditions.push_back({value ? AnimConditionMode::If : AnimConditionMode::IfNot,
                                param(flag, AnimParamType::Bool), 0.0f});
    // Optional, so that a threshold of 0 can be told from one not given.
    std::optional<float> greater;
    std::optional<float> less;
    std::optional<float> equals;
    for (auto [key, out] :
         {std::pair{"greater", &greater}, std::pair{"less", &less}, std::pair{"equals", &equals}}) {
        float v = 0.0f;
        if (r.Read(key, v)) *out = v;
    }
    for (const char* kind : {"float", "int"}) {
        std::string name;
        if (!r.Read(kind, name)) continue;
        const int p = param(name, kind[0] == 'f' ? AnimParamType::Float : AnimParamType::Int);
        // Each threshold given adds its own condition and all must hold, so "greater" 0.2 with
        // "less" 0.8 makes a range. With no threshold the parameter is created but nothing is
        // tested.
        if (greater) t.conditions.push_back({AnimConditionMode::Greater, p, *greater});
        if (less) t.conditions.push_back({AnimConditionMode::Less, p, *less});
        if (equals) t.conditions.push_back({AnimConditionMode::Equals, p, *equals});
    }
}

} // namespace

void Animator::ReadFields(FieldReader& reader) {
    Behaviour::ReadFields(reader);
    reader.Read("speed", m_speed);
    bool enabled = true;
    if (reader.Read("enabled", enabled)) SetEnabled(enabled);

    // The order of the sections matters: parameters come first so that conditions find them with
    // their declared type and default, and states come before the default state and the
    // transitions, which look them up by name.
    reader.ReadObjects("parameters", [this](FieldReader& p) {
        std::string name;
        std::string type;
        const bool named = p.Read("name", name);
        p.Read("type", type);
        // A missing or unknown type is reported, yet the parameter is still added, as a bool.
        AnimParamType t = AnimParamType::Bool;
        if (type == "trigger")
            t = AnimParamType::Trigger;
        else if (type == "float")
            t = AnimParamType::Float;
        else if (type == "int")
            t = AnimParamType::Int;
        else if (type != "bool")
            p.Fail("type", "unknown parameter type \"" + type + "\"");
        // A default is a number, or true/false for a bool.
        float def = 0.0f;
        if (bool on = false; p.Has("default") && !p.HasNumber("default")) {
            if (p.Read("default", on)) def = on ? 1.0f : 0.0f;
        } else {
            p.Read("default", def);
        }
        if (name.empty()) {
            if (named || !p.Has("name")) p.Fail("name", "a parameter without a name");
        } else {
            AddParameter(name, t, def);
        }
    });

    reader.ReadObjects("states", [this](FieldReader& j) {
        AnimState s;
        const bool named = j.Read("name", s.name);
        std::string clip;
        if (j.Read("clip", clip) && !clip.empty()) {
            if (auto kind = ParseAnimClipKind(clip))
                s.clip.kind = *kind;
            else
                j.Fail("clip", "unknown clip \"" + clip + "\"");
        }
        // The preset depends on the kind, so it is set after the clip is parsed and before "loop"
        // may override it.
        s.clip.loop = AnimClipLoopsByDefault(s.clip.kind);
        j.Read("loop", s.clip.loop);
        s.clip.duration = 1.0f;
        j.Read("duration", s.clip.duration);
        s.clip.amplitude = 1.0f;
        j.Read("amplitude", s.clip.amplitude);
        j.Read("speed", s.speed);
        j.Read("axis", s.clip.axis);
        j.Read("targets", s.targets);
        j.ReadObjects("events", [&s](FieldReader& e) {
            AnimEvent event;
            e.Read("time", event.time);
            // An event's time is a fraction of one pass.
            event.time = Mathf::Clamp01(event.time);
            e.Read("function", event.function);
            s.events.push_back(std::move(event));
        });
        if (s.name.empty()) {
            // A name of the wrong kind has been reported already.
            if (named || !j.Has("name")) j.Fail("name", "a state without a name");
            return;
        }
        // Written so that a NaN fails too. The state is kept with a duration of 1, so transitions
        // to it still resolve.
        if (!(s.clip.duration > 0.0f)) {
            j.Fail("duration", "state \"" + s.name + "\": duration must be above 0");
            s.clip.duration = 1.0f;
        }
        AddState(std::move(s));
    });

    if (reader.Read("defaultState", m_defaultName)) {
        m_default = StateIndex(m_defaultName);
        // An unknown name falls back to the first state, since Enter uses m_default as an index.
        if (m_default < 0) {
            reader.Fail("defaultState", "no state \"" + m_defaultName + "\"");
            m_default = 0;
        }
    }

    const auto param = [this](const std::string& name, AnimParamType type) {
        return EnsureParam(name, type);
    };
    reader.ReadObjects("transitions", [&](FieldReader& j) {
        AnimTransition t;
        std::string from;
        std::string to;
        j.Read("from", from);
        j.Read("to", to);
        ReadConditions(j, t, param);
        // The entries of the list add to the same transition as the fields beside it, so all of
        // them must hold together.
        j.ReadObjects("conditions", [&](FieldReader& c) { ReadConditions(c, t, param); });
        j.Read("exitTime", t.exitTime);
        j.Read("duration", t.duration);
        t.duration = std::max(0.0f, t.duration);
        // -1 stands for any state but is also what StateIndex gives for an unknown name, so the
        // check below looks at the text as well.
        t.from = from.empty() || from == "Any" ? -1 : StateIndex(from);
        t.to = StateIndex(to);
        if ((t.from < 0 && !from.empty() && from != "Any") || t.to < 0) {
            j.Fail(t.to < 0 ? "to" : "from", "no state \"" + (t.to < 0 ? to : from) + "\"");
            // The transition is dropped, because its target would be used as an index when it is
            // taken.
            return;
        }
        AddTransition(std::move(t));
    });
}
