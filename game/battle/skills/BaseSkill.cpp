/*
 * Gives skills a shared way to find and hit targets. StartSkill must run first, because it sets
 * the owner and the mask that the Touched queries use. A derived skill passes a query's results to
 * Search or ApplyHits, which filter by side and tag, and DealHit then delivers the blow and its
 * effect. HoldsFighter and FighterAhead apply similar filtering but only answer yes or no.
 */
#include "game/battle/skills/BaseSkill.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/FighterEffectSpam.h"
#include "game/fighters/HitboxArea.h"

namespace game {

// The mask is computed once here, so later changes to the object's layer or the caster's opMask do
// not reach it.
void BaseSkill::StartSkill(BaseCharacter& caster) {
    owner = engine::Ref<BaseCharacter>(&caster);
    targetMask = engine::LayerMask(engine::LayerMask::Layer(gameObject().layer()).value | caster.opMask.value);
}

BaseSkill* BaseSkill::OfCollider(const engine::RaycastHit2D& hit) {
    engine::GameObject* object = hit.gameObject();
    if (object == nullptr) return nullptr;
    if (auto* skill = object->GetComponent<BaseSkill>()) return skill;
    return object->GetComponentInParent<BaseSkill>();
}

// A result without an object counts as own, which lets Search and HoldsFighter use r.gameObject()
// unchecked after this test. Two skills without an owner are not taken as one side.
bool BaseSkill::IsOwn(const engine::RaycastHit2D& hit) const {
    const engine::GameObject* object = hit.gameObject();
    if (object == nullptr) return true;
    if (object == &gameObject() || object->transform().parent() == &transform()) return true;
    const BaseSkill* other = OfCollider(hit);
    return other != nullptr && (other == this || (other->owner && other->owner == owner));
}

// Each touched HitboxArea is reported separately, without merging by fighter. A stop returns at
// once, so blasts later in the results stay.
void BaseSkill::Search(const std::vector<engine::RaycastHit2D>& results, const FighterTouch& fighter,
                       const BeamTouch& beam) {
    for (const engine::RaycastHit2D& r : results) {
        if (IsOwn(r)) continue;
        engine::GameObject* object = r.gameObject();
        if (object->tag() == kKiBlastTag) {
            if (BaseSkill* blast = OfCollider(r)) blast->GetDestroy();
            continue;
        }
        if (object->tag() == kKiBeamTag) {
            BaseSkill* other = OfCollider(r);
            if (beam && other != nullptr && beam(*other)) return;
            continue;
        }
        if (const auto* box = object->GetComponent<HitboxArea>(); box != nullptr && box->parent != nullptr) {
            if (fighter(*box->parent, engine::Vec3(r.point.x, r.point.y, 0))) return;
        }
    }
}

int BaseSkill::ApplyHits(const std::vector<engine::RaycastHit2D>& results, const HitData& hit) {
    int fighters = 0;
    Search(results, [&](BaseCharacter& target, engine::Vec3 point) {
        DealHit(target, hit, point);
        ++fighters;
        // Returning false keeps the search going, so one call can hit several bodies.
        return false;
    });
    return fighters;
}

// Zero direction and distance turn the cast into a test of the area where it stands.
std::vector<engine::RaycastHit2D> BaseSkill::TouchedBox(engine::Vec2 centre, engine::Vec2 size, float angleDeg) const {
    return world().Service<engine::Physics2D>().BoxCastAll(centre, size, angleDeg, {}, 0, targetMask);
}

std::vector<engine::RaycastHit2D> BaseSkill::TouchedCircle(engine::Vec2 centre, float radius) const {
    return world().Service<engine::Physics2D>().CircleCastAll(centre, radius, {}, 0, targetMask);
}

std::vector<engine::RaycastHit2D> BaseSkill::TouchedRay(engine::Vec2 origin, engine::Vec2 direction,
                                                        float length) const {
    return world().Service<engine::Physics2D>().RaycastAll(origin, direction, length, targetMask);
}

bool BaseSkill::HoldsFighter(const std::vector<engine::RaycastHit2D>& results) const {
    for (const engine::RaycastHit2D& r : results) {
        if (IsOwn(r)) continue;
        const engine::GameObject* object = r.gameObject();
        if (object->tag() == kKiBlastTag || object->tag() == kKiBeamTag) continue;
        if (const auto* box = object->GetComponent<HitboxArea>(); box != nullptr && box->parent != nullptr) return true;
    }
    return false;
}

// The box is centred half its length ahead so that it begins at start: with direction (1, 0) and
// length 2000, the centre lies 1000 along x. The direction must be a unit vector.
bool BaseSkill::FighterAhead(engine::Vec2 start, engine::Vec2 direction, float angleDeg, float height,
                             float length) const {
    return HoldsFighter(TouchedBox(start + direction * (length / 2), {length, height}, angleDeg));
}

// With three entries in hitFxs, rankUp 2 picks the last, 3 falls back to hitFx, and a negative
// rank counts as 0.
const std::string& BaseSkill::ImpactFxOf(const HitData& hit) const {
    if (hit.useFxWithRankUp && owner) {
        const auto rank = static_cast<std::size_t>(std::max(0, owner->rankUp));
        if (rank < hit.hitFxs.size()) return hit.hitFxs[rank];
    }
    return hit.hitFx;
}

void BaseSkill::ShowFx(const std::string& path, engine::Vec3 point) {
    if (path.empty() || !owner || owner->effectSpam == nullptr) return;
    (void)owner->effectSpam->SpawnPrefab(path, point, 0);
}

void BaseSkill::DealHit(BaseCharacter& target, const HitData& hit, engine::Vec3 point) {
    target.OnGetHit(hit, point);
    ShowImpact(hit, point);
}

void BaseSkill::ShowImpact(const HitData& hit, engine::Vec3 point) { ShowFx(hit.hitFx, point); }

}  // namespace game
