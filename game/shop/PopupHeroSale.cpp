/*
 * Wires a one-hero offer into the shared sale dialog. Setup prepares the counter, the prices and
 * the countdown, and OnBuy passes GrantHero to TakeOffer as the grant for the purchase.
 */
#include "game/shop/PopupHeroSale.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/CurrentUser.h"
#include "game/core/DataManager.h"
#include "game/core/HeroDataRecord.h"
#include "game/heroes/PopupUnlock.h"
#include "game/services/IapCatalog.h"
#include "game/ui/DialogManager.h"

namespace game {

void PopupHeroSale::Setup(std::shared_ptr<DialogParams> params) {
    SaleOfferDialog::Setup(params);
    LowerCounter(kCounterKey, 50, 10);
    SetPrices(IapCatalog::kHeroSaleSku, IapCatalog::kHeroSaleFullSku);
    // Fills the countdown at once, so the label does not wait for the next frame.
    Update();
}

void PopupHeroSale::Update() {
    if (txtTimer == nullptr) return;
    const auto user = CurrentUser::main();
    txtTimer->text = user != nullptr ? user->_SaleHeroSchedule.GetTimerMinutesAndHourAndSecond() : std::string();
}

void PopupHeroSale::OnBuy() {
    TakeOffer(IapCatalog::kHeroSaleSku, [this] { return GrantHero(); });
}

bool PopupHeroSale::GrantHero() {
    engine::PlayerPrefs::SetInt(kCounterKey, 0);
    const HeroDataRecord* hero = ConfigDataManager::Hero(kHero);
    if (hero == nullptr) {
        engine::LogError("[PopupHeroSale] no hero " + std::to_string(kHero) + " to give");
        return false;
    }
    // The hero is the player's before the celebration plays.
    hero->setUnlocked();
    DataManager::I().SaveGameData();
    // The result tells only whether the celebration opened; the unlock is already saved by then.
    return DialogManager::I().Show(DialogIndex::PopupUnlock, std::make_shared<PopupUnlockParams>(kHero)) != nullptr;
}

}  // namespace game
