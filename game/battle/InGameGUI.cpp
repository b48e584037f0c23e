#include "game/battle/InGameGUI.h"

#include "engine/core/GameObject.h"

namespace game {

Hub& InGameGUI::PlayerHub() {
    if (!p1Hub) p1Hub = engine::Ref<Hub>(&gameObject().AddComponent<Hub>());
    return *p1Hub;
}

Hub& InGameGUI::NpcHub() {
    if (!p2Hub) p2Hub = engine::Ref<Hub>(&gameObject().AddComponent<Hub>());
    return *p2Hub;
}

void InGameGUI::ActEndFight(bool playerWon) {
    ++endFightCalls;
    lastEndFightWon = playerWon;
}

}  // namespace game
