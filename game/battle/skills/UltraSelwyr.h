#pragma once
// An ultra in two units: the first is placed on the opponent at once and
// deals the lighter record; after a delay the second comes from a point by
// the owner, straight down, deals the ultra's record and, with its last hit,
// ends the move (an effect at the owner, then the end report). Taking the
// launcher away cancels the second unit if it has not come yet and removes
// both units.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/UltraSkillUnit1.h"

namespace game {

class UltraSelwyr : public BaseSkill {
public:
    static constexpr const char* kAttack2 = "Attack2";

    std::string unit1;  // templates of the two units (plain copies)
    std::string unit2;
    engine::Vec3 unit2Pos{};     // where unit 2 appears, in the owner's body frame
    float unit2Delay = 0;        // seconds unit 2 waits before it moves
    float delaySpawnUnit2 = 0.5f;  // seconds from the start to unit 2
    HitDataIndexName hitdataIndexName = HitDataIndexName::ULTRA_MOVE;
    HitDataIndexName hitDataIndexNameNormal = HitDataIndexName::ULTIMATE_MOVE_LOSE;
    HitData hitNormal;
    HitData hitData;
    engine::Ref<UltraSkillUnit1> u1;
    engine::Ref<UltraSkillUnit1> u2;
    std::string fxEnd;  // shown at the owner when unit 2 is done

    void StartSkill(BaseCharacter& caster) override;
    // The timed second attack.
    void Attack2();

protected:
    // At the start: this one turns the owner's body back upright.
    virtual void Begin(BaseCharacter& caster);
    // The way unit 2 flies.
    [[nodiscard]] virtual engine::Vec2 Unit2Right() const { return engine::Vec2::Down(); }
    // After unit 2's last hit, before the end report.
    virtual void EndEffect();
    void OnDisable() override;

private:
    // A unit from `path` at `at` turned to `right` (none: as its template); null when it cannot be made.
    UltraSkillUnit1* Make(const std::string& path, engine::Vec3 at, const engine::Vec2* right);
    void OnUnit2End();
    [[nodiscard]] bool Record(HitDataIndexName index, HitData& into) const;
};

}  // namespace game
