// LayoutGroup: the base of components that place their active children in sibling order.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextAnchor.h"

class RectTransform;

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    constexpr float Horizontal() const { return left + right; }
    constexpr float Vertical() const { return top + bottom; }
};

// Children are pinned to the group's top-left corner and placed from there; inactive children and
// children with LayoutElement.ignoreLayout are left alone. The canvas runs SetLayout in its layout pass
// (after any change) before drawing; code that reads a child's place right after changing the list
// calls it itself.
class LayoutGroup : public Behaviour {
public:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;

    RectOffset Padding() const { return m_padding; }
    void SetPadding(RectOffset p) {
        m_padding = p;
        RectTransform::MarkLayoutChanged();
    }
    TextAnchor ChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor a) {
        m_childAlignment = a;
        RectTransform::MarkLayoutChanged();
    }

    virtual void SetLayout() = 0;
    // The size the children need (padding included), for a ContentSizeFitter.
    virtual Vector2 PreferredSize() = 0;

    void OnEnable() override;
    void OnDisable() override;
    void ReadFields(FieldReader& reader) override;

protected:
    RectTransform* Self() const;
    // The children that take part, in sibling order.
    void CollectChildren(std::vector<RectTransform*>& out) const;
    // Places a child so that its rectangle's top-left corner is at (x, y) below and right of the
    // group's top-left corner, with the given size.
    static void PlaceChild(RectTransform* child, float x, float y, float width, float height);

    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    // Reused between frames so a layout pass allocates nothing.
    std::vector<RectTransform*> m_children;
    RectTransform::LayoutInput m_layoutInput;
};
