#pragma once
// The two fighter templates, "Characters/PLAYER" and "Characters/AI": the
// fighter with its companions, the body box with the sprite and the
// after-image under "BODY", and the attack box "ATK_COLLIDER" (off until an
// attack switches it on). Each side's boxes sit on its own layers.
namespace engine {
class World;
}

namespace game {

inline constexpr const char* kPlayerTemplatePath = "Characters/PLAYER";
inline constexpr const char* kNpcTemplatePath = "Characters/AI";

void RegisterFighterTemplates(engine::World& world);

}  // namespace game
