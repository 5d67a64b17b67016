#pragma once
// Children in cells of m_cellSize with m_spacing, filling rows left to right
// from the top (m_startAxis Horizontal) or columns top to bottom (Vertical).
// m_constraint fixes the column (FixedColumnCount) or row (FixedRowCount)
// count to m_constraintCount; Flexible fits as many as the width allows.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    // --- scene fields ---------------------------------------------------------
    Vector2 m_cellSize{100.0f, 100.0f};
    Vector2 m_spacing;
    Axis m_startAxis = Axis::Horizontal;
    Constraint m_constraint = Constraint::Flexible;
    int m_constraintCount = 2;
    // ----------------------------------------------------------------------------

    void SetLayout() override;
    float PreferredSize(int axis) override;
    // Columns and rows for the current children and width.
    int ColumnCount();
    int RowCount();

    static void Reflect(TypeBuilder<GridLayoutGroup>& t);
};

}  // namespace engine
