#pragma once
// Which tab the shop popup opens on.
#include "game/ui/DialogIndex.h"

namespace game {

struct PopupIapParams : DialogParams {
    enum class TypePopup : int { PACKS = 0, GEMS = 1, COINS = 2, CHEST = 3 };
    PopupIapParams() = default;
    explicit PopupIapParams(TypePopup panel) : targetPanel(panel) {}
    TypePopup targetPanel = TypePopup::PACKS;
};

}  // namespace game
