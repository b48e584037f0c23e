#include "game/flow/GameLayoutTypes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/LayoutTypes.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleLayoutTypes.h"
#include "game/flow/BootGameManager.h"
#include "game/heroes/HeroesLayoutTypes.h"
#include "game/modes/ModesLayoutTypes.h"
#include "game/rewards/RewardsLayoutTypes.h"
#include "game/shop/ShopLayoutTypes.h"
#include "game/ui/DialogManager.h"
#include "game/ui/UiLayoutTypes.h"
#include "game/ui/ViewManager.h"

namespace game {
namespace {

// A fight popup whose screen comes later: an empty full-screen object, so the
// managers' calls have something to show. A layout file, once there, wins.
// (The daily-gift calendar has none: an empty object would sit over the menu
// for good, so its call logs the missing template instead.)
void RegisterPopupStandIns(engine::World& world) {
    auto& resources = world.Service<engine::Resources>();
    for (const char* path : {ViewManager::kPopupWinPath, ViewManager::kPopupLosePath, ViewManager::kPopupRevivePath,
                             DialogManager::kPopupWinTournamentPath}) {
        if (resources.HasTemplate(path) || resources.LayoutFile(path)) continue;
        const std::string p(path);
        const std::string name = p.substr(p.rfind('/') + 1);
        resources.RegisterTemplate(p, [name](engine::World& w) -> engine::GameObject& {
            auto& root = w.CreateObject(name);
            root.AddComponent<engine::RectTransform>().Stretch();
            return root;
        });
    }
}

}  // namespace

void RegisterGameLayoutTypes(engine::World& world) {
    // From the bottom layer up: each folder registers its own screens.
    RegisterUiLayoutTypes(world);
    RegisterHeroesLayoutTypes(world);
    RegisterBattleLayoutTypes(world);
    RegisterBattleScreens(world);
    RegisterRewardsLayoutTypes(world);
    RegisterShopLayoutTypes(world);
    RegisterModesLayoutTypes(world);
    world.Service<engine::LayoutTypes>().Register<BootGameManager>("BootGameManager");
    RegisterPopupStandIns(world);
}

}  // namespace game
