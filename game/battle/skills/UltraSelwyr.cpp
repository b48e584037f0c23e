/*
 * Launches two units in turn and ends the move when the second has dealt its last hit. StartSkill
 * loads both hit records, makes the first unit at once and sets a timer for Attack2, which makes
 * the second. That unit carries a callback to OnUnit2End, where the effect and the end report
 * follow. Begin, Unit2Right and EndEffect are the steps a derived ultra can change.
 */
#include "game/battle/skills/UltraSelwyr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/battle/skills/SkillReport.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/StateHelpers.h"

namespace game {

// A missing record leaves an empty hit in `into` and returns false, so values from an earlier
// start cannot linger.
bool UltraSelwyr::Record(HitDataIndexName index, HitData& into) const {
    if (const HitData* record = owner ? owner->GetHitData(index) : nullptr) {
        into = *record;
        return true;
    }
    engine::LogError("[Skill] " + (owner ? owner->gameObject().name() : std::string("?")) + " has no hit record " +
                     HitDataIndexNameText(index) + "; that unit of " + gameObject().name() + " is left out");
    into = HitData{};
    return false;
}

void UltraSelwyr::StartSkill(BaseCharacter& caster) {
    BaseSkill::StartSkill(caster);
    // A timer left from an earlier start would otherwise send an extra second unit.
    CancelInvoke(kAttack2);
    u1.reset();
    u2.reset();
    Begin(caster);
    const bool hasNormal = Record(hitDataIndexNameNormal, hitNormal);
    (void)Record(hitdataIndexName, hitData);
    // Without the normal record only the first unit is dropped; the timer below is set either way.
    if (hasNormal) {
        const BaseCharacter* op = caster.opponent();
        const engine::Vec3 at = op != nullptr ? op->transform().position() : caster.transform().position();
        if (UltraSkillUnit1* first = Make(unit1, at, nullptr)) {
            // No end action is given here, so the first unit's last hit does not end the move.
            first->Init(caster, hitNormal, 0, targetMask, nullptr);
            u1 = engine::Ref<UltraSkillUnit1>(first);
        }
    }
    Invoke(kAttack2, delaySpawnUnit2, [this] { Attack2(); });
}

void UltraSelwyr::Begin(BaseCharacter& caster) { caster.OnRightBody(); }

void UltraSelwyr::Attack2() {
    // Checked again because the owner can be gone by the time the timer fires, and without the
    // record hitData is empty.
    if (!owner || !owner->GetHitData(hitdataIndexName)) return;
    const engine::Vec2 right = Unit2Right();
    UltraSkillUnit1* second = Make(unit2, owner->CalculatorSpawnPos(unit2Pos), &right);
    if (second == nullptr) return;
    // The unit can outlive its launcher, so the callback holds a Ref and asks it again when it
    // runs, instead of keeping a bare `this`.
    engine::Ref<UltraSelwyr> self(this);
    second->Init(*owner, hitData, unit2Delay, targetMask, [self] {
        if (UltraSelwyr* launcher = self.get()) launcher->OnUnit2End();
    });
    u2 = engine::Ref<UltraSkillUnit1>(second);
}

UltraSkillUnit1* UltraSelwyr::Make(const std::string& path, engine::Vec3 at, const engine::Vec2* right) {
    engine::GameObject* made = engine::InstantiateTemplate(world(), path);
    if (made == nullptr) return nullptr;  // the missing template is logged once by Resources
    auto* piece = made->GetComponent<UltraSkillUnit1>();
    if (piece == nullptr) {
        engine::LogError("[Skill] " + path + " is no unit; " + gameObject().name() + " cannot send it");
        // The copy is already in the world at this point and would stay there without its unit
        // component.
        world().Destroy(*made);
        return nullptr;
    }
    made->transform().SetPosition(at);
    // A null or zero direction leaves the template's own rotation; Down() turns the unit to -90
    // degrees.
    if (right != nullptr && right->SqrMagnitude() > 0) made->transform().SetRotationZ(StateHelpers::DegreesOf(*right));
    return piece;
}

void UltraSelwyr::EndEffect() {
    if (owner) ShowFx(fxEnd, owner->transform().position());
}

void UltraSelwyr::OnUnit2End() {
    // The effect comes before the report, which may take this launcher away.
    EndEffect();
    SkillReport::End(owner.get());
}

// Vanish does not run a unit's end action, so clearing up here sends no end report. It also does
// nothing on a unit that has already vanished, so this can follow a normal end.
void UltraSelwyr::OnDisable() {
    CancelInvoke(kAttack2);
    if (UltraSkillUnit1* first = u1.get()) first->Vanish();
    if (UltraSkillUnit1* second = u2.get()) second->Vanish();
    u1.reset();
    u2.reset();
}

}  // namespace game
