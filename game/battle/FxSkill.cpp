/*
 * Fills and animates the skill banner for one caster. Awake finds the parts, and OnShow sets
 * colour, title and sweep from the caster's side and current state, so the caster must already be
 * in its move state when OnShow is called.
 */
#include "game/battle/FxSkill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/serial/Format.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/InGameManager.h"
#include "game/fighters/BaseCharacter.h"

namespace game {

void FxSkill::Awake() {
    imgBG = gameObject().GetComponent<engine::Image>();
    if (engine::Bind(*this, title, "Title")) titleRect = title->gameObject().GetComponent<engine::RectTransform>();
}

void FxSkill::OnShow(bool isPlayer) {
    gameObject().SetActive(true);
    showsPlayer_ = isPlayer;
    ++timesShown;
    engine::LogInfo(engine::Format("isplayer: {0}", isPlayer ? "True" : "False"));
    const BaseCharacter* caster = nullptr;
    if (InGameManager::Exists()) caster = isPlayer ? InGameManager::I().Player.get() : InGameManager::I().Npc.get();
    // Without a battle manager or a caster this is false, and the title falls back to ULTIMATE.
    showsUltra_ = caster != nullptr && caster->stateID() == StateID::UlTraMoveStateID;
    playing_ = isPlayer ? anim : anim_boss;
    if (imgBG != nullptr) imgBG->color = sprites_bg[isPlayer ? 0 : 1];
    if (title != nullptr) title->text = showsUltra_ ? "ULTRA" : "ULTIMATE";
    if (titleRect == nullptr) return;
    // From the caster's side: the player stands left, the opponent right.
    auto& tweens = world().Service<engine::TweenSystem>();
    // An earlier sweep may still be running and would pull the title against the new one. The
    // resting x is fixed at 0, so a title caught in mid-sweep still ends in the right place.
    tweens.KillTweensOf(titleRect->gameObject());
    const engine::Vec2 rest{0, titleRect->anchoredPosition().y};
    titleRect->SetAnchoredPosition({isPlayer ? -kSweepFrom : kSweepFrom, rest.y});
    tweens.AnchorPos(*titleRect, rest, kSweepSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

}  // namespace game
