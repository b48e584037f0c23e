/*
 * Hero purchases and hero choice, each handled as one all-or-nothing step. The methods first look
 * the hero up and test its lock state, then, for a purchase, the balances; a refusal returns false
 * before anything has changed. Only then do they open a DeferSave, so the charge, the hero's new
 * state and the mission progress reach the store in one commit when it goes out of scope.
 */
#include <string>

#include "engine/core/Log.h"
#include "game/core/ConfigDailyMission.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/ConfigUpgradeHero.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/HeroDataRecord.h"

namespace game {
namespace {

using TypeMission = ConfigDailyMissionRecord::TypeMission;

// Null for an unknown id, logged with `what` as the refused action; callers must test the result
// before using it.
const HeroDataRecord* KnownHero(int hero, const char* what) {
    const HeroDataRecord* record = ConfigDataManager::Hero(hero);
    if (record == nullptr) engine::LogWarning("[DataManager] " + std::string(what) + ": no hero " + std::to_string(hero));
    return record;
}

}  // namespace

bool DataManager::BuyHeroLevel(int hero, const CostUpgrade& cost) {
    const HeroDataRecord* record = KnownHero(hero, "level-up refused");
    if (record == nullptr || !record->getUnlocked()) return false;
    const Cost price = cost.GetCoin();
    const int fragments = cost.GetFragment().value;
    // Fragments and coins or gems must both suffice before either is spent, as the spends check
    // nothing. At 200 coins and 10 fragments, holding exactly those passes and leaves 0 of each; 9
    // fragments refuses with the coins untouched.
    if (GetFragment(hero) < fragments) return false;
    if (price.currencyType == CurrencyType::MAREVE && marev() < price.value) return false;
    if (price.currencyType == CurrencyType::GEM && diamond() < price.value) return false;

    DeferSave oneSave(*this);
    const std::string location = "ShopView_Upgrade_" + std::to_string(hero);
    if (price.currencyType == CurrencyType::MAREVE) SpendMarev(price.value, location);
    if (price.currencyType == CurrencyType::GEM) SpendDiamond(price.value, location);
    UpdateDailyMission(TypeMission::UPGRADE_HERO, 1);
    // Fragments are charged as a negative add.
    AddFragment(hero, -fragments, kHeroScreenLocation);
    record->AddLevel();
    SaveGameData();
    return true;
}

bool DataManager::BuyHeroUnlock(int hero, CurrencyType currency, int price) {
    const HeroDataRecord* record = KnownHero(hero, "unlock refused");
    if (record == nullptr || record->getUnlocked()) return false;
    switch (currency) {
        case CurrencyType::GEM:
            if (diamond() < price) return false;
            break;
        case CurrencyType::TICKET_SPIN:
            if (ticket_spin() < price) return false;
            break;
        case CurrencyType::FRAGMENT:
            if (GetFragment(hero) < price) return false;
            break;
        // Refusing here matters: the charges below match only these three currencies, so any other
        // would unlock the hero for nothing.
        default:
            engine::LogWarning("[DataManager] unlock refused: hero " + std::to_string(hero) +
                               " has a price in a currency the hero screen does not take");
            return false;
    }

    DeferSave oneSave(*this);
    const std::string location = "ShopView_Unlock_" + std::to_string(hero);
    if (currency == CurrencyType::GEM) SpendDiamond(price, location);
    if (currency == CurrencyType::TICKET_SPIN) SpendTicketSpin(price, location);
    if (currency == CurrencyType::FRAGMENT) AddFragment(hero, -price, kHeroScreenLocation);
    record->setUnlocked();
    // A newly bought hero also becomes the selected one.
    GameManager::I().SetPlayer(hero);
    UpdateDailyMission(TypeMission::UNLOCK_HERO, 1);
    SaveGameData();
    return true;
}

bool DataManager::SelectHero(int hero) {
    const HeroDataRecord* record = KnownHero(hero, "choice refused");
    if (record == nullptr || !record->getUnlocked()) return false;
    DeferSave oneSave(*this);
    GameManager::I().SetPlayer(hero);
    // Held back by oneSave, so the write happens as the method returns.
    SaveGameData();
    return true;
}

}  // namespace game
