#pragma once
// Shows dialogs by identifier on a stack whose newest entry is current.
// (Until the dialog framework is built, a shown dialog is a bare record on the
// stack: the generic messages keep their text and actions, and hiding one
// runs its close action, so the callers' flow is already the real one.)
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/SingletonMono.h"

namespace game {

enum class DialogIndex : int {
    None = -1, MessageDialog = 2, ExitGameDialog = 3, BuyMarevDialog = 5, MessageWithOptionDialog = 6,
    BuyDiamondDialog = 7, BuyStarterPackDialog = 8, YesNoDialog = 9, BoosterDialog = 10, AchievementDialog = 11,
    RatingDialog = 20, NoelPackDialog = 22, NoelGiftDialog = 23, PopupShowReward = 24, PopupIAP = 25,
    PopupBuyPacks = 26, PopupConvert = 27, PopupRemoveAds = 28, PopupPackMoney = 29, PopupCardHeroSale = 30,
    PopupPackChap1 = 31, PopupUnlock = 32, PopupInforRank = 33, PopupSuperSale = 34, PopupHeroSale = 35,
    PopupShowCardHero = 36, MessageShopViewDialog = 37, BuyBoosterDialog = 38, SettingView = 39, PackCombo = 40,
    PopupRankup = 41, PopupLife = 42, PopupTicketSpin = 43, popupTalent = 44, OnlineAndFreeDialog = 45,
};

struct DialogParams {
    virtual ~DialogParams() = default;
};

struct MessageDialogParams : DialogParams {
    std::string msg;
};

struct MessageWithOptionDialogParams : DialogParams {
    std::string msg;
    std::function<void()> OnOptionButton;
    std::function<void()> OnBackButton;
    std::string option;
    std::string defaultOption;
};

struct BaseDialog {
    DialogIndex dialogID = DialogIndex::None;
    std::shared_ptr<DialogParams> params;
    // Runs every time the dialog closes; callers set it after showing.
    std::function<void()> onClose;
    bool isShow = false;
};

class DialogManager : public SingletonMono<DialogManager> {
public:
    // Shows the dialog on top; its close action starts empty.
    BaseDialog& ShowDialog(DialogIndex index, std::shared_ptr<DialogParams> params = nullptr);
    // Hides the top dialog and runs its close action.
    void Hide();
    [[nodiscard]] BaseDialog* currentDialog();
    [[nodiscard]] const std::vector<std::shared_ptr<BaseDialog>>& dialogStack() const { return stack_; }

    // The generic dialogs' buttons: close the dialog, then run the action.
    void PressOption();
    void PressBack();

private:
    std::vector<std::shared_ptr<BaseDialog>> stack_;
};

}  // namespace game
