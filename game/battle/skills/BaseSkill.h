#pragma once
// A skill: a scene object a fighter's move creates and starts. From then on
// it moves itself, finds what it touches, deals hits to the opposing fighter,
// removes enemy KI blasts it meets and reports back to its owner's state.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/physics2d/RaycastHit2D.h"
#include "game/fighters/HitData.h"
#include "game/fighters/SkillLaunchable.h"

namespace game {

class BaseCharacter;

class BaseSkill : public engine::Component, public SkillLaunchable {
public:
    // An enemy projectile that any skill removes on contact.
    static constexpr const char* kKiBlastTag = "KI_BLAST";
    // A beam that takes part in clashes.
    static constexpr const char* kKiBeamTag = "KI_BEAM";

    // What the skill's queries may touch: its own layer and the owner's opponent.
    engine::LayerMask targetMask;
    engine::Ref<BaseCharacter> owner;

    // ---- virtual operations, in the order of their slots ----
    // The only start: every skill calls this first, then does its own start.
    void StartSkill(BaseCharacter& caster) override;
    // Clash-capable skills add the owner's push to their own.
    virtual void OwnerPushSpeed(float speed) { (void)speed; }
    // Clash-capable skills take the opposing push for this frame.
    virtual void OppenentPushSpeed(float speed) { (void)speed; }
    // Beam skills answer whether their reach covers the opponent.
    [[nodiscard]] virtual bool CanHitOppenent() { return false; }
    // Projectiles go back to the pool (they vanish without an impact).
    virtual void GetDestroy() {}

    // The skill component on a touched collider's object, if any.
    [[nodiscard]] static BaseSkill* OfCollider(const engine::RaycastHit2D& hit);

protected:
    // The common hit search over a query's results: itself and its own side's
    // skills are skipped, enemy blasts are removed, each fighter's body touched
    // takes `hit` at the contact point with the record's impact effect. Returns
    // how many fighters were hit.
    int ApplyHits(const std::vector<engine::RaycastHit2D>& results, const HitData& hit);
    // One result of a query under the common rules: an enemy blast is removed,
    // a fighter's body gives its fighter; anything else (itself, its own side,
    // the rest) gives null.
    BaseCharacter* FighterTouched(const engine::RaycastHit2D& result);
    // The hit as it lands on a fighter's body: the blow, then the impact effect there.
    void DealHit(BaseCharacter& target, const HitData& hit, engine::Vec3 point);
    // Shows the record's impact effect through the owner's effect pool.
    void ShowImpact(const HitData& hit, engine::Vec3 point);
    // Results that a skill of this owner ignores: itself and its own side's skills.
    [[nodiscard]] bool IsOwn(const engine::RaycastHit2D& hit) const;
};

}  // namespace game
