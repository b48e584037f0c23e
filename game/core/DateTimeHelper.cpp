/*
 * Turns the World's device clock into the game's local and UTC times.
 */
#include "game/core/DateTimeHelper.h"

#include "engine/core/World.h"

namespace game {

engine::DateTime DateTimeHelper::GetTimeNow() {
    const engine::World& world = engine::World::Current();
    return engine::DateTime(world.DeviceNowTicks(), engine::DateTimeKind::Local);
}

// With an offset of +7 hours, 10:00 local gives 03:00 UTC.
engine::DateTime DateTimeHelper::GetUtcNow() {
    const engine::World& world = engine::World::Current();
    return engine::DateTime(world.DeviceNowTicks() - world.config().localOffsetTicks, engine::DateTimeKind::Utc);
}

}  // namespace game
