#pragma once
// Small extensions of the engine's types shared by the game.
#include <string_view>

namespace engine {
class Transform;
}

namespace game::AFramework {

struct AExtentionMethod {
    // Depth first below `parent`: for each direct child in order, the child
    // itself when its name matches, else a match found below it; null when
    // nothing matches. `parent` itself is never the answer.
    [[nodiscard]] static engine::Transform* FindDeepChild(engine::Transform& parent, std::string_view name);
};

}  // namespace game::AFramework
