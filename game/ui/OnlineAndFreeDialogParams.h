#pragma once
// Which tab the online and free gifts dialog opens on.
#include "game/ui/DialogIndex.h"

namespace game {

struct OnlineAndFreeDialogParams : DialogParams {
    OnlineAndFreeDialogParams() = default;
    explicit OnlineAndFreeDialogParams(bool showFree) : isShowFree(showFree) {}
    bool isShowFree = false;  // the free video cells rather than the online gifts
};

}  // namespace game
