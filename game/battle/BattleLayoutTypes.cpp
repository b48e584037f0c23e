#include "game/battle/BattleLayoutTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/KeyHint.h"
#include "engine/input/OnScreenButton.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/resources/LayoutTypes.h"
#include "game/battle/BattleMatch.h"
#include "game/battle/FxSkill.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/LoadBattle.h"
#include "game/battle/PauseView.h"
#include "game/battle/PopupRevive.h"
#include "game/battle/TutorialLayoutTypes.h"
#include "game/battle/TutorialView.h"
#include "game/fighters/Hub.h"
#include "game/fighters/InputNote.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/LayoutFields.h"
#include "game/ui/PopupShowHooks.h"
#include "game/ui/ViewManager.h"

namespace game {

void RegisterBattleLayoutTypes(engine::World& world) {
    auto& types = world.Service<engine::LayoutTypes>();
    types.Register<InGameGUI>("InGameGUI");
    types.Register<InputNote>("InputNote");
    types.Register<FxSkill>("FxSkill");
    types.Register<Hub>("Hub").Field("isShowHit", &Hub::isShowHit).Field("hitTimer", &Hub::hitTimer);
    types.Register<engine::OnScreenButton>("OnScreenButton")
        .Field("button", &engine::OnScreenButton::button)
        .Field("restAlpha", &engine::OnScreenButton::restAlpha);
    types.Register<engine::KeyHint>("KeyHint");
    types.Register<engine::OnScreenJoystick>("OnScreenJoystick");
    BattleMatch::Install(world);
}

void RegisterBattleScreens(engine::World& world) {
    auto& types = world.Service<engine::LayoutTypes>();
    ViewFields(types.Register<PauseView>("PauseView"));
    ViewFields(types.Register<TutorialView>("TutorialView"));
    RegisterTutorialLayoutTypes(world);
    types.Register<PopupRevive>("PopupRevive");
    types.Register<LoadBattle>("LoadBattle");
    PopupShowHooks::Register(world, ViewManager::kPopupRevivePath, [](engine::GameObject& popup) {
        if (auto* revive = popup.GetComponent<PopupRevive>()) revive->OnShow();
    });
}

}  // namespace game
