// DisProxy: fades or dissolves the renderers of its object's children over a second, then hides the object.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjPtr.h"

class MeshRenderer;

enum class DisType { Transparent = 0, dissolve = 1 };

// Template fields: {"type": "DisProxy", "disType": "Transparent" | "dissolve"}.
// It does nothing until SetDis starts a run; a run ends once, hiding the object and running the action.
class DisProxy : public Behaviour {
public:
    static constexpr float SET_TIME = 1.0f;

    DisProxy() = default;
    DisProxy(const DisProxy& o) : Behaviour(o), disType(o.disType) {}

    // Runs to `_target` (1: from 0 up to whole; 0: from 1 down to gone) in SET_TIME of boosted time.
    void SetDis(float _target, DisType _disType, std::function<void()> _action);
    // Transparent: the alpha of every material colour; dissolve: the material's "_Progress".
    void SetDisValue(float value);
    bool Running() const { return m_running; }

    void Awake() override;
    void Update() override;
    void ReadFields(FieldReader& reader) override;

    std::vector<ObjPtr<MeshRenderer>> targetList;
    float curTime = 0.0f;
    std::function<void()> action;
    float targetValue = 0.0f;
    DisType disType = DisType::Transparent;

private:
    bool m_running = false;
};
