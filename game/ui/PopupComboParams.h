#pragma once
// Which combo pack the pack dialog opens on.
#include "game/ui/DialogIndex.h"

namespace game {

struct PopupComboParams : DialogParams {
    explicit PopupComboParams(int packId = 0) : id(packId) {}
    int id = 0;
};

}  // namespace game
