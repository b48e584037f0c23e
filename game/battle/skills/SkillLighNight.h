#pragma once
// Lightning: a bolt from the fighter's hand to a point ahead, which strikes
// a fighter between the two with timed normal hits and then the final one.
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/HitSeries.h"

namespace engine {
class LightningBolt;
class Transform;
}  // namespace engine

namespace game {

class SkillLighNight : public BaseSkill {
public:
    engine::LightningBolt* lightningBoltPath = nullptr;
    engine::Transform* startPoint = nullptr;
    engine::Transform* endPoint = nullptr;
    float height = 24;  // the strike's thickness
    HitSeries series;
    HitDataIndexName hitdataIndexName = HitDataIndexName::ULTIMATE_MOVE_0;
    HitDataIndexName hitDataIndexNameNormal = HitDataIndexName::ULTIMATE_MOVE_1;
    bool isEndSkill = false;

    void StartSkill(BaseCharacter& caster) override;
    [[nodiscard]] bool CanHitOppenent() override;

protected:
    void OnDisable() override;
    void Update() override;

private:
    float now_ = 0;
    bool started_ = false;
};

}  // namespace game
