/*
 * Sets up the beam as four normal hits with a gap before the final one, and leaves growth and hit
 * timing to Wavora.
 */
#include "game/battle/skills/UltraTolvenar.h"

#include "engine/core/Transform.h"
#include "game/fighters/BaseCharacter.h"

namespace game {

UltraTolvenar::UltraTolvenar() {
    hitdataIndexName = HitDataIndexName::ULTRA_MOVE;
    hitDataIndexNameNormal = HitDataIndexName::ULTIMATE_MOVE_LOSE;
    series.hitCount = 4;
    finalWaitsGap_ = true;
}

void UltraTolvenar::StartSkill(BaseCharacter& caster) {
    isCircleHit = false;
    Wavora::StartSkill(caster);
    if (tfFx != nullptr) {
        const BaseCharacter* op = caster.opponent();
        const bool opponentRight = op == nullptr || op->transform().position().x >= caster.transform().position().x;
        // An opponent at the same x, or none at all, counts as right, so y stays 1.
        tfFx->localScale = {1, opponentRight ? 1.0f : -1.0f, 1};
    }
}

const std::string& UltraTolvenar::NormalImpact(const HitData& hit) const {
    return series.hitsDealt() == series.hitCount ? hitData.hitFx : ImpactFxOf(hit);
}

}  // namespace game
