// Button: click listeners with ids, an interactable switch and a pressed-scale feedback.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjPtr.h"

#include "platform/ui/Graphic.h"

// Listeners run in the order they were added. A listener may add or remove listeners (its own
// included) or close the window the button is on: removals take effect at once, additions from the
// next click on.
class Button : public Behaviour {
public:
    using ListenerId = std::uint32_t;

    Button() = default;
    // A copy has no listeners: they belong to the code that added them, not to the template.
    Button(const Button& o);
    ~Button() override = default;

    // The sound every button plays when a click goes through (a resource path; empty for none).
    static void SetClickSound(std::string path) { s_clickSound = std::move(path); }

    ListenerId AddListener(std::function<void()> fn);
    // False when no listener has this id.
    bool RemoveListener(ListenerId id);
    void RemoveAllListeners();
    std::size_t ListenerCount() const;

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    // Interactable, enabled, on an active object and not switched off by a CanvasGroup above.
    bool IsInteractable() const;

    // 1 turns the feedback off.
    float PressedScale() const { return m_pressedScale; }
    void SetPressedScale(float s) { m_pressedScale = s; }
    // The graphic tinted while pressed or disabled; the Image on the same object unless set.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* g) { m_targetGraphic = g; }

    // What the event system calls. Click runs the listeners when the button is interactable.
    void OnPointerDown();
    void OnPointerUp();
    void Click();
    bool IsPressed() const { return m_pressed; }

    void LateUpdate() override;
    void OnDisable() override;
    void ReadFields(FieldReader& reader) override;
    void RemapReferences(const CloneMap& map) override;

private:
    static inline std::string s_clickSound;
    struct Listener {
        ListenerId id = 0;
        std::function<void()> fn;
    };
    void EndPress();

    std::vector<Listener> m_listeners;
    ListenerId m_nextId = 1;
    int m_invoking = 0;
    bool m_interactable = true;
    float m_pressedScale = 0.92f;
    ObjPtr<Graphic> m_targetGraphic;
    // What the canvas groups above said, and the versions it was worked out at.
    bool GroupsAllowInteraction() const;
    mutable std::uint64_t m_groupsVersion = 0;
    mutable bool m_groupsKnown = false;
    mutable bool m_groupsAllow = true;
    bool m_pressed = false;
    Vector3 m_scaleBeforePress = Vector3::One();
};
