// LayoutElement: a child's own say in a layout: preferred size, or leave me out.
#pragma once

#include "platform/engine/Component.h"

class LayoutElement : public Component {
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement&) = default;

    bool IgnoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool on) { m_ignoreLayout = on; }
    // Negative means "no preference": the child's current size is used.
    float PreferredWidth() const { return m_preferredWidth; }
    void SetPreferredWidth(float w) { m_preferredWidth = w; }
    float PreferredHeight() const { return m_preferredHeight; }
    void SetPreferredHeight(float h) { m_preferredHeight = h; }

    void ReadFields(FieldReader& reader) override;

private:
    bool m_ignoreLayout = false;
    float m_preferredWidth = -1.0f;
    float m_preferredHeight = -1.0f;
};
