// CanvasGroup: alpha, interaction and raycast blocking over a subtree.
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"

// Reads a group's switches and answers what the groups from an object up to its root add up to.
// The three static queries climb through ParentObject, pass over objects without a group and stop
// after the first group that ignores its parents.
void CanvasGroup::ReadFields(FieldReader& reader) {
    // Counted here because the reads below write the flags directly, past the setters that would
    // count a change.
    ++s_version;
    Component::ReadFields(reader);
    float alpha = m_alpha;
    if (reader.Read("alpha", alpha)) SetAlpha(alpha);
    reader.Read("interactable", m_interactable);
    reader.Read("blocksRaycasts", m_blocksRaycasts);
    reader.Read("ignoreParentGroups", m_ignoreParentGroups);
}

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float alpha = 1.0f;
    for (; go != nullptr; go = go->ParentObject()) {
        const auto* g = go->GetComponent<CanvasGroup>();
        if (g == nullptr) continue;
        // Multiplied before the stop below, so a group that ignores its parents still applies its
        // own alpha: 0.5 inside 0.5 gives 0.25, or 0.5 when the inner one ignores.
        alpha *= g->m_alpha;
        if (g->m_ignoreParentGroups) break;
    }
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    for (; go != nullptr; go = go->ParentObject()) {
        const auto* g = go->GetComponent<CanvasGroup>();
        if (g == nullptr) continue;
        if (!g->m_interactable) return false;
        if (g->m_ignoreParentGroups) break;
    }
    return true;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
    for (; go != nullptr; go = go->ParentObject()) {
        const auto* g = go->GetComponent<CanvasGroup>();
        if (g == nullptr) continue;
        if (!g->m_blocksRaycasts) return false;
        if (g->m_ignoreParentGroups) break;
    }
    return true;
}
