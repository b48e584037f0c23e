/*
 * Builds the fragment shortage prompt, putting the localised fragment name into the warning before
 * the whole text goes through ConvertNewLines.
 */
#include "game/ui/MessageShopViewDialogParams.h"

#include "game/core/Localize.h"
#include "game/core/LocalizeMono.h"

namespace game {

std::shared_ptr<MessageShopViewDialogParams> MessageShopViewDialogParams::Shortage(int current, int target) {
    return std::make_shared<MessageShopViewDialogParams>(
        current, target, LocalizeMono::ConvertNewLines(Localisation().Format("Heroes.NotiValue", game::Localize("Heroes.Fragment"))));
}

}  // namespace game
