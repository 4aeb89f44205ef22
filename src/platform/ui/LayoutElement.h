// LayoutElement: a child's own say in a layout: preferred size, or leave me out.
#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/RectTransform.h"

class LayoutElement : public Component {
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement&) = default;

    bool IgnoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool on) {
        m_ignoreLayout = on;
        RectTransform::MarkLayoutChanged();
    }
    // Negative means "no preference": the child's current size is used.
    float PreferredWidth() const { return m_preferredWidth; }
    void SetPreferredWidth(float w) {
        m_preferredWidth = w;
        RectTransform::MarkLayoutChanged();
    }
    float PreferredHeight() const { return m_preferredHeight; }
    void SetPreferredHeight(float h) {
        m_preferredHeight = h;
        RectTransform::MarkLayoutChanged();
    }

    void ReadFields(FieldReader& reader) override;

private:
    bool m_ignoreLayout = false;
    float m_preferredWidth = -1.0f;
    float m_preferredHeight = -1.0f;
    RectTransform::LayoutInput m_layoutInput;
};
