#pragma once
// An ultra that sends one flying unit from each of its spawn points at the
// opponent, one after another.
#include <vector>

#include "game/battle/skills/UltraUnitVolley.h"

namespace game {

class UltraDS : public UltraUnitVolley {
public:
    std::vector<engine::Vec3> tfUnits;  // spawn points in the owner's body frame

protected:
    [[nodiscard]] int UnitCount() const override { return static_cast<int>(tfUnits.size()); }
    void Place(int i, BaseCharacter& caster, engine::Transform& made) override;
};

}  // namespace game
