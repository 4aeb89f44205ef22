// GridLayoutGroup: children in equal cells, row by row (or column by column), from the top-left.
#pragma once

#include "platform/ui/LayoutGroup.h"

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup&) = default;

    Vector2 CellSize() const { return m_cellSize; }
    void SetCellSize(Vector2 s) {
        m_cellSize = s;
        RectTransform::MarkLayoutChanged();
    }
    Vector2 Spacing() const { return m_spacing; }
    void SetSpacing(Vector2 s) {
        m_spacing = s;
        RectTransform::MarkLayoutChanged();
    }
    // Horizontal fills a row before starting the next one.
    Axis StartAxis() const { return m_startAxis; }
    void SetStartAxis(Axis a) {
        m_startAxis = a;
        RectTransform::MarkLayoutChanged();
    }
    Constraint GetConstraint() const { return m_constraint; }
    void SetConstraint(Constraint c) {
        m_constraint = c;
        RectTransform::MarkLayoutChanged();
    }
    int ConstraintCount() const { return m_constraintCount; }
    void SetConstraintCount(int n) {
        m_constraintCount = n < 1 ? 1 : n;
        RectTransform::MarkLayoutChanged();
    }

    void SetLayout() override;
    Vector2 PreferredSize() override;
    void ReadFields(FieldReader& reader) override;

private:
    // Columns and rows for n children in the current rectangle.
    void GridShape(int n, int& columns, int& rows) const;

    Vector2 m_cellSize{100.0f, 100.0f};
    Vector2 m_spacing;
    Axis m_startAxis = Axis::Horizontal;
    Constraint m_constraint = Constraint::Flexible;
    int m_constraintCount = 2;
};
