#include "game/battle/skills/UltraDravik.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/fighters/BaseCharacter.h"

namespace game {

void UltraDravik::Prepare(BaseCharacter& caster) {
    // Without an opponent the units fall around the owner.
    const BaseCharacter* op = caster.opponent();
    target_ = op != nullptr ? op->transform().position() : caster.transform().position();
}

void UltraDravik::Place(int /*i*/, BaseCharacter& /*caster*/, engine::Transform& made) {
    const float dx = world().RandomStream("skills").Range(-kSpread, kSpread);
    made.SetPosition({target_.x + dx, target_.y + kHeight, 0});
}

}  // namespace game
