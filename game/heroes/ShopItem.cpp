/*
 * Shows one hero's card with its lock, rank and fragment progress, and passes a press on to the
 * scroll list. OnShow sets fighterIndex and redraws the card from stored data, so it has to be
 * called again after that data changes. The selection callbacks alter the card's animator state
 * and scale, not the hero data.
 */
#include "game/heroes/ShopItem.h"

#include "engine/anim/StateAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/ConfigUpgradeHero.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/HeroDataRecord.h"

namespace game {

// A target of zero or less counts as full, which also avoids dividing by zero. The result is not
// capped: 15 of 10 gives 1.5, so callers test for 1.0 or more.
float ShopItem::Fill(int have, int target) {
    if (target <= 0) return 1.0f;
    return static_cast<float>(have) / static_cast<float>(target);
}

void ShopItem::Awake() {
    engine::Bind(*this, img_fighter, "ImgFighter");
    engine::Bind(*this, objLock, "Lock");
    engine::Bind(*this, objActive, "Active");
    engine::Bind(*this, imgBackground, "");
    engine::Bind(*this, imgRank, "ImgRank");
    engine::Bind(*this, obj_progress, "Progress");
    engine::Bind(*this, img_progressFragment, "Progress/Fill");
    engine::Bind(*this, txt_progress, "Progress/TxtProgress");
    engine::Bind(*this, objArrowUpgrade, "Progress/Arrow");
    engine::Bind(*this, txtLevel, "TxtLevel");
    if (engine::Bind(*this, button, "")) button->onClick.AddListener([this] { Jump(fighterIndex); });
    anim = gameObject().GetComponent<engine::StateAnimator>();
    // An object without an animator gets a small one here, with two states switched by the
    // "Selected" flag that the selection callbacks set.
    if (anim == nullptr) {
        anim = &gameObject().AddComponent<engine::StateAnimator>();
        anim->AddState("Normal");
        anim->AddState("Selected");
        anim->AddTransition({"", "Selected", true, "Selected"});
        anim->AddTransition({"", "Selected", false, "Normal"});
    }
}

void ShopItem::OnShow(int hero) {
    fighterIndex = hero;
    const HeroDataRecord* record = ConfigDataManager::Hero(hero);
    if (record == nullptr) return;
    const ConfigUpgradeHeroRecord& prices = ConfigDataManager::UpgradeRecord();
    const bool unlocked = record->getUnlocked();
    // Fragments count towards the next upgrade once the hero is unlocked, and towards the unlock
    // before that.
    const int target = unlocked ? prices.GetCostUpgrade(hero).GetFragment().value : prices.GetFragmentUnlock(hero).value;
    const int have = DataManager::I().GetFragment(hero);
    const float fill = Fill(have, target);
    if (img_progressFragment != nullptr) {
        img_progressFragment->fillAmount = fill;
        // The first look is for a full bar and the second for a partial one; with fewer than two
        // the image keeps its look.
        if (sprite_progress.size() >= 2) img_progressFragment->look = sprite_progress[fill >= 1.0f ? 0 : 1];
    }
    if (txt_progress != nullptr) txt_progress->text = std::to_string(have) + "/" + std::to_string(target);
    if (objArrowUpgrade != nullptr) objArrowUpgrade->SetActive(fill >= 1.0f);
    // At the current rank's highest level there is no further level to collect for, so the bar is
    // hidden.
    if (obj_progress != nullptr) obj_progress->SetActive(record->getLevel() < record->getMaxLevel_RankCurrent());
    if (txtLevel != nullptr) txtLevel->gameObject().SetActive(false);

    if (objLock != nullptr) objLock->SetActive(!unlocked);
    // Marks the hero now chosen as player, provided it is unlocked.
    if (objActive != nullptr) objActive->SetActive(unlocked && GameManager::I().player() == hero);
    const ERank rank = record->getRank();
    if (imgBackground != nullptr) imgBackground->look = unlocked ? GameManager::spritesBG1(rank) : GameManager::spritesBG1_Locked(rank);
    if (imgRank != nullptr) imgRank->look = GameManager::spriteRanks(rank);
    if (img_fighter != nullptr) img_fighter->look = record->getSprite(false);
}

void ShopItem::Jump(int id) {
    // The hero's number is also used as the card's index in the list, so both must keep the same
    // order. A press on the selected card does nothing.
    if (magnetic == nullptr || magnetic->selectedIndex() == id) return;
    magnetic->SnapTo(id);
}

void ShopItem::OnSelectedCard() {
    if (anim != nullptr) anim->SetBool("Selected", true);
    // The scale is set apart from the animator, so the selected card still grows by 8 percent when
    // there is none.
    transform().localScale = {1.08f, 1.08f, 1};
}

void ShopItem::OnUnSelectedCard() {
    if (anim != nullptr) anim->SetBool("Selected", false);
    transform().localScale = {1, 1, 1};
}

}  // namespace game
