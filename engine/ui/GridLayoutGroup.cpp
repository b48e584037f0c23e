/*
 * Lays children out in equal cells. GridShape settles the columns and rows, from the constraint or
 * from the room in the current rect. PreferredSize turns that shape into a size, and Arrange uses
 * it to align the block of cells and place each child by its index.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

std::pair<int, int> GridLayoutGroup::GridShape(int n) const {
    if (n <= 0) return {0, 0};
    // At least 1, so the divisions below never divide by zero.
    const int fixed = std::max(1, constraintCount);
    int cols = 1, rows = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        cols = fixed;
        // Rounds up, so a part-filled last row counts: 7 children in 3 columns give (7 + 2) / 3 =
        // 3 rows.
        rows = (n + cols - 1) / cols;
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = fixed;
        cols = (n + rows - 1) / rows;
    } else {
        const Rect own = OwnRect();
        if (startAxis == GridStartAxis::Horizontal) {
            const float inner = own.width - padding.left - padding.right;
            // Cells have one gap fewer than their number, so one spacing is added before dividing:
            // inner 320, cells of 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps an exact
            // fit from being floored to 2. One column remains even when nothing fits.
            cols = std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
            cols = std::min(cols, n);
            rows = (n + cols - 1) / cols;
        } else {
            const float inner = own.height - padding.top - padding.bottom;
            rows = std::max(1, static_cast<int>(std::floor((inner + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
            rows = std::min(rows, n);
            cols = (n + rows - 1) / rows;
        }
    }
    return {cols, rows};
}

Vec2 GridLayoutGroup::PreferredSize() const {
    const auto [cols, rows] = GridShape(static_cast<int>(LayoutChildren().size()));
    const float w = cols > 0 ? cols * cellSize.x + (cols - 1) * spacing.x : 0;
    const float h = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0;
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayoutGroup::Arrange() {
    const auto children = LayoutChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const auto [cols, rows] = GridShape(n);
    const Rect own = OwnRect();
    // With fewer children than columns only the filled ones count, so 2 children in a 5-column
    // grid are aligned as a block 2 wide.
    const int usedCols = startAxis == GridStartAxis::Horizontal ? std::min(cols, n) : cols;
    const int usedRows = startAxis == GridStartAxis::Vertical ? std::min(rows, n) : rows;
    const float blockW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
    const float blockH = usedRows * cellSize.y + (usedRows - 1) * spacing.y;
    const Vec2 align = AlignmentFraction(childAlignment);
    const float startX = padding.left + (own.width - padding.left - padding.right - blockW) * align.x;
    const float startY = padding.top + (own.height - padding.top - padding.bottom - blockH) * align.y;
    for (int i = 0; i < n; ++i) {
        // Horizontal fills a row before the next one starts: with 3 columns, child 4 goes to
        // column 1, row 1.
        const int c = startAxis == GridStartAxis::Horizontal ? i % cols : i / rows;
        const int r = startAxis == GridStartAxis::Horizontal ? i / cols : i % rows;
        PlaceChild(*children[static_cast<std::size_t>(i)], startX + c * (cellSize.x + spacing.x),
                   startY + r * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
}

}  // namespace engine
