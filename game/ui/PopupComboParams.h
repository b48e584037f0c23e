#pragma once
// Which combo pack the combo carousel opens on (-1: none asked).
#include "game/ui/DialogIndex.h"

namespace game {

struct PopupComboParams : DialogParams {
    explicit PopupComboParams(int packId = -1) : id(packId) {}
    int id = -1;
};

}  // namespace game
