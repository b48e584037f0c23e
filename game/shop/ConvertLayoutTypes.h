#pragma once
// The component types of the conversion dialog and its soul-stone panel.
namespace engine {
class LayoutTypes;
}

namespace game {

void RegisterConvertLayoutTypes(engine::LayoutTypes& types);

}  // namespace game
