#pragma once
// What every run of the game sets up in its World before the first frame,
// with a window or without.
#include "engine/core/World.h"

#include "app/AppOptions.h"

namespace app {

[[nodiscard]] engine::World::Config WorldConfig(const AppOptions& options);
// Host services, the touch kit, sound (silent until the desktop opens the
// device), the developer options and the scenes; then loads the first scene.
void SetUpWorld(engine::World& world, const AppOptions& options, bool headless);
// Writes the --dump-state JSON (write-temp, flush, rename); false when it cannot.
bool WriteStateDump(engine::World& world, const std::filesystem::path& file);

}  // namespace app
