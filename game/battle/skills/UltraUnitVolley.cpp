/*
 * A cast builds one shared hit record, makes the units in one go and gives each its own wait, so
 * the spacing comes from those waits and not from the spawning. The camera focus runs beside this,
 * on an invoke that fires when the first unit is due. Disabling the launcher drops the unit list
 * and, if that invoke is still pending, brings the camera back at once.
 */
#include "game/battle/skills/UltraUnitVolley.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/battle/CameraFxHandle.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/PlayerControl.h"

namespace game {

HitData UltraUnitVolley::SharedHit(const HitData& record, int count) {
    HitData shared = record;
    shared.pushForce = record.pushForce / 100;
    // 900 damage over 6 units gives 150 each; a count of zero skips the division.
    shared.dame = count > 0 ? record.dame / count : 0;
    return shared;
}

void UltraUnitVolley::StartSkill(BaseCharacter& caster) {
    BaseSkill::StartSkill(caster);
    units.clear();
    // A reset still pending from an earlier cast would end this cast's focus too early.
    CancelInvoke(kResetView);
    caster.ForceFacingEnemy();
    focused_ = dynamic_cast<PlayerControl*>(&caster) != nullptr && CameraFxHandle::Exists();
    if (focused_) CameraFxHandle::I().ShowP1(kFocusSize, true);
    // Set before the record is looked up, so the camera comes back even when no unit is sent.
    Invoke(kResetView, timeStartAttack, [this] { ResetView(); });

    const int count = UnitCount();
    const HitData* record = caster.GetHitData(hitName);
    if (record == nullptr) {
        engine::LogError("[Skill] " + caster.gameObject().name() + " has no hit record " +
                         HitDataIndexNameText(hitName) + "; " + gameObject().name() + " sends no units");
        hitUnit = SharedHit(HitData{}, 0);
        return;
    }
    hitUnit = SharedHit(*record, count);
    Prepare(caster);
    for (int i = 0; i < count; ++i) Spawn(i, caster);
}

void UltraUnitVolley::Spawn(int i, BaseCharacter& caster) {
    engine::GameObject* made = engine::InstantiateTemplate(world(), unit);
    if (made == nullptr) return;  // the missing template is logged once by Resources
    auto* piece = made->GetComponent<UltraSkillUnit>();
    if (piece == nullptr) {
        engine::LogError("[Skill] " + unit + " is no unit; " + gameObject().name() + " cannot send it");
        world().Destroy(*made);
        return;
    }
    Place(i, caster, made->transform());
    // With the default times units 0, 1 and 2 wait 0.3, 0.45 and 0.6 seconds.
    piece->Init(caster, hitUnit, timeStartAttack + timeNextAttack * static_cast<float>(i), targetMask);
    units.emplace_back(piece);
}

void UltraUnitVolley::ResetView() {
    if (!focused_) return;
    focused_ = false;
    if (CameraFxHandle::Exists()) CameraFxHandle::I().ResetShow();
}

void UltraUnitVolley::OnDisable() {
    for (const engine::Ref<UltraSkillUnit>& piece : units) {
        if (piece && !piece->isRuning) piece->Vanish();
    }
    units.clear();
    // The volley was cut short before the camera came back: bring it back now.
    if (IsInvoking(kResetView)) {
        CancelInvoke(kResetView);
        ResetView();
    }
}

}  // namespace game
