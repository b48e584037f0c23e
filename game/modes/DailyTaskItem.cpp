/*
 * Finds the row's parts once, whoever asks first, and remembers that it has done so.
 */
#include "game/modes/DailyTaskItem.h"

#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void DailyTaskItem::BindParts() {
    if (bound_) return;
    bound_ = true;
    engine::Bind(*this, LBL_TASK_DESCRIPTION, "TxtDescription");
    engine::Bind(*this, LBL_TASK_PROGRESS, "Bar/TxtProgress");
    engine::Bind(*this, imgProgress, "Bar/Fill");
    engine::Bind(*this, LBL_REWARD, "Reward/TxtValue");
    engine::Bind(*this, img_Reward, "Reward/Icon");
    engine::Bind(*this, BTN_CLAIM, "BtnClaim");
    // The same path is bound twice, once as the button that takes clicks and once as the image
    // whose look the panel changes with the mission's state.
    engine::Bind(*this, imgButton, "BtnClaim");
    engine::Bind(*this, LBL_CLAIM, "BtnClaim/Label");
    txtClaim = LBL_CLAIM;
}

}  // namespace game
