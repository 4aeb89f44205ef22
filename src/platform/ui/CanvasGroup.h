// CanvasGroup: a transparency and interaction switch over a whole subtree (window fades).
#pragma once

#include "platform/engine/Component.h"

class GameObject;

// Alpha multiplies down the tree through nested groups; interactable false disables every button
// below; blocksRaycasts false lets taps fall through the subtree to whatever lies behind it.
class CanvasGroup : public Component {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;

    float Alpha() const { return m_alpha; }
    void SetAlpha(float a) { m_alpha = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); }
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { m_blocksRaycasts = on; }
    // Stops the walk up the tree: groups above this one do not apply below it.
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { m_ignoreParentGroups = on; }

    void ReadFields(FieldReader& reader) override;

    // The combined alpha of every group from the object up to the root (1 without groups).
    static float EffectiveAlpha(const GameObject* go);
    // False when any group above says not interactable.
    static bool AllowsInteraction(const GameObject* go);
    // False when any group above says taps pass through.
    static bool AllowsRaycasts(const GameObject* go);

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};
