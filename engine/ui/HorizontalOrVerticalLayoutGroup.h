#pragma once
// Lines the children up in a row or a column, with spacing. Each child keeps
// its size unless the group controls it (then: its layout element's preferred
// size, or its current size); with force-expand the spare room is shared out
// (by flexible weights when set) to the children's sizes when controlled, or
// to their slots when not.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void Arrange() override;
    [[nodiscard]] Vec2 PreferredSize() const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

}  // namespace engine
