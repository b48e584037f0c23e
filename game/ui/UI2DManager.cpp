#include "game/ui/UI2DManager.h"

#include <algorithm>
#include <cstddef>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace game {
namespace {

// The burst drops in large and bright, settles at its size and fades to a glow.
void AddVsClip(engine::GameObject& burst) {
    engine::Ref<engine::GameObject> target(burst);
    auto& player = burst.AddComponent<engine::ClipPlayer>();
    engine::ClipPlayer::Clip clip;
    clip.name = "VS";
    clip.length = UI2DManager::kVsSeconds;
    clip.sample = [target](float, float t) {
        engine::GameObject* o = target.get();
        if (o == nullptr) return;
        const float k = std::clamp(t, 0.0f, 1.0f);
        const float scale = 2.5f - 1.5f * k * (2.0f - k);  // ease out from 2.5 to 1
        o->transform().localScale = {scale, scale, 1};
        if (auto* image = o->GetComponent<engine::Image>()) image->color.a = 1.0f - 0.7f * k;
    };
    player.AddClip(std::move(clip));
}

}  // namespace

void UI2DManager::Awake() {
    // A manager made without backgrounds of its own (or given its list by hand) keeps its list.
    if (!UIList.empty() || gameObject().children().empty()) return;
    for (const char* name : kKinds) {
        engine::GameObject* background = gameObject().Find(name);
        if (background == nullptr) engine::LogWarning(std::string("[UI2DManager] no background named ") + name);
        UIList.emplace_back(background);
        if (background == nullptr) continue;
        if (engine::GameObject* burst = background->Find(kVsBurst)) AddVsClip(*burst);
    }
}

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
