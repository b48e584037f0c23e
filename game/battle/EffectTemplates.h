#pragma once
// The effect templates the fighters and their skills show, registered with
// Resources under "Effects/...". Every one carries a PooledEffect, so it can
// come out of the shared pool; short effects send themselves back.
namespace engine {
class World;
}

namespace game {

void RegisterFighterEffectTemplates(engine::World& world);

}  // namespace game
