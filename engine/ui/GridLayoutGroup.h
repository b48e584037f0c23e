#pragma once
// Puts the children in cells of one size, row by row (or column by column),
// from the upper left; the block of cells is aligned in the padded rect.
#include <utility>

#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridStartAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    GridStartAxis startAxis = GridStartAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void Arrange() override;
    [[nodiscard]] Vec2 PreferredSize() const override;

    // Columns and rows for n children in the current rect.
    [[nodiscard]] std::pair<int, int> GridShape(int n) const;
};

}  // namespace engine
