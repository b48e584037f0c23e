#pragma once
// The dialogs shown by identifier, and the base of their parameter records.
#include <string>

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

// Empty base of dialog parameters; each dialog that takes data casts its own subclass.
struct DialogParams {
    virtual ~DialogParams() = default;
};

// The enumerator's name ("MessageDialog"); "None" for None and for values that name no dialog.
[[nodiscard]] std::string DialogIndexName(DialogIndex index);
// The template a dialog spawns from ("" when it has none).
[[nodiscard]] std::string DialogTemplateName(DialogIndex index);

}  // namespace game
