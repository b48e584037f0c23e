#pragma once
// The view framework's own component types for layout files: the generic
// dialogs, the tooltip and language list, the claim effects, the top bar, the
// plain view and the curtains.
namespace engine {
class World;
}

namespace game {

void RegisterUiLayoutTypes(engine::World& world);

}  // namespace game
