/*
 * The overloads share one path: each wraps its own DataManager call in a closure and leaves the
 * choice to Grant. Grant runs that closure just when no dialog came back, so a reward is not
 * credited both here and by the dialog.
 */
#include "game/shop/TradeGrant.h"

#include "engine/core/Log.h"
#include "game/core/DataManager.h"
#include "game/shop/BuyMarevDialog.h"
#include "game/shop/BuyMarevDialogParams.h"
#include "game/ui/DialogManager.h"

namespace game {
namespace {

bool Grant(std::shared_ptr<DialogParams> reward, const std::function<void()>& credit, std::function<void()> then) {
    auto* dialog = DialogManager::Exists()
                       ? dynamic_cast<BuyMarevDialog*>(DialogManager::I().Show(DialogIndex::BuyMarevDialog, reward))
                       : nullptr;
    if (dialog == nullptr || !dialog->HasKind()) {
        if (dialog == nullptr) engine::LogWarning("[TradeGrant] no reward-grant dialog: the reward is credited directly");
        if (dialog == nullptr) credit();
        // A dialog that came up without a kind also ends here: `then` runs at once, but nothing is
        // credited.
        if (then) then();
        return false;
    }
    // Set after Show, which clears onClose on its way.
    dialog->onClose = std::move(then);
    return true;
}

}  // namespace

bool GrantTrade(std::shared_ptr<StoneDialogParams> reward, std::function<void()> then) {
    // The values are copied out before `reward` is moved away, so the credit closure does not
    // depend on the shared record. `reward` must not be null.
    const StoneDialogParams r = *reward;
    return Grant(std::move(reward), [r] { DataManager::I().EarnStone(r.id, r.value, r.location); }, std::move(then));
}

bool GrantTrade(std::shared_ptr<HeroFragmentDialogParams> reward, std::function<void()> then) {
    const HeroFragmentDialogParams r = *reward;
    return Grant(std::move(reward), [r] { DataManager::I().AddFragment(r.id, r.value, r.location); }, std::move(then));
}

bool GrantTrade(std::shared_ptr<BuyMarevDialogParams> reward, std::function<void()> then) {
    const BuyMarevDialogParams r = *reward;
    return Grant(std::move(reward), [r] { DataManager::I().AddMarev(r.marev, r.location); }, std::move(then));
}

bool GrantTrade(std::shared_ptr<GemDialogParams> reward, std::function<void()> then) {
    const GemDialogParams r = *reward;
    return Grant(std::move(reward), [r] { DataManager::I().AddDiamond(r.value, r.location); }, std::move(then));
}

}  // namespace game
