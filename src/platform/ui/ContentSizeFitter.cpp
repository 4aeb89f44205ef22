// ContentSizeFitter: preferred size of the layout group on the same object.
#include "platform/ui/ContentSizeFitter.h"

#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

// Resizes an object to the preferred size its layout group reports, on the axes set to
// PreferredSize; an unconstrained axis keeps its size. Enabling or disabling the fitter only marks
// the layout as changed, and SetLayout does the resizing when called.
void ContentSizeFitter::SetLayout() {
    auto* rt = dynamic_cast<RectTransform*>(GetTransform());
    auto* group = GetGameObject()->GetComponent<LayoutGroup>();
    if (rt == nullptr || group == nullptr) return;
    // Measured once for both axes, before either is written, so setting the width cannot alter the
    // height used below.
    Vector2 size = group->PreferredSize();
    if (m_horizontal == FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    if (m_vertical == FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

void ContentSizeFitter::OnEnable() {
    RectTransform::MarkLayoutChanged();
}

void ContentSizeFitter::OnDisable() {
    RectTransform::MarkLayoutChanged();
}

void ContentSizeFitter::ReadFields(FieldReader& reader) {
    Behaviour::ReadFields(reader);
    // The names the reader matches for both fields; each mode starts as Unconstrained.
    std::initializer_list<EnumEntry<FitMode>> names{{"Unconstrained", FitMode::Unconstrained},
                                                    {"PreferredSize", FitMode::PreferredSize}};
    reader.ReadEnum("horizontalFit", m_horizontal, names);
    reader.ReadEnum("verticalFit", m_vertical, names);
}
