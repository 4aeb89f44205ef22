// HorizontalOrVerticalLayoutGroup: one row or one column of children.
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UINode.h"

// Lines children up along one axis, either a row or a column, and measures the room they take.
// Axis numbers (0 for x, 1 for y) let the same code serve both directions, with main running along
// the line and cross running across it. ChildSize is the common measure: SetLayout adds expansion
// to it and places the children, while PreferredSize sums it along main and takes the largest
// across. Both refill m_children before using it.
float HorizontalOrVerticalLayoutGroup::ChildSize(const RectTransform* child, int axis) const {
    bool controls = axis == 0 ? m_childControlWidth : m_childControlHeight;
    if (controls) {
        if (const LayoutElement* e = UINode::Of(child->GetGameObject()).element) {
            float preferred = axis == 0 ? e->PreferredWidth() : e->PreferredHeight();
            if (preferred >= 0.0f) return preferred;
        }
    }
    // Without a usable preference the current rectangle counts, which may be the size an earlier
    // pass gave the child.
    Rect r = child->GetRect();
    return axis == 0 ? r.width : r.height;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* self = Self();
    if (self == nullptr) return;
    CollectChildren(m_children);
    if (m_children.empty()) return;
    const int main = m_vertical ? 1 : 0;
    const int cross = 1 - main;
    Rect r = self->GetRect();
    const float innerMain = main == 0 ? r.width - m_padding.Horizontal() : r.height - m_padding.Vertical();
    const float innerCross = cross == 0 ? r.width - m_padding.Horizontal() : r.height - m_padding.Vertical();
    const bool controlMain = main == 0 ? m_childControlWidth : m_childControlHeight;
    const bool expandMain = main == 0 ? m_childForceExpandWidth : m_childForceExpandHeight;
    const bool controlCross = cross == 0 ? m_childControlWidth : m_childControlHeight;
    const bool expandCross = cross == 0 ? m_childForceExpandWidth : m_childForceExpandHeight;

    // The empty return above matters here: size() is unsigned, so size() - 1 would wrap for no
    // children.
    float total = m_spacing * static_cast<float>(m_children.size() - 1);
    for (const RectTransform* c : m_children)
        total += ChildSize(c, main);
    float extra = 0.0f;
    // Spare room is shared equally, and only when the group both controls and expands this axis.
    // With 380 inside, three children of 100 and gaps of 10, total is 320 and each child gains 20.
    // Children that already overflow are not shrunk.
    if (controlMain && expandMain && total < innerMain)
        extra = (innerMain - total) / static_cast<float>(m_children.size());
    Vector2 align = AnchorFraction(m_childAlignment);
    float alignMain = main == 0 ? align.x : 1.0f - align.y;
    float alignCross = cross == 0 ? align.x : 1.0f - align.y;
    float used = total + extra * static_cast<float>(m_children.size());
    // When extra was handed out, used equals the inner size and the line starts at the padding.
    // Otherwise 400 inside with 320 used and a fraction of 0.5 starts at 40. The clamp makes an
    // overflowing line start at the padding and run past the far end.
    float pos = std::max(0.0f, innerMain - used) * alignMain;

    for (RectTransform* c : m_children) {
        float sizeMain = ChildSize(c, main) + extra;
        float sizeCross = (controlCross && expandCross) ? innerCross : ChildSize(c, cross);
        // Not clamped, unlike pos: a child of 70 centred in 50 gets -10 and sticks out equally on
        // both sides.
        float offCross = (innerCross - sizeCross) * alignCross;
        float x = main == 0 ? m_padding.left + pos : m_padding.left + offCross;
        float y = main == 1 ? m_padding.top + pos : m_padding.top + offCross;
        PlaceChild(c, x, y, main == 0 ? sizeMain : sizeCross, main == 1 ? sizeMain : sizeCross);
        pos += sizeMain + m_spacing;
    }
}

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() {
    CollectChildren(m_children);
    const int main = m_vertical ? 1 : 0;
    const int cross = 1 - main;
    // The empty check keeps the unsigned size() - 1 from wrapping; an empty group needs just its
    // padding.
    float sumMain = m_children.empty() ? 0.0f : m_spacing * static_cast<float>(m_children.size() - 1);
    float maxCross = 0.0f;
    for (const RectTransform* c : m_children) {
        sumMain += ChildSize(c, main);
        maxCross = std::max(maxCross, ChildSize(c, cross));
    }
    Vector2 size = main == 1 ? Vector2{maxCross, sumMain} : Vector2{sumMain, maxCross};
    return {size.x + m_padding.Horizontal(), size.y + m_padding.Vertical()};
}

// The direction is not a template field: the constructor fixes m_vertical.
void HorizontalOrVerticalLayoutGroup::ReadFields(FieldReader& reader) {
    LayoutGroup::ReadFields(reader);
    reader.Read("spacing", m_spacing);
    reader.Read("childControlWidth", m_childControlWidth);
    reader.Read("childControlHeight", m_childControlHeight);
    reader.Read("childForceExpandWidth", m_childForceExpandWidth);
    reader.Read("childForceExpandHeight", m_childForceExpandHeight);
}
