/*
 * Registers the heroes' components with the world's LayoutTypes service, so that layout files can
 * refer to them by name and set chosen members. RegisterHeroesLayoutTypes fetches the service
 * once, passes it to the two helpers and then adds the talent types itself. Each entry pairs a
 * string with a member pointer: the compiler checks the pointer but not the string, so a renamed
 * string no longer matches layouts that use the old one.
 */
#include "game/heroes/HeroesLayoutTypes.h"

#include "engine/core/World.h"
#include "engine/resources/LayoutTypes.h"
#include "game/heroes/CharacterItem.h"
#include "game/heroes/HeroUIManager.h"
#include "game/heroes/InforRankDialog.h"
#include "game/heroes/LevelStats.h"
#include "game/heroes/PopupRankup.h"
#include "game/heroes/PopupTalent.h"
#include "game/heroes/PopupUnlock.h"
#include "game/heroes/ShopItem.h"
#include "game/heroes/ShopView.h"
#include "game/heroes/TalentNode.h"
#include "game/heroes/UnlockStats.h"
#include "game/ui/LayoutFields.h"

namespace game {
namespace {

// The hero displays: the portrait, the level-feature strip, the hero cell,
// the forms dialog and the rank-up and unlock popups.
void RegisterHeroTypes(engine::LayoutTypes& types) {
    types.Register<HeroUIManager>("HeroUIManager")
        .Field("allHeroDataAsset", &HeroUIManager::allHeroDataAsset)
        .Field("heroDataAssets", &HeroUIManager::heroDataAssets)
        .Field("animHero", &HeroUIManager::animHero)
        .Field("anim", &HeroUIManager::anim);
    // No fields here: LevelStats finds its children by path in Awake and receives its contents
    // through SetData.
    types.Register<LevelStats>("LevelStats");
    types.Register<UnlockStats>("UnlockStats")
        .Field("sprHp", &UnlockStats::sprHp)
        .Field("sprSpeed", &UnlockStats::sprSpeed)
        .Field("sprKi", &UnlockStats::sprKi)
        .Field("sprDamage", &UnlockStats::sprDamage)
        .Field("sprUltimateSkills", &UnlockStats::sprUltimateSkills)
        .Field("idHero", &UnlockStats::idHero);
    types.Register<CharacterItem>("CharacterItem").Field("fighterIndex", &CharacterItem::fighterIndex);
    DialogFields(types.Register<InforRankDialog>("InforRankDialog"));
    // The registration is held in a local so that DialogFields and the dialog's own field below
    // extend the same entry.
    auto rankup = types.Register<PopupRankup>("PopupRankup");
    DialogFields(rankup);
    // This value enters GemPrice, so a layout can change what a rank-up costs: 300 here with stone
    // tier 2 makes 300 + 200 * 2 = 700 gems.
    rankup.Field("baseGems", &PopupRankup::baseGems);
    auto unlock = types.Register<PopupUnlock>("PopupUnlock");
    DialogFields(unlock);
    unlock.Field("spriteRank", &PopupUnlock::spriteRank);
}

// The hero screen and its cards.
void RegisterHeroScreenTypes(engine::LayoutTypes& types) {
    types.Register<ShopItem>("ShopItem").Field("sprite_progress", &ShopItem::sprite_progress);
    auto view = types.Register<ShopView>("ShopView");
    ViewFields(view);
    view.Field("iconCurrencys", &ShopView::iconCurrencys)
        .Field("sprite_progress", &ShopView::sprite_progress)
        .Field("sprite_unlock_default", &ShopView::sprite_unlock_default)
        .Field("sprite_unlock_highlight", &ShopView::sprite_unlock_highlight);
}

}  // namespace

void RegisterHeroesLayoutTypes(engine::World& world) {
    auto& types = world.Service<engine::LayoutTypes>();
    RegisterHeroTypes(types);
    RegisterHeroScreenTypes(types);
    auto popup = types.Register<PopupTalent>("PopupTalent");
    DialogFields(popup);
    popup.Field("spinMaxTime", &PopupTalent::spinMaxTime)
        .Field("spinMinTime", &PopupTalent::spinMinTime)
        .Field("maxRound", &PopupTalent::maxRound);
    // The talent is written in layouts as text, and this table is the whole set of accepted words.
    // A new ETalent value needs its own row before a node can be given it by name.
    types.Register<TalentNode>("TalentNode")
        .Enum("talent", &TalentNode::talent,
              {{"STRENGTH", ETalent::STRENGTH},
               {"RECOVER", ETalent::RECOVER},
               {"PATROL_EARNINGS", ETalent::PATROL_EARNINGS},
               {"DMG_BOOSTER", ETalent::DMG_BOOSTER},
               {"HP_BOOSTER", ETalent::HP_BOOSTER},
               {"ENERGY", ETalent::ENERGY},
               {"SKILL_SPECIAL", ETalent::SKILL_SPECIAL},
               {"SKILL_ULTIMATE", ETalent::SKILL_ULTIMATE},
               {"POWER", ETalent::POWER}})
        .Field("spBgNormal", &TalentNode::spBgNormal)
        .Field("spBgClick", &TalentNode::spBgClick)
        .Field("spIconNormal", &TalentNode::spIconNormal)
        .Field("spIconLock", &TalentNode::spIconLock);
}

}  // namespace game
