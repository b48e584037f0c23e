/*
 * Tells the World's LayoutTypes service which battle components a layout may name, pairing each
 * string with its C++ type and, for Hub and OnScreenButton, the members a layout can set.
 */
#include "game/battle/BattleLayoutTypes.h"

#include "engine/core/World.h"
#include "engine/input/KeyHint.h"
#include "engine/input/OnScreenButton.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/resources/LayoutTypes.h"
#include "game/battle/FxSkill.h"
#include "game/battle/Hub.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/InputNote.h"

namespace game {

void RegisterBattleLayoutTypes(engine::World& world) {
    auto& types = world.Service<engine::LayoutTypes>();
    types.Register<InGameGUI>("InGameGUI");
    types.Register<InputNote>("InputNote");
    types.Register<FxSkill>("FxSkill");
    // The strings are what layouts refer to, so renaming a member should leave its string as it
    // is.
    types.Register<Hub>("Hub").Field("isShowHit", &Hub::isShowHit).Field("hitTimer", &Hub::hitTimer);
    types.Register<engine::OnScreenButton>("OnScreenButton")
        .Field("button", &engine::OnScreenButton::button)
        .Field("restAlpha", &engine::OnScreenButton::restAlpha);
    types.Register<engine::KeyHint>("KeyHint");
    types.Register<engine::OnScreenJoystick>("OnScreenJoystick");
}

}  // namespace game
