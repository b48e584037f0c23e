#pragma once
// Registers the templates of the screens framework under their resource
// paths: the generic dialogs, the tooltip and language picker, the fly-to
// pieces, the views built so far (empty view, main menu with its top bar) and
// stand-ins for the result popups whose contents come later (registered only
// when nobody has registered the real ones).
namespace engine {
class World;
}

namespace game {

void RegisterScreenTemplates(engine::World& world);

}  // namespace game
