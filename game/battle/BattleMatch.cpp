/*
 * Passes the fighters' questions and requests on to the match manager, the HUD and the fight
 * camera, which are singletons looked up at each call; the class keeps no state of its own.
 * Focusing on a fighter also lifts the fight-space limit through a flag on the camera, which
 * FightSpace reads and HoldInFightSpace clears.
 */
#include "game/battle/BattleMatch.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/battle/CameraFxHandle.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/InGameManager.h"
#include "game/fighters/BaseCharacter.h"

namespace game {
namespace {

// Null without a fight camera, which turns the shakes and focus calls into no-ops and leaves
// FightSpace without a value.
CameraFxHandle* Camera() { return CameraFxHandle::Exists() ? &CameraFxHandle::I() : nullptr; }

}  // namespace

void BattleMatch::Install(engine::World& world) {
    // The first match installed stays; later calls change nothing, so the callers need no agreed
    // order.
    if (FighterMatch::Installed(world) == nullptr) FighterMatch::Install(world, std::make_unique<BattleMatch>());
}

bool BattleMatch::IsFighting() const { return InGameManager::Exists() && InGameManager::I().isFighting; }
bool BattleMatch::IsPaused() const { return InGameManager::Exists() && InGameManager::I().pause; }
// True for a win and a defeat alike, since it asks whether there is a result and not what it is.
bool BattleMatch::IsDecided() const { return InGameManager::Exists() && InGameManager::I().result().has_value(); }
BaseCharacter* BattleMatch::Player() const { return InGameManager::Exists() ? InGameManager::I().Player.get() : nullptr; }
bool BattleMatch::IsSkillHighlighted() const { return InGameManager::Exists() && InGameManager::I().isHightLightSkill(); }

void BattleMatch::HighlightSkill(bool isPlayer, bool show) {
    if (InGameManager::Exists()) InGameManager::I().OnHightLightSkill(isPlayer, show);
}

// The player's fighter goes down inside a running match, so the manager is
// made on demand as before.
bool BattleMatch::CanRevive() const { return InGameManager::I().RebornCounter < InGameManager::sMaxReborn; }
void BattleMatch::CountRevive() { InGameManager::I().RebornCounter += 1; }

void BattleMatch::EndFight(bool playerWon) {
    InGameManager::I().BattleEnd(playerWon);
    InGameGUI::I().ActEndFight(playerWon);
}

void BattleMatch::ShowNewEnemy() { InGameGUI::I().ActShowNewEnemy(); }
void BattleMatch::ShowDeadOne() { InGameGUI::I().startShowDeadOne = true; }

void BattleMatch::ShowHud(bool show) {
    if (!InGameGUI::Exists()) return;
    if (show) {
        InGameGUI::I().OnShowUI();
    } else {
        InGameGUI::I().OnHideUI();
    }
}

void BattleMatch::ShowPushButton(bool show) {
    // The HUD can exist without a push button, so both are tested.
    if (InGameGUI::Exists() && InGameGUI::I().pushBtn != nullptr) InGameGUI::I().pushBtn->SetActive(show);
}

Hub* BattleMatch::PlayerHub() { return &InGameGUI::I().PlayerHub(); }
Hub* BattleMatch::NpcHub() { return &InGameGUI::I().NpcHub(); }

void BattleMatch::ShakeShort() {
    if (CameraFxHandle* cam = Camera()) cam->ShakeShort();
}

void BattleMatch::ShakeNormal() {
    if (CameraFxHandle* cam = Camera()) cam->ShakeNormal();
}

void BattleMatch::FlashCamera() {
    if (CameraFxHandle* cam = Camera()) cam->Flash();
}

void BattleMatch::FocusPlayer(float zoom) {
    if (CameraFxHandle* cam = Camera()) {
        cam->ShowP1(zoom, true);
        // While the view is closed in on one fighter, its edges would otherwise pen in the other
        // one as well.
        cam->skipUseFightSpace = true;
    }
}

void BattleMatch::FocusOpponent(float zoom) {
    if (CameraFxHandle* cam = Camera()) {
        cam->ShowP2(zoom, false);
        cam->skipUseFightSpace = true;
    }
}

void BattleMatch::EndFocus() {
    // Brings back speed, sizes and the framing of both fighters, but leaves skipUseFightSpace set
    // until HoldInFightSpace is called.
    if (CameraFxHandle* cam = Camera()) cam->ResetShow();
}

void BattleMatch::HoldInFightSpace() {
    if (CameraFxHandle* cam = Camera()) cam->skipUseFightSpace = false;
}

std::optional<FighterMatch::Space> BattleMatch::FightSpace() const {
    const CameraFxHandle* cam = Camera();
    // No value means that the view sets no limit at the moment, which differs from a space of zero
    // size.
    if (cam == nullptr || cam->skipUseFightSpace) return std::nullopt;
    return Space{cam->left, cam->right, cam->top};
}

}  // namespace game
