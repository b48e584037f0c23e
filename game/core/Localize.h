#pragma once
// The localised text of a key in the current language (the table of the current World).
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/text/Localization.h"

namespace game {

[[nodiscard]] inline engine::Localization& Localisation() { return engine::World::Current().Service<engine::Localization>(); }
[[nodiscard]] inline std::string Localize(std::string_view key) { return Localisation().Get(key); }

}  // namespace game
