// LayoutGroup: shared fields and child placement of the layout groups.
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include <vector>

#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UINode.h"

// Gives the layout groups their common steps: choosing which children take part, and pinning each
// at a computed place. A derived SetLayout calls CollectChildren, works out positions, then calls
// PlaceChild for each child. Enabling, disabling or loading a group marks the layout as changed.
RectTransform* LayoutGroup::Self() const {
    return UINode::Of(GetGameObject()).rt;
}

void LayoutGroup::CollectChildren(std::vector<RectTransform*>& out) const {
    out.clear();
    for (Transform* child : GetTransform()->Children()) {
        GameObject* go = child->GetGameObject();
        if (!go->ActiveSelf()) continue;
        const UINode& n = UINode::Of(go);
        // Skips children without a RectTransform and those whose LayoutElement opts out.
        if (n.rt == nullptr || (n.element != nullptr && n.element->IgnoreLayout())) continue;
        RectTransform* rt = n.rt;
        out.push_back(rt);
    }
}

void LayoutGroup::OnEnable() {
    RectTransform::MarkLayoutChanged();
}

void LayoutGroup::OnDisable() {
    RectTransform::MarkLayoutChanged();
}

void LayoutGroup::PlaceChild(RectTransform* child, float x, float y, float width, float height) {
    child->m_placedByLayout = true;
    // Anchor setters raise the shared layout version even for an equal value, so the checks spare
    // needless recalculation of cached rectangles.
    if (child->AnchorMin() != Vector2{0.0f, 1.0f}) child->SetAnchorMin({0.0f, 1.0f});
    if (child->AnchorMax() != Vector2{0.0f, 1.0f}) child->SetAnchorMax({0.0f, 1.0f});
    child->SetSizeDelta({width, height});
    Vector2 pivot = child->Pivot();
    // Converts the top-left corner to the pivot, with y turned upwards: a 100 by 50 child at (10,
    // 20) with a centred pivot goes to (60, -45).
    Vector2 target{x + width * pivot.x, -(y + height * (1.0f - pivot.y))};
    if (child->AnchoredPosition() != target) child->SetAnchoredPosition(target);
}

void LayoutGroup::ReadFields(FieldReader& reader) {
    Behaviour::ReadFields(reader);
    // [left, right, top, bottom], or one number for all four.
    if (reader.HasNumber("padding")) {
        float all = 0.0f;
        reader.Read("padding", all);
        m_padding = {all, all, all, all};
    } else if (std::vector<float> pad; reader.Read("padding", pad)) {
        // A list of another length is reported and leaves the padding as it was.
        if (pad.size() == 4)
            m_padding = {pad[0], pad[1], pad[2], pad[3]};
        else
            reader.Fail("padding", "expected a number or [left, right, top, bottom]");
    }
    ReadTextAnchor(reader, "childAlignment", m_childAlignment);
    RectTransform::MarkLayoutChanged();
}
