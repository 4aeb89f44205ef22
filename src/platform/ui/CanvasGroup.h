// CanvasGroup: a transparency and interaction switch over a whole subtree (window fades).
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

class GameObject;

// Alpha multiplies down the tree through nested groups; interactable false disables every button
// below; blocksRaycasts false lets taps fall through the subtree to whatever lies behind it.
class CanvasGroup : public Component {
public:
    CanvasGroup() { ++s_version; }
    CanvasGroup(const CanvasGroup& o)
        : Component(o), m_alpha(o.m_alpha), m_interactable(o.m_interactable),
          m_blocksRaycasts(o.m_blocksRaycasts), m_ignoreParentGroups(o.m_ignoreParentGroups) {
        ++s_version;
    }
    ~CanvasGroup() override { ++s_version; }

    float Alpha() const { return m_alpha; }
    void SetAlpha(float a) { m_alpha = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); }
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on) {
        if (on != m_interactable) ++s_version;
        m_interactable = on;
    }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { m_blocksRaycasts = on; }
    // Stops the walk up the tree: groups above this one do not apply below it.
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) {
        if (on != m_ignoreParentGroups) ++s_version;
        m_ignoreParentGroups = on;
    }

    void ReadFields(FieldReader& reader) override;

    // The combined alpha of every group from the object up to the root (1 without groups).
    static float EffectiveAlpha(const GameObject* go);
    // False when any group above says not interactable.
    static bool AllowsInteraction(const GameObject* go);
    // Counts every change that can change AllowsInteraction: a group made, removed, or switched. With
    // Transform::HierarchyVersion it tells a cached answer still holds.
    static std::uint64_t Version() { return s_version; }
    // False when any group above says taps pass through.
    static bool AllowsRaycasts(const GameObject* go);

private:
    static inline std::uint64_t s_version = 0;
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};
