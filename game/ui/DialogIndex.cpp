/*
 * One table holds both strings of a dialog, and the two public functions look a row up by
 * identifier and return one of them. An identifier without a row gets a fallback instead of an
 * error, so callers can pass None or an unknown number.
 */
#include "game/ui/DialogIndex.h"

#include <array>
#include <utility>

namespace game {
namespace {

struct Row {
    DialogIndex id;
    // Goes into log lines; it matches the enumerator's spelling.
    const char* name;
    // The key of the dialog's entry in the dialog manager's pool, so it has to match the template
    // and not the enumerator.
    const char* prefab;
};

// The two strings differ for PopupBuyPacks, PopupInforRank, PopupSuperSale and popupTalent, so one
// cannot be derived from the other. The array takes its size from the rows, so adding one needs no
// count changed.
constexpr std::array kRows = {
    Row{DialogIndex::MessageDialog, "MessageDialog", "MessageDialog"},
    Row{DialogIndex::ExitGameDialog, "ExitGameDialog", "ExitGameDialog"},
    Row{DialogIndex::BuyMarevDialog, "BuyMarevDialog", "BuyMarevDialog"},
    Row{DialogIndex::MessageWithOptionDialog, "MessageWithOptionDialog", "MessageWithOptionDialog"},
    Row{DialogIndex::BuyDiamondDialog, "BuyDiamondDialog", "BuyDiamondDialog"},
    Row{DialogIndex::BuyStarterPackDialog, "BuyStarterPackDialog", "BuyStarterPackDialog"},
    Row{DialogIndex::YesNoDialog, "YesNoDialog", "YesNoDialog"},
    Row{DialogIndex::BoosterDialog, "BoosterDialog", "BoosterDialog"},
    Row{DialogIndex::AchievementDialog, "AchievementDialog", "AchievementDialog"},
    Row{DialogIndex::RatingDialog, "RatingDialog", "RatingDialog"},
    Row{DialogIndex::NoelPackDialog, "NoelPackDialog", "NoelPackDialog"},
    Row{DialogIndex::NoelGiftDialog, "NoelGiftDialog", "NoelGiftDialog"},
    Row{DialogIndex::PopupShowReward, "PopupShowReward", "PopupShowReward"},
    Row{DialogIndex::PopupIAP, "PopupIAP", "PopupIAP"},
    Row{DialogIndex::PopupBuyPacks, "PopupBuyPacks", "BuyPackDialog"},
    Row{DialogIndex::PopupConvert, "PopupConvert", "PopupConvert"},
    Row{DialogIndex::PopupRemoveAds, "PopupRemoveAds", "PopupRemoveAds"},
    Row{DialogIndex::PopupPackMoney, "PopupPackMoney", "PopupPackMoney"},
    Row{DialogIndex::PopupCardHeroSale, "PopupCardHeroSale", "PopupCardHeroSale"},
    Row{DialogIndex::PopupPackChap1, "PopupPackChap1", "PopupPackChap1"},
    Row{DialogIndex::PopupUnlock, "PopupUnlock", "PopupUnlock"},
    Row{DialogIndex::PopupInforRank, "PopupInforRank", "InforRankDialog"},
    Row{DialogIndex::PopupSuperSale, "PopupSuperSale", "PopupSUPEROFFER"},
    Row{DialogIndex::PopupHeroSale, "PopupHeroSale", "PopupHeroSale"},
    Row{DialogIndex::PopupShowCardHero, "PopupShowCardHero", "PopupShowCardHero"},
    Row{DialogIndex::MessageShopViewDialog, "MessageShopViewDialog", "MessageShopViewDialog"},
    Row{DialogIndex::BuyBoosterDialog, "BuyBoosterDialog", "BuyBoosterDialog"},
    Row{DialogIndex::SettingView, "SettingView", "SettingView"},
    Row{DialogIndex::PackCombo, "PackCombo", "PackCombo"},
    Row{DialogIndex::PopupRankup, "PopupRankup", "PopupRankup"},
    Row{DialogIndex::PopupLife, "PopupLife", "PopupLife"},
    Row{DialogIndex::PopupTicketSpin, "PopupTicketSpin", "PopupTicketSpin"},
    Row{DialogIndex::popupTalent, "popupTalent", "PopupTalent"},
    Row{DialogIndex::OnlineAndFreeDialog, "OnlineAndFreeDialog", "OnlineAndFreeDialog"},
};

// Searches by id because the enumerator values have gaps and are not positions: RatingDialog is 20
// but sits at index 9.
const Row* Find(DialogIndex index) {
    for (const Row& row : kRows)
        if (row.id == index) return &row;
    return nullptr;
}

}  // namespace

std::string DialogIndexName(DialogIndex index) {
    const Row* row = Find(index);
    return row != nullptr ? row->name : "None";
}

std::string DialogTemplateName(DialogIndex index) {
    const Row* row = Find(index);
    // The empty name matters to DialogManager::ShowTemplate, which takes it as no template, logs
    // an error and returns null. PopupSuperSale, for one, gives "PopupSUPEROFFER".
    return row != nullptr ? row->prefab : "";
}

}  // namespace game
