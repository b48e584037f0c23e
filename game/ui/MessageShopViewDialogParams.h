#pragma once
// The prompt the hero screens show for a hero with too few fragments: the
// count it has, the count it needs and the warning, leading to the chests.
#include <memory>
#include <string>
#include <utility>

#include "game/ui/PopupIapParams.h"

namespace game {

struct MessageShopViewDialogParams : DialogParams {
    int value_fragment_target = 0;
    int value_fragment_current = 0;
    std::string desc_warning;
    PopupIapParams::TypePopup typePopupShop = PopupIapParams::TypePopup::CHEST;

    MessageShopViewDialogParams() = default;
    MessageShopViewDialogParams(int current, int target, std::string warning)
        : value_fragment_target(target), value_fragment_current(current), desc_warning(std::move(warning)) {}

    // The shortage of fragments: "Heroes.NotiValue" with the localised "Heroes.Fragment" as the warning.
    [[nodiscard]] static std::shared_ptr<MessageShopViewDialogParams> Shortage(int current, int target);
};

}  // namespace game
