#pragma once
// A guaranteed series: the opponent takes the normal hits where it stands,
// then the final one, wherever it is. The move waits while the series runs.
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/HitSeries.h"

namespace game {

class UltimateCorvel : public BaseSkill {
public:
    HitSeries series;
    HitDataIndexName hitdataIndexName = HitDataIndexName::ULTIMATE_MOVE_0;
    HitDataIndexName hitDataIndexNameNormal = HitDataIndexName::ULTIMATE_MOVE_1;
    bool isEndSkill = false;

    void StartSkill(BaseCharacter& caster) override;

protected:
    void Update() override;

private:
    float now_ = 0;
    bool started_ = false;
};

}  // namespace game
