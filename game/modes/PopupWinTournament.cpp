/*
 * Runs one showing of the popup from the coin flight to the way out. Enabling the object calls
 * Show, which resets the state flags and buttons, picks the coins for the round just won and
 * starts a timer for the no-thanks button. OnX2 then plays a rewarded video whose callback claims
 * the same amount again and swaps the choice for the next button. Both exits go through OnNext.
 */
#include "game/modes/PopupWinTournament.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/serial/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/InGameManager.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/modes/TounamentView.h"
#include "game/services/AdsManager.h"
#include "game/ui/DialogManager.h"

namespace game {
namespace {

void ShowPart(engine::Button* button, bool on) {
    if (button != nullptr) button->gameObject().SetActive(on);
}

}  // namespace

void PopupWinTournament::Awake() { Wire(); }

// Runs once per object, because a second pass would add the listeners again and a single click
// would then act twice. Parts the template lacks stay null, so later uses check for that.
void PopupWinTournament::Wire() {
    if (wired_) return;
    wired_ = true;
    engine::Bind(*this, txtCoinReward, "Content/Reward/Value");
    engine::Bind(*this, imgCoin, "Content/Reward/Icon");
    engine::Bind(*this, objX2, "Content/Buttons/BtnX2");
    engine::Bind(*this, objNOThank, "Content/Buttons/BtnNoThanks");
    engine::Bind(*this, objNext, "Content/Buttons/BtnNext");
    if (objX2 != nullptr) objX2->onClick.AddListener([this] { OnX2(); });
    // No thanks leads on as next does: the round's coins are already paid.
    if (objNOThank != nullptr) objNOThank->onClick.AddListener([this] { OnNext(); });
    if (objNext != nullptr) objNext->onClick.AddListener([this] { OnNext(); });
}

void PopupWinTournament::OnEnable() { Show(); }

void PopupWinTournament::Show() {
    Wire();
    // Drops a no-thanks timer left from an earlier showing, or from Show running twice, before a
    // new one is started below.
    CancelInvoke();
    doubled_ = false;
    watching_ = false;
    ShowPart(objX2, true);
    ShowPart(objNOThank, false);
    ShowPart(objNext, false);
    if (objX2 != nullptr) objX2->SetInteractable(true);
    const int round = DataManager::I().tournamentData.roundCurrent;
    // Round 2 now current means round 1 was won, so index 1 - 0 is not used but 2 - 1 = 1 is; the
    // clamp keeps 0 at the first entry and 5 at the last.
    coinReward = rewards[static_cast<std::size_t>(std::clamp(round - 1, 0, 3))];
    if (AudioManager::Exists()) AudioManager::I().PlaySound(MenuSoundIndex::POPUP_WIN);
    const engine::Vec3 from = imgCoin != nullptr ? imgCoin->transform().position() : engine::Vec3{};
    DialogManager& dialogs = DialogManager::I();
    dialogs.FlyCoin(coinReward, from, dialogs.vtTargetCoin);
    if (txtCoinReward != nullptr) txtCoinReward->text = engine::Format("{0}", coinReward);
    Invoke("ShowNoThank", 2.0f, [this] { ShowPart(objNOThank, true); });
}

void PopupWinTournament::OnX2() {
    if (doubled_ || watching_) return;
    if (AudioManager::Exists()) AudioManager::I().PlaySound(MenuSoundIndex::CHOOSE);
    watching_ = true;
    if (objX2 != nullptr) objX2->SetInteractable(false);
    // The popup may be destroyed while the video plays; the weak reference lets the callback
    // notice and stop.
    engine::Ref<PopupWinTournament> self(this);
    AdsManager::I().ShowRewardBasedVideo(kVideoLocation, [self](bool rewarded) {
        if (!self) return;
        PopupWinTournament& popup = *self;
        popup.watching_ = false;
        if (popup.objX2 != nullptr) popup.objX2->SetInteractable(true);
        // Without a reward the button is already usable again, so the player can retry.
        if (!rewarded || popup.doubled_) return;
        popup.doubled_ = true;
        const engine::Vec3 from = popup.imgCoin != nullptr ? popup.imgCoin->transform().position() : engine::Vec3{};
        DialogManager& dialogs = DialogManager::I();
        // Claims one more share, not two: for 100 coins this adds 100, while the label shows the
        // total of 200.
        dialogs.OnClaimCoin(popup.coinReward, kLocation, from, dialogs.vtTargetCoin);
        if (popup.txtCoinReward != nullptr) popup.txtCoinReward->text = engine::Format("{0}", popup.coinReward * 2);
        // Otherwise a video shorter than the two-second delay would let no-thanks appear beside
        // next.
        popup.CancelInvoke("ShowNoThank");
        ShowPart(popup.objX2, false);
        ShowPart(popup.objNOThank, false);
        ShowPart(popup.objNext, true);
    });
}

void PopupWinTournament::OnNext() {
    if (AudioManager::Exists()) AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    CancelInvoke();
    GameManager::I().ClearToMenu(ViewIndex::TournamentView, std::make_shared<TournamentViewParams>(true));
    if (InGameManager::Exists()) InGameManager::I().ChangeScene();
    // Going inactive also readies the popup for reuse, since the next enable runs Show from the
    // start.
    gameObject().SetActive(false);
}

}  // namespace game
