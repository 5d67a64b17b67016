/*
 * Sizes and places a group's children on a grid of equal cells. The column count is derived first,
 * from the constraint, and the row count follows from it; preferred size and placement both build
 * on these two numbers. The eligible children are collected again on each query, so no count is
 * cached between calls.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Reflect.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_ENUM(engine::GridLayoutGroup::Axis, {{"Horizontal", engine::GridLayoutGroup::Axis::Horizontal},
                                                     {"Vertical", engine::GridLayoutGroup::Axis::Vertical}})
ENGINE_REGISTER_ENUM(engine::GridLayoutGroup::Constraint,
                     {{"Flexible", engine::GridLayoutGroup::Constraint::Flexible},
                      {"FixedColumnCount", engine::GridLayoutGroup::Constraint::FixedColumnCount},
                      {"FixedRowCount", engine::GridLayoutGroup::Constraint::FixedRowCount}})
ENGINE_REGISTER_COMPONENT(engine::GridLayoutGroup, "GridLayoutGroup")

namespace engine {

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
    ReflectLayoutGroup(t);
    t.Field("m_cellSize", &GridLayoutGroup::m_cellSize)
        .Field("m_spacing", &GridLayoutGroup::m_spacing)
        .Field("m_startAxis", &GridLayoutGroup::m_startAxis)
        .Field("m_constraint", &GridLayoutGroup::m_constraint)
        .Field("m_constraintCount", &GridLayoutGroup::m_constraintCount);
}

int GridLayoutGroup::ColumnCount() {
    const int n = int(LayoutChildren().size());
    if (n == 0) return 0;
    // A count below 1 is raised to 1, so the division by it below is defined.
    const int count = std::max(1, m_constraintCount);
    switch (m_constraint) {
        // Capped at the number of children, so the block is aligned by the columns in use: 3
        // children with a count of 5 give 3 columns.
        case Constraint::FixedColumnCount: return std::min(count, n);
        case Constraint::FixedRowCount: return (n + count - 1) / count;
        case Constraint::Flexible: break;
    }
    RectTransform* self = Self();
    const float width = self ? self->GetRect().width - float(m_padding.Horizontal()) : 0.0f;
    // A row has one gap fewer than cells, hence the one spacing added to the width: 320 wide with
    // cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding error from
    // flooring an exact fit to one less.
    const int fit = int(std::floor((width + m_spacing.x + 0.001f) / (m_cellSize.x + m_spacing.x)));
    return std::clamp(fit, 1, n);
}

int GridLayoutGroup::RowCount() {
    const int n = int(LayoutChildren().size());
    const int cols = ColumnCount();
    return cols == 0 ? 0 : (n + cols - 1) / cols;
}

float GridLayoutGroup::PreferredSize(int axis) {
    const int count = axis == 0 ? ColumnCount() : RowCount();
    const float cell = axis == 0 ? m_cellSize.x : m_cellSize.y;
    const float spacing = axis == 0 ? m_spacing.x : m_spacing.y;
    const float pad = float(axis == 0 ? m_padding.Horizontal() : m_padding.Vertical());
    return count == 0 ? pad : pad + float(count) * cell + float(count - 1) * spacing;
}

void GridLayoutGroup::SetLayout() {
    RectTransform* self = Self();
    if (!self) return;
    const auto children = LayoutChildren();
    if (children.empty()) return;
    const int cols = ColumnCount(), rows = RowCount();
    const Rect rect = self->GetRect();
    const float blockW = float(cols) * m_cellSize.x + float(cols - 1) * m_spacing.x;
    const float blockH = float(rows) * m_cellSize.y + float(rows - 1) * m_spacing.y;
    // The whole block is aligned inside the padding: left padding 10, 80 units left over and
    // centered alignment start at 10 + 40 = 50.
    const float startX = float(m_padding.left) + (rect.width - float(m_padding.Horizontal()) - blockW) * AlignmentOnAxis(0);
    const float startY = float(m_padding.top) + (rect.height - float(m_padding.Vertical()) - blockH) * AlignmentOnAxis(1);
    for (size_t i = 0; i < children.size(); ++i) {
        const int index = int(i);
        // With 3 columns and 2 rows, index 4 lands at column 1, row 1 for Horizontal and at column
        // 2, row 0 for Vertical.
        const int col = m_startAxis == Axis::Horizontal ? index % cols : index / rows;
        const int row = m_startAxis == Axis::Horizontal ? index / cols : index % rows;
        SetChildAlongAxis(children[i], 0, startX + float(col) * (m_cellSize.x + m_spacing.x), m_cellSize.x, true);
        SetChildAlongAxis(children[i], 1, startY + float(row) * (m_cellSize.y + m_spacing.y), m_cellSize.y, true);
    }
}

}  // namespace engine
