/*
 * Reports hero progress in the state dump and offers developer actions that open the hero dialogs
 * or grant a rank-up's cost. Both registration functions only store callbacks with services of the
 * given World; managers and the selected hero are looked up when a callback runs. The dump checks
 * that each manager exists before using it, while the actions use the managers directly and so
 * need a running game.
 */
#include "game/heroes/HeroesDebug.h"

#include <memory>

#include "engine/core/StateDump.h"
#include "engine/core/World.h"
#include "engine/debug/DebugOptions.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/HeroDataRecord.h"
#include "game/heroes/HeroTexts.h"
#include "game/heroes/InforRankDialog.h"
#include "game/heroes/PopupRankup.h"
#include "game/heroes/PopupUnlock.h"
#include "game/heroes/ShopView.h"
#include "game/ui/DialogManager.h"
#include "game/ui/TutorialView1.h"
#include "game/ui/ViewManager.h"

namespace game {

nlohmann::ordered_json DumpHeroes() {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    // Existence is tested before I() is called. Until the stored data is initialised the section
    // stays an empty object, so readers must not count on any key.
    if (!DataManager::Exists() || !DataManager::I().IsInitialised()) return j;
    if (GameManager::Exists()) j["player"] = GameManager::I().player();
    auto stones = nlohmann::ordered_json::array();
    for (int tier = 0; tier < kStoneTierCount; ++tier) stones.push_back(DataManager::I().GetStone(tier));
    j["stones"] = stones;
    auto list = nlohmann::ordered_json::array();
    for (int i = 0; i < kHeroCount; ++i) {
        const HeroDataRecord* hero = ConfigDataManager::Hero(i);
        // Heroes without a row are left out, so a position in the list may differ from the hero's
        // number; match entries by "id".
        if (hero == nullptr) continue;
        list.push_back({{"id", i},
                        {"name", hero->name},
                        {"unlocked", hero->getUnlocked()},
                        {"level", hero->getLevel()},
                        {"rankUps", hero->getRank_Upped()},
                        {"rank", RankName(hero->getRank())},
                        {"fragments", DataManager::I().GetFragment(i)}});
    }
    j["heroes"] = list;
    if (ViewManager::Exists()) {
        // The "screen" key appears only while the current view is a ShopView; for another view, or
        // none, the cast gives null.
        if (auto* screen = dynamic_cast<ShopView*>(ViewManager::I().currentView())) {
            j["screen"] = {{"selected", screen->selected()},
                           {"blocked", screen->IsBlocked()},
                           {"overlay", TutorialView1::Running(screen->tutorialView)}};
        }
    }
    if (DialogManager::Exists()) {
        if (auto* unlock = dynamic_cast<PopupUnlock*>(DialogManager::I().Instance(DialogIndex::PopupUnlock));
            unlock != nullptr && unlock->isShow) {
            j["unlockPopup"] = {{"hero", unlock->ID}, {"isRankup", unlock->isRankup}, {"canClose", unlock->CanClose()}};
        }
    }
    return j;
}

void RegisterHeroesDump(engine::World& world) {
    // The lambda builds the section at dump time, so it reflects progress at that moment and not
    // at registration.
    world.Service<engine::StateDump>().AddSection("heroes", [] { return DumpHeroes(); });
}

void AddHeroDeveloperOptions(engine::World& world) {
    auto& options = world.Service<engine::DebugOptions>();
    options.AddAction("Heroes", "OpenForms", [] {
        // The player's hero is read when the action runs, so the dialog follows a later change of
        // selection.
        DialogManager::I().Show(DialogIndex::PopupInforRank, std::make_shared<InforRankParams>(GameManager::I().player()));
    });
    options.AddAction("Heroes", "OpenRankup", [] {
        DialogManager::I().Show(DialogIndex::PopupRankup, std::make_shared<PopupRankupParams>(GameManager::I().player()));
    });
    // The gems and stones of the fighting hero's next rank-up.
    options.AddAction("Heroes", "GiveRankupCost", [] {
        const HeroDataRecord* hero = ConfigDataManager::Hero(GameManager::I().player());
        // Without a hero row there is no price to work out, so nothing is granted.
        if (hero == nullptr) return;
        DataManager& data = DataManager::I();
        // Must be declared before both grants and live to the end of the scope, so that it covers
        // the gems and the stones together.
        DataManager::DeferSave oneSave(data);
        data.AddDiamond(PopupRankup::GemPrice(*hero, 200), "cheat");
        // The stone type and amount come from the hero's own record, so the grant follows its
        // current requirement.
        data.EarnStone(hero->IDStoneRequire(), hero->ValueStoneRequire(), "cheat");
    });
    options.AddAction("Heroes", "ShowUnlock", [] {
        DialogManager::I().Show(DialogIndex::PopupUnlock, std::make_shared<PopupUnlockParams>(GameManager::I().player(), false));
    });
}

}  // namespace game
