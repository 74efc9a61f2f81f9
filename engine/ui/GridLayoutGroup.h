#pragma once
// Children in a grid of equal cells, filled row by row (or column by column) from a start corner.
// The number of columns follows the width unless a column or row count is fixed.
#include "engine/ui/LayoutGroup.h"

namespace eng {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing;
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayout() override;
    void SetLayout() override;

private:
    void GridShape(int count, float width, int& columns, int& rows) const;
};

}  // namespace eng
