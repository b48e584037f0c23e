#include "game/battle/FxSkill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serial/Format.h"

namespace game {

void FxSkill::OnShow(bool isPlayer) {
    gameObject().SetActive(true);
    showsPlayer_ = isPlayer;
    ++timesShown;
    engine::LogInfo(engine::Format("isplayer: {0}", isPlayer ? "True" : "False"));
}

}  // namespace game
