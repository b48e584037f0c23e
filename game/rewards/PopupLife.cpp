/*
 * Offers two ways to refill energy, gems and a rewarded video, which both end in the dialog
 * manager's fly-to effect. OnGem tests the balance and spends at once, while OnFree waits for the
 * video's answer and must cope with the dialog being gone by then. The video count lives in the
 * saved preferences and is shown again after each change, whereas the countdown text is polled
 * every frame. Neither refill closes the dialog; OnBack does.
 */
#include "game/rewards/PopupLife.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/LifeSystemTask.h"
#include "game/core/Localize.h"
#include "game/core/LocalizeMono.h"
#include "game/services/AdsManager.h"
#include "game/ui/DialogManager.h"
#include "game/ui/PopupIapParams.h"

namespace game {
namespace {

// A position under the dialog manager's object (where the fly-to pieces
// live): the local positions summed from `rect` up to the manager.
engine::Vec3 UnderManager(const engine::RectTransform* rect) {
    // Adds up plain offsets, leaving out any rotation or scale of the parents. An icon at (10, 20)
    // in a panel at (0, 100) directly under the manager gives (10, 120).
    engine::Vec3 at{};
    // A missing icon or manager gives the zero position, so the caller needs no test of its own.
    if (rect == nullptr || !DialogManager::Exists()) return at;
    const engine::GameObject* manager = &DialogManager::I().gameObject();
    // Stops before the manager, whose own position is not part of the sum. If the manager is no
    // ancestor, the walk ends at the topmost object.
    for (const engine::GameObject* o = &rect->gameObject(); o != nullptr && o != manager; o = o->parent()) {
        if (const auto* r = o->GetComponent<engine::RectTransform>()) r->Sync();
        at = at + o->transform().localPosition;
    }
    return at;
}

}  // namespace

int PopupLife::VideoRefillsUsed() { return engine::PlayerPrefs::GetInt(LifeSystemTask::kVideoRefillsKey, 0); }

void PopupLife::Awake() {
    BaseDialog::Awake();
    engine::Bind(*this, txtDesc, "Content/TxtDesc");
    engine::Bind(*this, tfDogtag, "Content/Dogtag");
    engine::Bind(*this, txtRemaining, "Content/BtnFree/TxtRemaining");
    // One local serves all three buttons: only their listeners are needed later, so no pointer is
    // kept.
    engine::Button* button = nullptr;
    if (engine::Bind(*this, button, "Content/BtnGem")) button->onClick.AddListener([this] { OnGem(); });
    button = nullptr;
    if (engine::Bind(*this, button, "Content/BtnFree")) button->onClick.AddListener([this] { OnFree(); });
    button = nullptr;
    if (engine::Bind(*this, button, "Content/BtnClose")) button->onClick.AddListener([this] { OnBack(); });
}

void PopupLife::WalkIn() {
    BaseDialog::WalkIn();
    // Read at each showing, since the saved count can change while the dialog is closed.
    RefreshRemaining();
}

void PopupLife::RefreshRemaining() {
    if (txtRemaining != nullptr)
        txtRemaining->text = std::to_string(VideoRefillsUsed()) + "/" + std::to_string(LifeSystemTask::kVideoRefillsPerDay);
}

void PopupLife::Update() {
    if (txtDesc == nullptr) return;
    // There may be no energy task, so the null test below has to come before IsFull.
    const LifeSystemTask* life = LifeSystemTask::Installed();
    // Without a profile nothing regenerates: nothing to count down.
    if (life == nullptr || life->IsFull()) {
        txtDesc->text = game::Localize("Other.DogtagFull");
    } else {
        txtDesc->text = Localisation().Format("Other.DogtagDesc", life->GetTimer());
    }
}

void PopupLife::FlyRefill() {
    DialogManager& dialogs = DialogManager::I();
    // The start point is worked out at the moment of the refill, from where the icon is then.
    dialogs.OnClaimDogtag(LifeSystemTask::kRefillAmount, UnderManager(tfDogtag), dialogs.vtTargetDogtag);
}

void PopupLife::OnGem() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    DataManager& data = DataManager::I();
    // A balance equal to the price is enough: with 50 gems the refill goes through and leaves 0.
    if (data.diamond() >= LifeSystemTask::kRefillGemPrice) {
        // The gems spent and the energy they buy are one save.
        DataManager::DeferSave oneSave(data);
        data.SpendDiamond(LifeSystemTask::kRefillGemPrice, kLocation);
        FlyRefill();
        return;
    }
    // Not enough gems: nothing is spent, and the player may go and buy some.
    MessageWithOptionDialog::ShowNotEnough("Heroes.Gem", "OK", [] {
        // Runs from the message's button, so the shop opens on its gem panel only if the player
        // accepts.
        DialogManager::I().Show(DialogIndex::PopupIAP, std::make_shared<PopupIapParams>(PopupIapParams::TypePopup::GEMS));
    });
}

void PopupLife::OnFree() {
    const int used = VideoRefillsUsed();
    // Returns before the click sound: with 3 of 3 used the tap has no effect at all.
    if (used >= LifeSystemTask::kVideoRefillsPerDay) return;
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    engine::Ref<PopupLife> self(this);
    AdsManager::I().ShowRewardBasedVideo("", [self, used](bool rewarded) {
        // An unrewarded video leaves the count alone, so the player can try again.
        if (!rewarded) return;
        // The day's count of video refills and the refill: one save.
        DataManager::DeferSave oneSave(DataManager::I());
        // Written before RefreshRemaining, which reads the saved value: with 1 used, 2 is stored
        // and the label becomes "2/3".
        engine::PlayerPrefs::SetInt(LifeSystemTask::kVideoRefillsKey, used + 1);
        if (PopupLife* popup = self.get()) {
            popup->FlyRefill();
            popup->RefreshRemaining();
        } else {
            // Closed while the video played: the reward still arrives.
            DialogManager& dialogs = DialogManager::I();
            // With no icon left to start from, the flight begins at the zero position and still
            // ends at the same target.
            dialogs.OnClaimDogtag(LifeSystemTask::kRefillAmount, {}, dialogs.vtTargetDogtag);
        }
    });
}

void PopupLife::OnBack() {
    AudioManager::I().PlaySound(MenuSoundIndex::BACK);
    // The null argument means that nothing is to follow the closing.
    DialogManager::I().HideAndRun(this, nullptr);
}

}  // namespace game
