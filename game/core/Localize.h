#pragma once
// The localised text of a key in the current language (the table of the current World).
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/text/Localization.h"

namespace game {

// The preference that keeps the player's language (a code of the language table).
inline constexpr const char* kLanguagePrefKey = "language";

[[nodiscard]] inline engine::Localization& Localisation() { return engine::World::Current().Service<engine::Localization>(); }
[[nodiscard]] inline std::string Localize(std::string_view key) { return Localisation().Get(key); }

}  // namespace game
