/*
 * Flies a growing ball in a straight line from where it was cast. StartSkill aims it once and
 * shrinks it to nothing; Update grows it over the delay, then moves it, searches its circle for
 * fighters and clashing beams, and gives up when it has left the arena with isEndSkill still
 * unset.
 */
#include "game/battle/skills/UltraSorran.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "game/battle/InGameManager.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/MapInfo.h"

namespace game {

void UltraSorran::StartSkill(BaseCharacter& caster) {
    BeamClash::StartSkill(caster);
    if (const BaseCharacter* op = caster.opponent()) {
        const engine::Vec2 to = engine::Vec2(op->transform().position()) - engine::Vec2(transform().position());
        // Aimed only here, so the ball does not follow a moving opponent. It flies along its right
        // axis, so the angle needs no correction: an opponent straight above gives 90.
        if (to.SqrMagnitude() > 0) transform().SetRotationZ(std::atan2(to.y, to.x) * engine::kRad2Deg);
    }
    transform().localScale = {0, 0, 1};
}

bool UltraSorran::CanHitOppenent() { return owner && HoldsFighter(TouchedCircle(transform().position(), height)); }

bool UltraSorran::LeftTheArena() const {
    if (!InGameManager::Exists() || !InGameManager::I().currentMap) return false;
    const MapInfo& map = *InGameManager::I().currentMap;
    const engine::Vec3 at = transform().position();
    // The margin of one radius lets the whole circle pass the edge first: with map.left -500 and
    // height 30 it is out below -530. The centre alone would end it while half could still touch.
    return at.x < map.left - height || at.x > map.right + height || at.y < map.ground - height ||
           at.y > map.sky + height;
}

void UltraSorran::Update() {
    if (!running()) return;
    const float dt = world().deltaTime();
    const float elapsed = Advance(dt);
    // OutBack runs a little past 1 before it settles, so the ball is briefly larger than full
    // size.
    const float grown = delay > 0 ? engine::EvaluateEase(engine::Ease::OutBack, std::min(1.0f, elapsed / delay)) : 1;
    transform().localScale = {grown, grown, 1};
    if (remainingDelay > 0) {
        remainingDelay -= dt;
        return;
    }
    // A push works against the ball's own speed and drives it backwards when it is the larger of
    // the two.
    transform().Translate(engine::Vec3(transform().right() * (dt * (currentSpeed - oppSpeed))));
    // A push counts for one move only, so it must be given again to keep holding the ball back.
    oppSpeed = 0;
    Search(
        TouchedCircle(transform().position(), height),
        [this](BaseCharacter& target, engine::Vec3 point) {
            Strike(target, point);
            return true;
        },
        [this](BaseSkill& beam) { return TouchBeam(beam); });
    // Asked after the search, so a contact made on the last step still counts.
    if (!isEndSkill && LeftTheArena()) GiveUp();
}

}  // namespace game
