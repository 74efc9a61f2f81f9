/*
 * Measures and places children in equal cells. CalculateLayout stores the wanted size in
 * preferred_, and SetLayout works the grid out again from the current rectangle, then pins each
 * child by its left and top edges. Both start from GridShape, which turns a child count and a
 * width into columns and rows.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace eng {

void GridLayoutGroup::GridShape(int count, float width, int& columns, int& rows) const {
    // A count below 1 is taken as 1, which keeps the divisions below from dividing by zero. They
    // round up: 7 children in 3 fixed columns give (7 + 2) / 3 = 3 rows.
    int k = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        columns = k;
        rows = (count + k - 1) / k;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = k;
        columns = (count + k - 1) / k;
    } else {
        // A row has one gap fewer than it has cells, so one gap is added before dividing by cell
        // plus gap. The 0.001 keeps an exact fit from being lost to rounding: width 320, cells of
        // 100 and gaps of 10 give 330.001 / 110, so 3 columns.
        float inner = width - padding.horizontal() + spacing.x + 0.001f;
        columns = std::max(1, static_cast<int>(std::floor(inner / std::max(1.0f, cellSize.x + spacing.x))));
        rows = (count + columns - 1) / columns;
    }
    columns = std::max(columns, count > 0 ? 1 : 0);
}

void GridLayoutGroup::CalculateLayout() {
    RectTransform* self = rectTransform();
    int n = static_cast<int>(LayoutChildren().size());
    int columns = 0, rows = 0;
    GridShape(n, self ? self->size().x : 0, columns, rows);
    auto span = [](int cells, float cell, float gap) {
        return cells > 0 ? cells * cell + (cells - 1) * gap : 0;
    };
    // A flexible grid reports its present width as the preferred one, so only its height follows
    // the number of children.
    float w = constraint == Constraint::Flexible && self
                  ? self->size().x
                  : span(columns, cellSize.x, spacing.x) + padding.horizontal();
    preferred_ = {w, span(rows, cellSize.y, spacing.y) + padding.vertical()};
}

void GridLayoutGroup::SetLayout() {
    RectTransform* self = rectTransform();
    auto children = LayoutChildren();
    if (!self || children.empty()) return;
    int n = static_cast<int>(children.size());
    Vec2 size = self->size();
    int columns = 0, rows = 0;
    GridShape(n, size.x, columns, rows);
    if (startAxis == StartAxis::Vertical && constraint == Constraint::Flexible) {
        // Filling columns first: as many rows as fit in the height.
        float inner = size.y - padding.vertical() + spacing.y + 0.001f;
        rows = std::max(1, static_cast<int>(std::floor(inner / std::max(1.0f, cellSize.y + spacing.y))));
        columns = (n + rows - 1) / rows;
    }
    float usedW = columns * cellSize.x + (columns - 1) * spacing.x;
    float usedH = rows * cellSize.y + (rows - 1) * spacing.y;
    // The room left over is shared out by the alignment. It goes negative when the cells overflow:
    // 320 used in 300, centred, starts at -10.
    float offX = padding.left + (size.x - padding.horizontal() - usedW) * AlignmentFactor(false);
    float offY = padding.top + (size.y - padding.vertical() - usedH) * AlignmentFactor(true);
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    using Edge = RectTransform::Edge;
    for (int i = 0; i < n; ++i) {
        // With 3 columns, child 4 of a horizontal fill lands at x 1, y 1; with 2 rows, a vertical
        // fill puts it at x 2, y 0.
        int x = startAxis == StartAxis::Horizontal ? i % columns : i / rows;
        int y = startAxis == StartAxis::Horizontal ? i / columns : i % rows;
        // Mirroring the index changes only where filling starts; the block of cells stays where
        // the alignment put it.
        if (fromRight) x = columns - 1 - x;
        if (fromBottom) y = rows - 1 - y;
        children[static_cast<size_t>(i)]->SetInsetAndSizeFromParentEdge(
            Edge::Left, offX + x * (cellSize.x + spacing.x), cellSize.x);
        children[static_cast<size_t>(i)]->SetInsetAndSizeFromParentEdge(
            Edge::Top, offY + y * (cellSize.y + spacing.y), cellSize.y);
    }
}

}  // namespace eng
