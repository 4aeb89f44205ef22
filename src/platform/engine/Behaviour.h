// Behaviour: a component the frame loop calls (Awake, OnEnable, Start, Update, LateUpdate, ...).
#pragma once

#include <cstddef>

#include "platform/engine/Component.h"

// Awake runs when the behaviour is added to an object that is active in the hierarchy (after the whole
// tree when it comes from a template or Instantiate), otherwise when the object first becomes active.
// OnEnable follows Awake and every later activation; Start runs at the beginning of the first frame in
// which the behaviour is active and enabled, before any Update. OnDestroy runs only for awoken behaviours.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& o) : Component(o), m_enabled(o.m_enabled) {}
    ~Behaviour() override;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // The object left the active hierarchy, whether or not this behaviour was enabled (engine layer use).
    virtual void OnObjectDeactivated() {}

    bool Awoken() const { return m_awoken; }
    bool Started() const { return m_started; }

private:
    friend class Engine;
    friend class GameObject;
    // Every frame while started and enabled. Most behaviours have neither: the base ones tell the engine,
    // which stops calling them for this behaviour. Overrides may be public; the base ones stay private,
    // so that no override can call them and be taken for a behaviour without a frame callback.
    virtual void Update();
    virtual void LateUpdate();

    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    // OnEnable has run and OnDisable has not yet answered it.
    bool m_enableCalled = false;
    bool m_registered = false;
    // False once the base Update or LateUpdate ran: the behaviour has none of its own.
    bool m_hasUpdate = true;
    bool m_hasLateUpdate = true;
    std::size_t m_engineIndex = 0;
};
