#include "game/ui/UI2DManager.h"

#include <cstddef>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"

namespace game {

void UI2DManager::ShowUI(UI2D kind) {
    idUI = kind;
    const auto shown = static_cast<std::size_t>(kind);
    for (std::size_t i = 0; i < UIList.size(); ++i)
        if (engine::GameObject* background = UIList[i].get()) background->SetActive(i == shown);
}

bool UI2DManager::PlayVS() {
    const auto shown = static_cast<std::size_t>(idUI);
    if (shown >= UIList.size() || !UIList[shown]) return false;
    auto* player = UIList[shown]->GetComponentInChildren<engine::ClipPlayer>();
    return player != nullptr && player->Play("VS");
}

}  // namespace game
