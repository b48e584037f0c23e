#pragma once
// A skill: a scene object a fighter's move creates and starts. From then on
// it moves itself, finds what it touches, deals hits to the opposing fighter,
// removes enemy KI blasts it meets and reports back to its owner's state.
#include <functional>
#include <optional>
#include <string>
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
    // How far ahead a beam looks when asked whether it can reach the opponent.
    static constexpr float kReachAhead = 2000;

    // What the skill's queries may touch: its own layer and the owner's opponent.
    engine::LayerMask targetMask;
    engine::Ref<BaseCharacter> owner;

    // ---- virtual operations, in the order of their slots ----
    // The only start: every skill calls this first, then does its own start.
    void StartSkill(BaseCharacter& caster) override;
    // Clash-capable skills add the owner's push to their own (OwnerPushSpeed, declared with the launch).
    // Clash-capable skills take the opposing push for this frame.
    virtual void OppenentPushSpeed(float speed) { (void)speed; }
    // Beam skills answer whether their reach covers the opponent.
    [[nodiscard]] virtual bool CanHitOppenent() { return false; }
    // Projectiles go back to the pool (they vanish without an impact).
    virtual void GetDestroy() {}

    // The skill component on a touched collider's object, if any.
    [[nodiscard]] static BaseSkill* OfCollider(const engine::RaycastHit2D& hit);

protected:
    // A fighter's body touched at a point; true stops the search.
    using FighterTouch = std::function<bool(BaseCharacter& fighter, engine::Vec3 point)>;
    // Another side's clashing beam touched; true stops the search.
    using BeamTouch = std::function<bool(BaseSkill& beam)>;

    // The common rules over a query's results: itself and its own side's
    // skills are skipped, enemy blasts are removed, then each other side's
    // "KI_BEAM" skill goes to `beam` (when given) and each fighter's body to
    // `fighter`, in the query's order, until one of them says stop.
    void Search(const std::vector<engine::RaycastHit2D>& results, const FighterTouch& fighter,
                const BeamTouch& beam = {});
    // Each fighter's body touched takes `hit` at the contact point with the
    // record's impact effect. Returns how many fighters were hit.
    int ApplyHits(const std::vector<engine::RaycastHit2D>& results, const HitData& hit);
    // What a box (turned `angleDeg`) or a circle covers now, on the target mask.
    [[nodiscard]] std::vector<engine::RaycastHit2D> TouchedBox(engine::Vec2 centre, engine::Vec2 size,
                                                              float angleDeg) const;
    [[nodiscard]] std::vector<engine::RaycastHit2D> TouchedCircle(engine::Vec2 centre, float radius) const;
    [[nodiscard]] std::vector<engine::RaycastHit2D> TouchedRay(engine::Vec2 origin, engine::Vec2 direction,
                                                              float length) const;
    // Whether the results hold a fighter's body (not itself, no blast, no beam).
    [[nodiscard]] bool HoldsFighter(const std::vector<engine::RaycastHit2D>& results) const;
    // A beam's reach ahead: a box `length` long and `height` high from `start`
    // along `direction`, turned `angleDeg`.
    [[nodiscard]] bool FighterAhead(engine::Vec2 start, engine::Vec2 direction, float angleDeg, float height,
                                    float length = kReachAhead) const;
    // The record's impact effect as the owner's rank-ups pick it.
    [[nodiscard]] const std::string& ImpactFxOf(const HitData& hit) const;
    // Shows an effect template through the owner's effect pool.
    void ShowFx(const std::string& path, engine::Vec3 point);
    // The hit as it lands on a fighter's body: the blow, then the impact effect there.
    void DealHit(BaseCharacter& target, const HitData& hit, engine::Vec3 point);
    // Shows the record's impact effect through the owner's effect pool.
    void ShowImpact(const HitData& hit, engine::Vec3 point);
    // Results that a skill of this owner ignores: itself and its own side's skills.
    [[nodiscard]] bool IsOwn(const engine::RaycastHit2D& hit) const;
};

}  // namespace game
