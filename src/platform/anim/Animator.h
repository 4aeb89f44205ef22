// Animator: a small state machine of procedural clips driven by trigger, bool, float and integer parameters.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjPtr.h"

class Transform;

// Behaviours on the animator's object that implement this hear its clips' events by function name
// ("ThrowBomb", "OnAnimFinish").
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(std::string_view function) = 0;
};

enum class AnimParamType { Trigger, Bool, Float, Int };

struct AnimParam {
    std::string name;
    AnimParamType type = AnimParamType::Bool;
    float value = 0.0f;
    float defaultValue = 0.0f;
};

struct AnimEvent {
    // Normalised time in the clip's pass, 0..1.
    float time = 1.0f;
    std::string function;
};

struct AnimState {
    std::string name;
    AnimClip clip;
    float speed = 1.0f;
    // Child paths from the animator's object ("." for the object itself); empty: every direct child,
    // or the object itself when it has none.
    std::vector<std::string> targets;
    std::vector<AnimEvent> events;
    // Bindings the state moves (filled when the animator binds).
    std::vector<int> bindings;
};

enum class AnimConditionMode { Trigger, If, IfNot, Greater, Less, Equals };

struct AnimCondition {
    AnimConditionMode mode = AnimConditionMode::If;
    int parameter = -1;
    float threshold = 0.0f;
};

struct AnimTransition {
    // -1: from any state.
    int from = -1;
    int to = 0;
    std::vector<AnimCondition> conditions;
    // Negative: no exit time. Otherwise the transition waits until the normalised time reaches it.
    float exitTime = -1.0f;
    // Seconds of cross-fade; 0 cuts.
    float duration = 0.0f;
};

// Template fields:
//   {"type": "Animator", "speed": 1, "defaultState": "Idle",
//    "parameters": [{"name": "isOpen", "type": "bool", "default": false}],
//    "states": [{"name": "Idle", "clip": "idle", "duration": 1, "loop": true, "amplitude": 1,
//                "axis": [0, 1, 0], "speed": 1, "targets": ["Body"],
//                "events": [{"time": 0.5, "function": "ThrowBomb"}]}],
//    "transitions": [{"from": "Any", "to": "Sit", "trigger": "Seat", "duration": 0.1},
//                    {"from": "Idle", "to": "Walk", "bool": "Move", "value": true},
//                    {"from": "Walk", "to": "Idle", "bool": "Move", "value": false},
//                    {"from": "Pop", "to": "Idle", "exitTime": 1}]}
// Parameters named by transitions exist without being listed; setting a parameter no transition reads
// is allowed and simply stored. A trigger stays set until a transition uses it or ResetTrigger.
// Leaving the active hierarchy puts the targets back at rest and the machine in its default state; the
// parameters keep their values, so a shown-again object follows them at once.
class Animator : public Behaviour {
public:
    Animator() = default;
    Animator(const Animator& o);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const { return FindParam(name) >= 0; }

    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

    // Puts every target back at rest, binds the targets again (rest poses taken afresh), resets the
    // parameters and starts the default state from its beginning.
    void Rebind();
    // Jumps to a state (no fade); false when there is none of that name.
    bool Play(std::string_view state, float normalisedTime = 0.0f);
    bool CrossFade(std::string_view state, float seconds);

    std::string_view CurrentStateName() const;
    bool IsInState(std::string_view state) const { return CurrentStateName() == state; }
    // Passes of the current state's clip since it began (1.5 = halfway through the second pass).
    float NormalizedTime() const { return m_time; }
    bool IsInTransition() const { return m_fadeFrom >= 0; }

    // Besides AnimationEventReceiver behaviours: one extra listener (tests, code-built objects).
    void SetEventListener(std::function<void(std::string_view)> listener) {
        m_listener = std::move(listener);
    }

    // Building by code: states, transitions and parameters, then they apply from the next frame.
    int AddState(AnimState state);
    void AddTransition(AnimTransition transition);
    int AddParameter(std::string_view name, AnimParamType type, float defaultValue = 0.0f);
    int StateIndex(std::string_view name) const;
    void SetDefaultState(std::string_view name);
    const std::vector<AnimState>& States() const { return m_states; }

    // Advances the machine by dt scaled seconds (Update does this with the frame time).
    void Advance(float dt);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void ReadFields(FieldReader& reader) override;

private:
    struct Binding {
        ObjPtr<Transform> target;
        std::string path;
        Vector3 restPosition;
        Quaternion restRotation;
        Vector3 restScale = Vector3::One();
        AnimPose applied;
        // What the pose last wrote to the target (read back as the target keeps it), once `written`.
        bool written = false;
        Vector3 writtenPosition;
        Quaternion writtenRotation;
        Vector3 writtenScale;
    };
    int FindParam(std::string_view name) const;
    int EnsureParam(std::string_view name, AnimParamType type);
    void Bind();
    void ToRest();
    void Enter(int state, float normalisedTime, float fade);
    bool ConditionsHold(const AnimTransition& t) const;
    void EvaluateTransitions();
    void FireEvents(const AnimState& s, float from, float to);
    void ApplyPose();
    int BindingFor(const std::string& path);
    Transform* Resolve(const std::string& path) const;

    std::vector<AnimParam> m_params;
    std::vector<AnimState> m_states;
    std::vector<AnimTransition> m_transitions;
    std::vector<Binding> m_bindings;
    std::vector<AnimPose> m_scratch;
    std::function<void(std::string_view)> m_listener;
    std::string m_defaultName;
    int m_default = 0;
    int m_state = -1;
    float m_time = 0.0f;
    int m_fadeFrom = -1;
    float m_fadeFromTime = 0.0f;
    float m_fadeElapsed = 0.0f;
    float m_fadeDuration = 0.0f;
    float m_speed = 1.0f;
    bool m_bound = false;
    bool m_warnedTargets = false;
    // Bumped on every state change, so an event handler that changes state stops the events after it.
    std::uint32_t m_generation = 0;
};
