/*
 * Fills one hero cell from the hero's stored record. Awake finds the widgets, ShowData paints them
 * for a hero, and SetChoosed switches the chosen mark independently of the data. Widgets are
 * checked for null before use, so a template may leave some out.
 */
#include "game/heroes/CharacterItem.h"

#include "engine/core/GameObject.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/GameManager.h"
#include "game/core/HeroDataRecord.h"

namespace game {

void CharacterItem::Awake() {
    engine::Bind(*this, img_fighter, "ImgFighter");
    engine::Bind(*this, objActive, "Active");
    // An empty path binds a component on this very object.
    engine::Bind(*this, btnSelect, "");
    engine::Bind(*this, imgBackground, "");
    engine::Bind(*this, imgRank, "ImgRank");
    engine::Bind(*this, _name, "TxtName");
    // Not every cell has a lock mark: no log line when it is absent.
    if (objLock == nullptr) objLock = engine::FindRelative(gameObject(), "Lock");
}

void CharacterItem::ShowData(int hero) {
    // Stored before the lookup, so the index changes even when the hero has no record; the widgets
    // then keep their previous look.
    fighterIndex = hero;
    const HeroDataRecord* record = ConfigDataManager::Hero(hero);
    if (record == nullptr) return;
    const bool unlocked = record->getUnlocked();
    const ERank rank = record->getRank();
    if (imgBackground != nullptr)
        imgBackground->look = unlocked ? GameManager::spritesBG2(rank) : GameManager::spritesBG2_Locked(rank);
    if (imgRank != nullptr) imgRank->look = GameManager::spriteRanks(rank);
    if (img_fighter != nullptr) img_fighter->look = record->getSprite2(false);
    if (_name != nullptr) _name->text = record->name;
    if (objLock != nullptr) objLock->SetActive(!unlocked);
}

void CharacterItem::SetChoosed(bool b) {
    if (objActive != nullptr) objActive->SetActive(b);
}

}  // namespace game
