#pragma once
// What every run of the game sets up in its World before the first frame,
// with a window or without.
#include <cstdint>
#include <functional>

#include "engine/core/World.h"

#include "app/AppOptions.h"

namespace app {

[[nodiscard]] engine::World::Config WorldConfig(const AppOptions& options);
// The seed of a launch's random streams: --seed when given, and 1 in a
// headless run, so runs repeat; a window launch without --seed takes a fresh
// one from `fresh` (the device) and logs it, so players do not all draw the
// same brackets and texts.
[[nodiscard]] std::uint64_t LaunchSeed(const AppOptions& options, bool window,
                                       const std::function<std::uint64_t()>& fresh);
// A seed from the device's entropy source.
[[nodiscard]] std::uint64_t DeviceSeed();
// Host services, the touch kit, sound (silent until the desktop opens the
// device), the developer options and the scenes; then loads the first scene.
void SetUpWorld(engine::World& world, const AppOptions& options, bool headless);
// Writes the --dump-state JSON (write-temp, flush, rename); false when it cannot.
bool WriteStateDump(engine::World& world, const std::filesystem::path& file);

}  // namespace app
