// GridLayoutGroup: cell placement with alignment of the whole block inside the padding.
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FieldReader.h"
#include "platform/ui/RectTransform.h"

// Arranges children in a grid of equal cells and reports how much room that grid needs. SetLayout
// and PreferredSize both collect the participating children, then ask GridShape for columns and
// rows; SetLayout goes on to align the block and place each child. A fixed constraint sets one
// count and derives the other by rounding up, while the flexible one fits cells into the current
// rectangle along the start axis. Both methods refill the shared m_children, so its contents last
// only until the next call.
void GridLayoutGroup::GridShape(int n, int& columns, int& rows) const {
    columns = rows = 1;
    if (n <= 0) return;
    // One gap is added to the space because n cells have only n - 1 gaps. For 320 units, cells of
    // 100 and gaps of 10, (320 + 10) / 110 gives 3; the 0.001 keeps rounding error from turning
    // that into 2.
    auto fits = [](float space, float cell, float gap) {
        // How many cells of this size fit in the space; at least one.
        return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
    };
    if (m_constraint == Constraint::FixedColumnCount) {
        // Fewer children than the constraint shrink the grid, so alignment centres what is there.
        // The other count rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
        columns = std::min(m_constraintCount, n);
        rows = (n + m_constraintCount - 1) / m_constraintCount;
    } else if (m_constraint == Constraint::FixedRowCount) {
        rows = std::min(m_constraintCount, n);
        columns = (n + m_constraintCount - 1) / m_constraintCount;
    } else {
        Rect r = Self()->GetRect();
        if (m_startAxis == Axis::Horizontal) {
            columns = std::min(n, fits(r.width - m_padding.Horizontal(), m_cellSize.x, m_spacing.x));
            rows = (n + columns - 1) / columns;
        } else {
            // Filling columns first means the height limits the rows, and the columns grow
            // sideways as needed.
            rows = std::min(n, fits(r.height - m_padding.Vertical(), m_cellSize.y, m_spacing.y));
            columns = (n + rows - 1) / rows;
        }
    }
}

void GridLayoutGroup::SetLayout() {
    RectTransform* self = Self();
    if (self == nullptr) return;
    CollectChildren(m_children);
    int n = static_cast<int>(m_children.size());
    if (n == 0) return;
    int columns = 1;
    int rows = 1;
    GridShape(n, columns, rows);

    Rect r = self->GetRect();
    float blockW = static_cast<float>(columns) * m_cellSize.x + static_cast<float>(columns - 1) * m_spacing.x;
    float blockH = static_cast<float>(rows) * m_cellSize.y + static_cast<float>(rows - 1) * m_spacing.y;
    Vector2 align = AnchorFraction(m_childAlignment);
    // The leftover space is split by the alignment: width 400, padding 10 + 10, block 320 and a
    // fraction of 0.5 give 10 + 60 * 0.5 = 40. A block larger than the inside makes the leftover
    // negative and overhangs.
    float startX = m_padding.left + (r.width - m_padding.Horizontal() - blockW) * align.x;
    // The vertical fraction is flipped because PlaceChild measures y downwards from the top.
    float startY = m_padding.top + (r.height - m_padding.Vertical() - blockH) * (1.0f - align.y);
    for (int i = 0; i < n; ++i) {
        // With 5 children in 3 columns and 2 rows, index 3 lands in column 0, row 1 when filling
        // rows, but in column 1, row 1 when filling columns.
        int col = m_startAxis == Axis::Horizontal ? i % columns : i / rows;
        int row = m_startAxis == Axis::Horizontal ? i / columns : i % rows;
        PlaceChild(m_children[static_cast<std::size_t>(i)],
                   startX + static_cast<float>(col) * (m_cellSize.x + m_spacing.x),
                   startY + static_cast<float>(row) * (m_cellSize.y + m_spacing.y), m_cellSize.x,
                   m_cellSize.y);
    }
}

Vector2 GridLayoutGroup::PreferredSize() {
    CollectChildren(m_children);
    int n = static_cast<int>(m_children.size());
    int columns = 1;
    int rows = 1;
    GridShape(n, columns, rows);
    // GridShape answers 1 by 1 for no children, which would otherwise reserve room for one cell.
    if (n == 0) return {m_padding.Horizontal(), m_padding.Vertical()};
    return {m_padding.Horizontal() + static_cast<float>(columns) * m_cellSize.x +
                static_cast<float>(columns - 1) * m_spacing.x,
            m_padding.Vertical() + static_cast<float>(rows) * m_cellSize.y +
                static_cast<float>(rows - 1) * m_spacing.y};
}

void GridLayoutGroup::ReadFields(FieldReader& reader) {
    LayoutGroup::ReadFields(reader);
    reader.Read("cellSize", m_cellSize);
    reader.Read("spacing", m_spacing);
    reader.ReadEnum("startAxis", m_startAxis,
                    {{"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical}});
    reader.ReadEnum("constraint", m_constraint,
                    {{"Flexible", Constraint::Flexible},
                     {"FixedColumnCount", Constraint::FixedColumnCount},
                     {"FixedRowCount", Constraint::FixedRowCount}});
    // Goes through the setter so the count stays at least 1; GridShape divides by it.
    int count = m_constraintCount;
    if (reader.Read("constraintCount", count)) SetConstraintCount(count);
}
