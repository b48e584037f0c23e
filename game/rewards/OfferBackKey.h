#pragma once
// The back key as an after-fight offer reads it: pressed this frame while no
// dialog is shown above the offer (a dialog takes the key for itself).
namespace engine {
class World;
}

namespace game {

[[nodiscard]] bool OfferBackPressed(engine::World& world);

}  // namespace game
