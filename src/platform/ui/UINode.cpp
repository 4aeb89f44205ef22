// UINode: a table by object slot of each object's interface components.
#include "platform/ui/UINode.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace {

// Keeps one entry per object slot, holding the object's interface components already cast to their
// types. UINode::Of indexes the shared table by handle, compares what it stored with the object's
// present state, and runs the casts again when something differs. The defaults cannot match a real
// object, as no component list has the largest possible count, so a new entry is filled on first
// use.
struct Slot {
    std::uint32_t generation = ~0u;
    const Transform* transform = nullptr;
    std::uintptr_t signature = 0;
    std::size_t count = ~std::size_t{0};
    UINode node;
};

std::vector<Slot>& Slots() {
    static std::vector<Slot> slots;
    return slots;
}

// Changes whenever a component is added, removed or replaced, with no cast needed to tell.
std::uintptr_t Signature(const GameObject* go) {
    // Mixes the component addresses in list order, so a reordering shows too: addresses 16 then 32
    // give 464, while 32 then 16 give 1008.
    std::uintptr_t s = 0;
    for (const auto& c : go->Components())
        s = (s * 31u) ^ reinterpret_cast<std::uintptr_t>(c.get());
    return s;
}

} // namespace

const UINode& UINode::Of(const GameObject* go) {
    auto& slots = Slots();
    const ObjectHandle h = go->Handle();
    // Growing may move the entries, so the reference to the slot is taken after this.
    if (h.index >= slots.size()) slots.resize(static_cast<std::size_t>(h.index) + 1);
    Slot& slot = slots[h.index];
    const auto& comps = go->Components();
    const Transform* t = go->GetTransform();
    // The cheap comparisons come first; the walk over the components confirms a match that they
    // cannot settle, such as one component swapped for another.
    if (slot.generation == h.generation && slot.transform == t && slot.count == comps.size()) {
        const std::uintptr_t sig = Signature(go);
        if (sig == slot.signature) return slot.node;
        slot.signature = sig;
    } else {
        slot.signature = Signature(go);
    }
    slot.generation = h.generation;
    slot.transform = t;
    slot.count = comps.size();
    // Built from an empty node, so a component that has been removed leaves no old pointer behind.
    UINode n;
    n.rt = dynamic_cast<RectTransform*>(go->GetTransform());
    for (const auto& comp : comps) {
        Component* c = comp.get();
        // Each component is filed under the first type it matches, and the first component of a
        // kind wins over later ones.
        if (auto* g = dynamic_cast<Graphic*>(c)) {
            if (n.graphic == nullptr) n.graphic = g;
        } else if (auto* grp = dynamic_cast<CanvasGroup*>(c)) {
            if (n.group == nullptr) n.group = grp;
        } else if (auto* cv = dynamic_cast<Canvas*>(c)) {
            if (n.canvas == nullptr) n.canvas = cv;
        } else if (auto* m = dynamic_cast<RectMask2D*>(c)) {
            if (n.mask == nullptr) n.mask = m;
        } else if (auto* l = dynamic_cast<LayoutGroup*>(c)) {
            if (n.layout == nullptr) n.layout = l;
        } else if (auto* f = dynamic_cast<ContentSizeFitter*>(c)) {
            if (n.fitter == nullptr) n.fitter = f;
        } else if (auto* e = dynamic_cast<LayoutElement*>(c)) {
            if (n.element == nullptr) n.element = e;
        }
    }
    slot.node = n;
    return slot.node;
}

void UINode::Clear() {
    // References handed out by Of are dangling after this.
    Slots().clear();
}
