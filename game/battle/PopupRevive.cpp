/*
 * Runs the revive offer from show to outcome. OnShow stops time, resets the state and starts
 * IEStart, which wires the buttons once and sets isInit; from then on Update counts down. Button
 * handlers end in Revive or Lose, except that an unrewarded video lets the countdown go on.
 * isPause holds the countdown while an answer is settled, and a filled outcome makes later presses
 * do nothing.
 */
#include "game/battle/PopupRevive.h"

#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/InGameManager.h"
#include "game/core/AudioManager.h"
#include "game/core/ConfigDailyMission.h"
#include "game/core/DataManager.h"
#include "game/core/GameTypes.h"
#include "game/core/Localize.h"
#include "game/fighters/BaseCharacter.h"
#include "game/services/AdsManager.h"

namespace game {

namespace {

// Accepts null, so a button that the layout lacks is skipped.
void SetShown(engine::Button* button, bool shown) {
    if (button != nullptr) button->gameObject().SetActive(shown);
}

// The share of health a revive gives back, as the description shows it.
std::string RecoverText() {
    // The base share is 30 percent and the talent adds to it: a talent of 0.1 gives (0.1 + 0.3) x
    // 100, shown as "40%". With no data manager the text is "30%".
    const float talent = DataManager::Exists() ? DataManager::I().GetTalentValue(ETalent::RECOVER) : 0.0f;
    std::ostringstream text;
    text << (talent + 0.3f) * 100.0f << "%";
    return text.str();
}

}  // namespace

void PopupRevive::Awake() {
    engine::Bind(*this, imgProgress, "Content/Progress/Fill");
    engine::Bind(*this, btnNoThank, "Content/BtnNoThank");
    engine::Bind(*this, txtTitle, "Content/Header/TxtTitle");
    engine::Bind(*this, txtDesc, "Content/TxtDesc");
    engine::Bind(*this, objTutorial, "Content/Tutorial");
    engine::Bind(*this, btnFree, "Content/Tutorial/BtnFree");
    engine::Bind(*this, objNormal, "Content/Normal");
    engine::Bind(*this, btnRevive, "Content/Normal/BtnVideo");
    engine::Bind(*this, btnReviveGem, "Content/Normal/BtnGem");
    engine::Bind(*this, txtGem, "Content/Normal/BtnGem/Label");
    engine::Bind(*this, btnFreeRevival, "Content/Normal/BtnToken");
    engine::Bind(*this, txtFreeRevival, "Content/Normal/BtnToken/Label");
}

void PopupRevive::OnShow() {
    engine::World& world = engine::World::Current();
    world.SetTimeScale(0);
    gameObject().SetActive(true);
    isPause = false;
    isInit = false;
    timer = kCountdown;
    // The button handlers test this for empty, so an outcome left from an earlier offer would
    // block the new one.
    outcome.clear();
    if (InGameManager::Exists()) InGameManager::I().isFighting = false;
    const bool firstOffer = engine::PlayerPrefs::GetInt(kFirstOfferKey, 0) == 0;
    if (!firstOffer) {
        if (objNormal != nullptr) objNormal->SetActive(true);
        if (objTutorial != nullptr) objTutorial->SetActive(false);
        const int tokens = DataManager::I().freeRevival();
        if (txtFreeRevival != nullptr) txtFreeRevival->text = "x" + std::to_string(tokens);
        // The token and gem buttons exclude each other: with one token or more the gem button is
        // hidden, and with none it takes the token's place.
        SetShown(btnFreeRevival, tokens > 0);
        SetShown(btnReviveGem, tokens <= 0);
    } else {
        // The free variant is used up by being offered, taken or not.
        engine::PlayerPrefs::SetInt(kFirstOfferKey, 1);
        if (objTutorial != nullptr) objTutorial->SetActive(true);
        if (objNormal != nullptr) objNormal->SetActive(false);
    }
    if (txtDesc != nullptr) txtDesc->text = Localisation().Format("Other.ReviveWith", RecoverText());
    if (txtTitle != nullptr) txtTitle->text = Localize("Other.Revive");
    StartCoroutine(IEStart());
}

engine::Routine PopupRevive::IEStart() {
    if (txtGem != nullptr)
        txtGem->color = DataManager::I().diamond() < kGemPrice ? engine::Color::Red() : engine::Color::White();
    // OnShow starts this routine at each show, and a second round of listeners would run each
    // action twice per press.
    if (!wired_) {
        wired_ = true;
        const auto wire = [](engine::Button* button, auto action) {
            if (button == nullptr) return;
            button->onClick.AddListener([action] {
                if (AudioManager::Exists()) AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
                action();
            });
        };
        wire(btnFree, [this] { OnFree(); });
        wire(btnReviveGem, [this] { OnReviveGem(); });
        wire(btnRevive, [this] { OnVideo(); });
        wire(btnNoThank, [this] { OnNoThanks(); });
        wire(btnFreeRevival, [this] { OnFreeRevival(); });
    }
    SetShown(btnNoThank, false);
    if (imgProgress != nullptr) imgProgress->SetFillAmount(1);
    // Update ignores the popup until here, so the countdown starts with the buttons wired and the
    // bar full.
    isInit = true;
    // The wait must be in real time, because OnShow set the time scale to 0. With 3 of the 10
    // seconds gone, the give-up button appears with about 7 left.
    co_await engine::WaitForSecondsRealtime{kNoThanksDelay};
    SetShown(btnNoThank, true);
}

void PopupRevive::Update() {
    if (!isInit || isPause) return;
    // Scaled time stands still here, so the unscaled step is used. A timer of 2.5 fills the bar to
    // 0.25.
    timer -= engine::World::Current().unscaledDeltaTime();
    if (imgProgress != nullptr) imgProgress->SetFillAmount(timer / kCountdown);
    if (timer <= 0) Lose("timedOut");
}

// Restoring time here covers both Revive and Lose, which hide the object and do not touch the time
// scale themselves.
void PopupRevive::OnDisable() { engine::World::Current().SetTimeScale(1); }

void PopupRevive::Revive(const char* how) {
    // Both marks are set before anything else happens, so neither the countdown nor another press
    // can act on an offer already taken.
    isPause = true;
    outcome = how;
    engine::LogInfo(std::string("[Battle] revived (") + how + ")");
    gameObject().SetActive(false);
    DataManager::I().UpdateDailyMission(ConfigDailyMissionRecord::TypeMission::REVIVE, 1);
    if (InGameManager::Exists()) InGameManager::I().Reborn();
}

void PopupRevive::Lose(const char* how) {
    isPause = true;
    gameObject().SetActive(false);
    // Whatever path reaches here twice (a late press after the countdown ran
    // out, a second show), the match is lost only once.
    if (!InGameManager::Exists() || InGameManager::I().result()) return;
    // Written only past the check above, so a second arrival keeps the outcome of the first.
    outcome = how;
    engine::LogInfo(std::string("[Battle] the revive was not taken (") + how + ")");
    InGameManager& battle = InGameManager::I();
    battle.BattleEnd(false);
    if (InGameGUI::Exists()) InGameGUI::I().ActEndFight(false);
    // The winner stops whatever it was doing and celebrates, as on a loss with no offer.
    if (battle.Npc) battle.Npc->OnWin();
}

void PopupRevive::OnFree() {
    if (!outcome.empty()) return;
    Revive("free");
}

void PopupRevive::OnFreeRevival() {
    // The count is tested again at the press, since the button's visibility was decided when the
    // popup was shown.
    if (!outcome.empty() || DataManager::I().freeRevival() < 1) return;
    isPause = true;
    DataManager::I().SpendFreeRevival(kLocation);
    Revive("token");
}

void PopupRevive::OnReviveGem() {
    if (!outcome.empty() || DataManager::I().diamond() < kGemPrice) return;
    isPause = true;
    DataManager::I().SpendDiamond(kGemPrice, kLocation);
    Revive("gems");
}

void PopupRevive::OnVideo() {
    // isPause is also tested, so a second press cannot ask for another video while the first is
    // still unanswered.
    if (!outcome.empty() || isPause) return;
    isPause = true;
    // The popup may be gone (a new battle) by the time the advert answers.
    const auto answered = [self = engine::Ref<PopupRevive>(this)](bool rewarded) {
        if (!self) return;
        if (rewarded) {
            self->Revive("video");
        } else {
            // The countdown goes on from where it stopped.
            self->isPause = false;
        }
    };
    if (AdsManager::Exists()) {
        AdsManager::I().ShowRewardBasedVideo(kLocation, answered);
    } else {
        // With no ads manager the request counts as unrewarded: isPause is cleared again and the
        // player can still choose another way out.
        answered(false);
    }
}

void PopupRevive::OnNoThanks() {
    if (!outcome.empty()) return;
    Lose("declined");
}

}  // namespace game
