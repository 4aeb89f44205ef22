// HorizontalOrVerticalLayoutGroup: children one after another along an axis, with spacing and padding.
#pragma once

#include "platform/ui/LayoutGroup.h"

// Along the main axis each child keeps its own size (or its LayoutElement's preferred size when the
// group controls that axis); across it the child keeps its size, or fills the space when the group
// controls and force-expands that axis. The block of children is aligned by childAlignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

    float Spacing() const { return m_spacing; }
    void SetSpacing(float s) {
        m_spacing = s;
        RectTransform::MarkLayoutChanged();
    }
    bool ChildControlWidth() const { return m_childControlWidth; }
    void SetChildControlWidth(bool on) {
        m_childControlWidth = on;
        RectTransform::MarkLayoutChanged();
    }
    bool ChildControlHeight() const { return m_childControlHeight; }
    void SetChildControlHeight(bool on) {
        m_childControlHeight = on;
        RectTransform::MarkLayoutChanged();
    }
    bool ChildForceExpandWidth() const { return m_childForceExpandWidth; }
    void SetChildForceExpandWidth(bool on) {
        m_childForceExpandWidth = on;
        RectTransform::MarkLayoutChanged();
    }
    bool ChildForceExpandHeight() const { return m_childForceExpandHeight; }
    void SetChildForceExpandHeight(bool on) {
        m_childForceExpandHeight = on;
        RectTransform::MarkLayoutChanged();
    }

    void SetLayout() override;
    Vector2 PreferredSize() override;
    void ReadFields(FieldReader& reader) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_vertical(vertical) {}

private:
    // A child's size on one axis (0 = x, 1 = y) before any expansion.
    float ChildSize(const RectTransform* child, int axis) const;

    bool m_vertical = true;
    float m_spacing = 0.0f;
    bool m_childControlWidth = false;
    bool m_childControlHeight = false;
    bool m_childForceExpandWidth = false;
    bool m_childForceExpandHeight = false;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
};
