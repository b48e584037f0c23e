/*
 * Tells an offer whether a back press is its own to handle, or belongs to a dialog being shown.
 */
#include "game/rewards/OfferBackKey.h"

#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "game/ui/DialogManager.h"

namespace game {

bool OfferBackPressed(engine::World& world) {
    auto* controls = world.FindService<engine::TouchControls>();
    if (controls == nullptr || !controls->BackPressed()) return false;
    // Without a dialog manager no dialog can claim the key.
    if (!DialogManager::Exists()) return true;
    const BaseDialog* top = DialogManager::I().currentDialog();
    return top == nullptr || !top->isShow;
}

}  // namespace game
