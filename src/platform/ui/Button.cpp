// Button: listeners, press feedback and the state tint of its picture.
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace {
constexpr Color kPressedTint{0.85f, 0.85f, 0.85f, 1.0f};
constexpr Color kDisabledTint{0.62f, 0.62f, 0.62f, 1.0f};
} // namespace

Button::Button(const Button& o)
    : Behaviour(o), m_interactable(o.m_interactable), m_pressedScale(o.m_pressedScale),
      m_targetGraphic(o.m_targetGraphic) {}

Button::ListenerId Button::AddListener(std::function<void()> fn) {
    ListenerId id = m_nextId++;
    m_listeners.push_back({id, std::move(fn)});
    return id;
}

bool Button::RemoveListener(ListenerId id) {
    auto it = std::find_if(m_listeners.begin(), m_listeners.end(),
                           [id](const Listener& l) { return l.id == id && l.fn; });
    if (it == m_listeners.end()) return false;
    if (m_invoking > 0)
        it->fn = nullptr; // compacted once the click is over
    else
        m_listeners.erase(it);
    return true;
}

void Button::RemoveAllListeners() {
    if (m_invoking > 0) {
        for (auto& l : m_listeners)
            l.fn = nullptr;
    } else {
        m_listeners.clear();
    }
}

std::size_t Button::ListenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_listeners.begin(), m_listeners.end(), [](const Listener& l) { return bool(l.fn); }));
}

bool Button::IsInteractable() const {
    return m_interactable && IsActiveAndEnabled() && GroupsAllowInteraction();
}

bool Button::GroupsAllowInteraction() const {
    // Asked every frame by the tint; the walk up the tree is redone only when a group or a parent changed.
    const std::uint64_t version = CanvasGroup::Version() + Transform::HierarchyVersion();
    if (version != m_groupsVersion || !m_groupsKnown) {
        m_groupsAllow = CanvasGroup::AllowsInteraction(GetGameObject());
        m_groupsVersion = version;
        m_groupsKnown = true;
    }
    return m_groupsAllow;
}

Graphic* Button::TargetGraphic() const {
    if (Graphic* g = m_targetGraphic.Get()) return g;
    return GetGameObject()->GetComponent<Graphic>();
}

void Button::Click() {
    if (!IsInteractable()) return;
    if (!s_clickSound.empty()) Audio::PlayEffect(s_clickSound);
    // Only the listeners present when the click began run; a listener removed meanwhile is skipped.
    std::size_t count = m_listeners.size();
    ++m_invoking;
    for (std::size_t i = 0; i < count && i < m_listeners.size(); ++i) {
        if (!m_listeners[i].fn) continue;
        // A listener may remove itself: keep the callable alive while it runs.
        std::function<void()> fn = m_listeners[i].fn;
        fn();
    }
    if (--m_invoking == 0)
        m_listeners.erase(
            std::remove_if(m_listeners.begin(), m_listeners.end(), [](const Listener& l) { return !l.fn; }),
            m_listeners.end());
}

void Button::OnPointerDown() {
    if (!IsInteractable() || m_pressed) return;
    m_pressed = true;
    Transform* t = GetTransform();
    m_scaleBeforePress = t->LocalScale();
    if (m_pressedScale != 1.0f) t->SetLocalScale(m_scaleBeforePress * m_pressedScale);
}

void Button::EndPress() {
    if (!m_pressed) return;
    m_pressed = false;
    Transform* t = GetTransform();
    // Give the scale back only if nobody (a pop animation, a window reset) changed it meanwhile.
    if (m_pressedScale != 1.0f && t->LocalScale() == m_scaleBeforePress * m_pressedScale)
        t->SetLocalScale(m_scaleBeforePress);
}

void Button::OnPointerUp() {
    EndPress();
}

void Button::OnDisable() {
    EndPress();
}

void Button::LateUpdate() {
    if (Graphic* g = TargetGraphic()) {
        Color tint = !IsInteractable() ? kDisabledTint : m_pressed ? kPressedTint : Color::White();
        g->SetStateTint(tint);
    }
}

void Button::ReadFields(FieldReader& reader) {
    Behaviour::ReadFields(reader);
    reader.Read("interactable", m_interactable);
    reader.Read("pressedScale", m_pressedScale);
    reader.ReadRef("targetGraphic", m_targetGraphic);
}

void Button::RemapReferences(const CloneMap& map) {
    Behaviour::RemapReferences(map);
    map.Remap(m_targetGraphic);
}
