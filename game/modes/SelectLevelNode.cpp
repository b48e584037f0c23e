/*
 * Draws one level of a chapter map and handles its press. The button merely sets isOnMouse;
 * LateUpdate consumes it and calls OnChosen, which keyboard or pad code can also call directly.
 * OnChosen relies on the unlock flag cached by Show, so until Show has run the node behaves as
 * locked.
 */
#include "game/modes/SelectLevelNode.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/modes/SelectMapView.h"

namespace game {

void SelectLevelNode::Awake() {
    engine::Bind(*this, spriteRenderer, "Icon");
    for (std::size_t i = 0; i < starRenderers.size(); ++i)
        engine::Bind(*this, starRenderers[i], "Stars/Star" + std::to_string(i));
    // The label is written once here, as levelId + 1 (level 0 reads "1"), so levelId and
    // isLevelBoss must be set before Awake runs.
    if (!isLevelBoss) engine::Bind(*this, num, "num");
    if (isLevelBoss) {
        engine::Bind(*this, renderBoss, "Boss");
        objReward = FindRelative(gameObject(), "Reward");  // optional
    }
    if (engine::Bind(*this, button, "")) button->onClick.AddListener([this] { isOnMouse = true; });
    if (num != nullptr) {
        if (auto* label = engine::FindPart<engine::Text>(*num, "Label")) label->text = std::to_string(levelId + 1);
    }
}

void SelectLevelNode::Show(int mapId) {
    const DataManager& data = DataManager::I();
    const int track = GameManager::I().dif();
    _unlock = data.OnGetUnlockLevel(levelId, track, mapId) == 1;
    const bool completed = data.GetCompletedLevel(levelId, track, mapId);
    if (spriteRenderer != nullptr) spriteRenderer->grey = !_unlock;
    if (isLevelBoss) {
        if (num != nullptr) num->SetActive(false);
        if (objReward != nullptr) objReward->SetActive(!completed);
        if (renderBoss != nullptr) renderBoss->look = spriteBoss[_unlock ? 1 : 0];
    }
    for (std::size_t st = 0; st < starRenderers.size(); ++st) {
        engine::Image* star = starRenderers[st];
        if (star == nullptr) continue;
        star->gameObject().SetActive(completed);
        // Stars are hidden until the level is won; after that the ones not earned stay visible in
        // grey.
        star->grey = data.GetStarLevel(levelId, track, mapId, static_cast<int>(st)) != 1;
    }
}

void SelectLevelNode::LateUpdate() {
    if (!isOnMouse) return;
    // Cleared before acting, so one press is handled once.
    isOnMouse = false;
    OnChosen();
}

void SelectLevelNode::OnChosen() {
    AudioManager::I().PlaySound(MenuSoundIndex::CHOOSE);
    if (!_unlock) {
        // The locked feedback: a short shake of the node, nothing else.
        if (auto* rect = GetComponent<engine::RectTransform>()) {
            auto& tweens = world().Service<engine::TweenSystem>();
            // The running shake is ended before the resting place is read. Otherwise a second
            // press would take a shifted x as the rest, and the node would creep sideways: from
            // 100 it jumps to 108 and must ease back to 100.
            tweens.KillTweensOf(gameObject(), true);
            const engine::Vec2 at = rect->anchoredPosition();
            rect->SetAnchoredPosition({at.x + 8, at.y});
            tweens.AnchorPosX(*rect, at.x, 0.25f).SetEase(engine::Ease::OutBack);
        }
        return;
    }
    // The selection is stored before the callback, so whatever onClick opens already finds this
    // level selected.
    SelectMapView::SetLevelSelected(levelId);
    if (onClick) onClick(*this);
}

}  // namespace game
