#pragma once
// The state dump's "gifts" section: the calendar's day, the online and video
// gifts taken today, the free cells' counts, the badges and the gifts dialog.
#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace game {

[[nodiscard]] nlohmann::ordered_json DumpGifts();
void RegisterGiftsDump(engine::World& world);

}  // namespace game
