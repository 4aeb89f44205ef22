// ContentSizeFitter: sizes its object to what the object's layout group needs (scroll list content).
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/ui/RectTransform.h"

class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter&) = default;

    FitMode HorizontalFit() const { return m_horizontal; }
    void SetHorizontalFit(FitMode m) {
        m_horizontal = m;
        RectTransform::MarkLayoutChanged();
    }
    FitMode VerticalFit() const { return m_vertical; }
    void SetVerticalFit(FitMode m) {
        m_vertical = m;
        RectTransform::MarkLayoutChanged();
    }

    // Runs before the group lays out the children, in the canvas's layout pass.
    void SetLayout();
    void OnEnable() override;
    void OnDisable() override;
    void ReadFields(FieldReader& reader) override;

private:
    FitMode m_horizontal = FitMode::Unconstrained;
    FitMode m_vertical = FitMode::Unconstrained;
    RectTransform::LayoutInput m_layoutInput;
};
