/*
 * Dialogs are spawned from a pool, placed under this object and tracked in a stack whose last
 * entry is on top. Show and ShowNamed meet in ShowTemplate, which sets a dialog up, stacks it and
 * walks it in; Hide and HideAndRun take it away and walk in the one below. setupHide_ carries a
 * hide asked during Setup to the point where it can be applied. The language picker, the tooltip
 * and the tournament popup live beside the stack, and the claim methods credit a value before
 * pieces fly to it.
 */
#include "game/ui/DialogManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"
#include "game/core/LifeSystemTask.h"
#include "game/ui/DialogFocus.h"
#include "game/ui/FlyToClaim.h"
#include "game/ui/Fx_ClampItem.h"
#include "game/ui/PopupLanguage.h"
#include "game/ui/ScreenResources.h"
#include "game/ui/ToolTip.h"

namespace game {
namespace {

// The dialogs whose templates are made at boot, so their first showing does not stall.
bool MadeAtBoot(DialogIndex id) {
    return id == DialogIndex::MessageDialog || id == DialogIndex::MessageWithOptionDialog ||
           id == DialogIndex::YesNoDialog || id == DialogIndex::ExitGameDialog;
}

// EnsureBuilt turns this list into pool entries, so a new dialog needs a line here as well as a
// row in the name table. Show adds no entry of its own, unlike ShowNamed, which registers an
// unknown template on first use.
constexpr DialogIndex kAllDialogs[] = {
    DialogIndex::MessageDialog, DialogIndex::ExitGameDialog, DialogIndex::BuyMarevDialog,
    DialogIndex::MessageWithOptionDialog, DialogIndex::BuyDiamondDialog, DialogIndex::BuyStarterPackDialog,
    DialogIndex::YesNoDialog, DialogIndex::BoosterDialog, DialogIndex::AchievementDialog, DialogIndex::RatingDialog,
    DialogIndex::NoelPackDialog, DialogIndex::NoelGiftDialog, DialogIndex::PopupShowReward, DialogIndex::PopupIAP,
    DialogIndex::PopupBuyPacks, DialogIndex::PopupConvert, DialogIndex::PopupRemoveAds, DialogIndex::PopupPackMoney,
    DialogIndex::PopupCardHeroSale, DialogIndex::PopupPackChap1, DialogIndex::PopupUnlock, DialogIndex::PopupInforRank,
    DialogIndex::PopupSuperSale, DialogIndex::PopupHeroSale, DialogIndex::PopupShowCardHero,
    DialogIndex::MessageShopViewDialog, DialogIndex::BuyBoosterDialog, DialogIndex::SettingView, DialogIndex::PackCombo,
    DialogIndex::PopupRankup, DialogIndex::PopupLife, DialogIndex::PopupTicketSpin, DialogIndex::popupTalent,
    DialogIndex::OnlineAndFreeDialog,
};

// Balances are credited only into a loaded store: never into a fresh one made
// while the game is being torn down.
bool DataReady() { return DataManager::Exists() && DataManager::I().IsInitialised(); }

}  // namespace

void DialogManager::Awake() { EnsureBuilt(); }

// Public entry points call this too, so a request that arrives before Awake still finds the
// manager built. The flag goes up before any component is added, so a nested call returns at once
// instead of building twice.
void DialogManager::EnsureBuilt() {
    if (built_) return;
    built_ = true;
    engine::GameObject& self = gameObject();
    if (self.GetComponent<engine::RectTransform>() == nullptr) self.AddComponent<engine::RectTransform>();
    // A canvas already on the object keeps its own sorting order.
    if (self.GetComponent<engine::Canvas>() == nullptr) self.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
    if (self.GetComponent<DialogFocus>() == nullptr) self.AddComponent<DialogFocus>();
    dialog_Pool.strRoot = kDialogRoot;
    dialog_Pool.tfParent = &self;
    // A pool that already has entries is left as it is, and nothing from the list is added to it.
    if (dialog_Pool.uIPoolObjects.empty()) {
        for (DialogIndex id : kAllDialogs)
            dialog_Pool.uIPoolObjects.push_back({DialogTemplateName(id), MadeAtBoot(id), {}});
    }
}

// ---------------------------------------------------------------- the stack

BaseDialog* DialogManager::Instance(DialogIndex id) {
    EnsureBuilt();
    UIPoolObject* entry = dialog_Pool.Entry(DialogTemplateName(id));
    // An entry not yet spawned gives null. A non-null result does not tell whether the dialog is
    // open; isShow does.
    if (entry == nullptr || !entry->tfSpawned) return nullptr;
    return entry->tfSpawned->GetComponent<BaseDialog>();
}

bool DialogManager::CanShow(DialogIndex id) {
    EnsureBuilt();
    return dialog_Pool.AvailableWith<BaseDialog>(DialogTemplateName(id));
}

BaseDialog* DialogManager::Show(DialogIndex id, std::shared_ptr<DialogParams> params) {
    EnsureBuilt();
    return ShowTemplate(DialogTemplateName(id), id, DialogIndexName(id), std::move(params));
}

BaseDialog* DialogManager::ShowNamed(const std::string& templateName, std::shared_ptr<DialogParams> params) {
    EnsureBuilt();
    if (!templateName.empty() && dialog_Pool.Entry(templateName) == nullptr)
        dialog_Pool.uIPoolObjects.push_back({templateName, false, {}});
    // The id is None, so the template name stands in for it in this call's error message, while
    // HideAndRun's messages print such a dialog as "None".
    return ShowTemplate(templateName, DialogIndex::None, templateName, std::move(params));
}

BaseDialog* DialogManager::ShowTemplate(const std::string& name, DialogIndex id, const std::string& shownAs,
                                        std::shared_ptr<DialogParams> params) {
    engine::GameObject* object = name.empty() ? nullptr : dialog_Pool.Spawn(name);
    BaseDialog* dialog = object != nullptr ? object->GetComponent<BaseDialog>() : nullptr;
    if (dialog == nullptr) {
        // A spawned object without a BaseDialog is given back, since no caller receives it and
        // nothing would close it.
        if (object != nullptr) UIPooling::Despawn(*object);
        engine::LogError("View prefab not found " + shownAs);
        return nullptr;
    }
    object->SetParent(&gameObject(), false);
    object->transform().localScale = {1, 1, 1};
    object->transform().localPosition = {0, 0, 0};
    dialog->dialogID = id;
    // A close action left by an earlier caller must not run at this showing's close.
    dialog->onClose = nullptr;
    // Sets the walk-in count to 0, and the WalkIn below makes it 1, the value
    // IsFirstWalkInOfShowing() tests. Showing a dialog that is already open therefore counts as a
    // new showing.
    dialog->BeginShowing();
    // A hide asked while the dialog sets itself up is meant for it, not for
    // the dialog below (which is still current): it is kept until the dialog
    // is on the stack and shown, then applied.
    SetupHide outer = std::exchange(setupHide_, SetupHide{engine::Ref<BaseDialog>(dialog), false, nullptr});
    // Setup may itself show another dialog. That inner call swaps in its own record and puts this
    // one back when its set-up ends, so a hide asked during either set-up stays with its own
    // dialog.
    dialog->Setup(std::move(params));
    // The record is taken back before WalkIn, so a hide asked from within WalkIn is carried out at
    // once and not kept.
    SetupHide asked = std::exchange(setupHide_, std::move(outer));
    if (!dialog->gameObject().activeSelf()) return dialog;  // it put itself away during its set-up
    // One entry per dialog: showing an open one again brings it to the top.
    std::erase_if(dialogStack_, [dialog](const engine::Ref<BaseDialog>& d) { return d.get() == dialog || !d; });
    // Stacked and made current before WalkIn, because HideAndRun refuses a dialog that is not the
    // current one.
    dialogStack_.emplace_back(dialog);
    currentDialog_ = dialog;
    object->SetAsLastSibling();
    dialog->WalkIn();
    // The caller then receives a dialog that is already hidden and whose close steps have run.
    if (asked.requested) HideAndRun(dialog, std::move(asked.action));
    return dialog;
}

void DialogManager::OnDialogDeactivated(BaseDialog& dialog) {
    // Only a dialog that put itself away while still on the stack: the
    // manager's own hide takes it off the stack before deactivating it.
    const auto on = std::find_if(dialogStack_.begin(), dialogStack_.end(),
                                 [&dialog](const engine::Ref<BaseDialog>& d) { return d.get() == &dialog; });
    if (on == dialogStack_.end()) return;
    const bool wasCurrent = currentDialog() == &dialog;
    std::erase_if(dialogStack_, [&dialog](const engine::Ref<BaseDialog>& d) { return d.get() == &dialog || !d; });
    // A dialog removed from further down leaves the top one alone, with no extra walk-in. When the
    // stack is empty, currentDialog_ is not reset, which is why HideOnBackKey also tests isShow.
    if (wasCurrent && !dialogStack_.empty()) {
        currentDialog_ = dialogStack_.back();
        currentDialog_->WalkIn();
    }
}

BaseDialog& DialogManager::ShowDialog(DialogIndex id, std::shared_ptr<DialogParams> params) {
    if (BaseDialog* dialog = Show(id, std::move(params))) return *dialog;
    if (!standIn_) {
        auto& object = world().CreateObject("DialogStandIn", &gameObject());
        object.SetActive(false);
        standIn_ = &object.AddComponent<BaseDialog>();
    }
    standIn_->onClose = nullptr;
    return *standIn_;
}

bool DialogManager::HideOnBackKey() {
    if (HasPopupLanguage()) {
        Hide();
        return true;
    }
    BaseDialog* current = currentDialog();
    if (current == nullptr || !current->isShow) return false;
    // The result tells whether the key was used up, not whether something closed: a dialog with
    // isSkipDevice stays open and still consumes it.
    if (!current->isSkipDevice) Hide();
    return true;
}

// One call removes at most one layer, tried in this order: the language picker, an open tooltip,
// the top dialog. With a tooltip over a dialog, the first call closes the tooltip and the second
// the dialog. A tutorial dialog on top stops the call before the tooltip is reached.
void DialogManager::Hide() {
    if (setupHide_.dialog) {
        setupHide_.requested = true;
        return;
    }
    if (HasPopupLanguage()) {
        HidePopupLanguage();
        return;
    }
    BaseDialog* current = currentDialog();
    if (current != nullptr && current->IsTutorial()) return;
    if (IsCloseToolTip()) return;
    if (current == nullptr || dialogStack_.empty()) return;
    HideAndRun(current, nullptr);
}

// Closing a message over a shop runs in this order: the message's WalkOut, its removal from the
// stack, its deactivation with onClose, the texture release, the shop's WalkIn, and last `action`.
void DialogManager::HideAndRun(BaseDialog* dialog, std::function<void()> action) {
    if (dialog != nullptr && setupHide_.dialog.get() == dialog) {
        setupHide_.requested = true;
        setupHide_.action = std::move(action);
        return;
    }
    // The test is on the current dialog, whichever one was passed in. When this or one of the next
    // two checks refuses the hide, `action` is dropped without running.
    if (BaseDialog* current = currentDialog(); current != nullptr && current->IsTutorial()) return;
    if (dialog == nullptr) return;
    if (dialog != currentDialog()) {
        engine::LogError("[DialogManager] Hide wrong dialog!!!");
        engine::LogError("Current dialog: " + DialogIndexName(currentDialog() ? currentDialog()->dialogID : DialogIndex::None));
        engine::LogError("Hide dialog: " + DialogIndexName(dialog->dialogID));
        return;
    }
    // A current dialog already closed still goes through every step (its
    // deactivation is then a no-op) and the action runs.
    dialog->WalkOut();
    // Must come before Despawn: the dialog's OnDisable calls OnDialogDeactivated, which would find
    // it still stacked and walk in the dialog below early, and the code further down would do so
    // again.
    std::erase_if(dialogStack_, [dialog](const engine::Ref<BaseDialog>& d) { return d.get() == dialog || !d; });
    UIPooling::Despawn(dialog->gameObject());  // runs its onClose
    ScreenResources::UnloadUnusedAssets(world());
    ScreenResources::ReleaseTextures(world(), dialog->gameObject(), dialog->texturesUnloadWhenDestroy);
    ScreenResources::UnloadUnusedAssets(world());
    if (!dialogStack_.empty()) {
        // If onClose has just shown another dialog, that one is the last entry and walks in a
        // second time here, so its one-time work must sit behind IsFirstWalkInOfShowing().
        currentDialog_ = dialogStack_.back();
        currentDialog_->WalkIn();
    }
    // Runs after the dialog below is current again, so a dialog shown by the action lands on top
    // of it.
    if (action) action();
}

// ---------------------------------------------------------------- beside the stack

engine::GameObject& DialogManager::Instantiate(const std::string& path, const char* fallbackName) {
    engine::World& w = world();
    // A missing template is logged and replaced by a bare object stretched over its parent.
    // Callers therefore get an object either way, and add the component they need if it is absent.
    if (auto tmpl = w.Service<engine::Resources>().Load<engine::Template>(path)) return w.Instantiate(*tmpl, &gameObject());
    engine::LogError("[DialogManager] template not found: " + path);
    auto& object = w.CreateObject(fallbackName, &gameObject());
    object.AddComponent<engine::RectTransform>().Stretch();
    return object;
}

void DialogManager::ShowPopupLanguage(std::function<void()> callback) {
    EnsureBuilt();
    // Made on first use and kept for later calls. It does not enter the stack, so the dialog
    // beneath stays current and is not walked out.
    if (!popupLanguage_) {
        engine::GameObject& object = Instantiate(popupLanguage, "PopupLanguage");
        PopupLanguage* picker = object.GetComponent<PopupLanguage>();
        if (picker == nullptr) picker = &object.AddComponent<PopupLanguage>();
        popupLanguage_ = picker;
    }
    popupLanguage_->gameObject().SetAsLastSibling();
    popupLanguage_->Show(std::move(callback));
}

void DialogManager::HidePopupLanguage() {
    if (popupLanguage_) popupLanguage_->Hide();
}

bool DialogManager::HasPopupLanguage() const { return popupLanguage_ && popupLanguage_->isShow; }

void DialogManager::ShowToolTip(engine::Vec3 position, const std::string& title, const std::string& info,
                                std::function<void()> hide, float hideTime) {
    EnsureBuilt();
    if (!toolTip_) {
        engine::GameObject& object = Instantiate(kToolTipPath, "ToolTip");
        ToolTip* tip = object.GetComponent<ToolTip>();
        if (tip == nullptr) tip = &object.AddComponent<ToolTip>();
        toolTip_ = tip;
        ScreenResources::UnloadUnusedAssets(world());
    }
    toolTip_->gameObject().SetAsLastSibling();
    toolTip_->Show(position, title, info, std::move(hide), hideTime);
}

bool DialogManager::IsCloseToolTip() {
    // Despite its name this closes the tooltip, and returns true when there was one to close; Hide
    // relies on that to stop there.
    if (!toolTip_ || !toolTip_->gameObject().activeSelf()) return false;
    toolTip_->CloseSilently();
    return true;
}

// Reuses one object that is outside the stack, so Hide() does not reach it; the caller gets the
// object back.
engine::GameObject* DialogManager::ShowPopupWinTournament() {
    EnsureBuilt();
    if (!popupWinTournament_) {
        popupWinTournament_ = &Instantiate(kPopupWinTournamentPath, "PopupWinTournament");
        ScreenResources::UnloadUnusedAssets(world());
    }
    popupWinTournament_->SetAsLastSibling();
    popupWinTournament_->SetActive(true);
    return popupWinTournament_.get();
}

// ---------------------------------------------------------------- fly-to effects

void DialogManager::Claim(int value, const std::string& fxPath, engine::Vec3 from, engine::Vec3 to,
                          const std::function<void(int)>& credit, std::function<void()> oneDone,
                          std::function<void()> allDone) {
    // Credited whole before anything moves: the pieces present a stored balance.
    if (value > 0 && credit) credit(value);
    Fly(value, fxPath, from, to, std::move(oneDone), std::move(allDone));
}

void DialogManager::FlyCoin(int value, engine::Vec3 from, engine::Vec3 to, std::function<void()> oneDone,
                            std::function<void()> allDone) {
    // Moves pieces without touching a balance, as do FlyDiamond and FlyTicketSpin; the OnClaim
    // methods are the ones that credit.
    Fly(value, fxClaimCoin, from, to, std::move(oneDone), std::move(allDone));
}

void DialogManager::FlyDiamond(int value, engine::Vec3 from, engine::Vec3 to) {
    Fly(value, fxClaimDiamond, from, to, nullptr, nullptr);
}

void DialogManager::FlyTicketSpin(int value, engine::Vec3 from, engine::Vec3 to) {
    Fly(value, fxClaimTicketSpin, from, to, nullptr, nullptr);
}

void DialogManager::Fly(int value, const std::string& fxPath, engine::Vec3 from, engine::Vec3 to,
                        std::function<void()> oneDone, std::function<void()> allDone) {
    // Nothing to fly: the caller waiting on the completion still gets it.
    if (value <= 0) {
        // Here `oneDone` is not called, since no piece lands.
        if (allDone) allDone();
        return;
    }
    EnsureBuilt();
    // Shared by the callbacks of all pieces, so it stays alive until the last of them lets go,
    // after this method has returned. A piece reports either Landed or Lost to it.
    auto claim = std::make_shared<FlyToClaim>(value, std::move(oneDone), std::move(allDone));
    engine::World& w = world();
    auto tmpl = w.Service<engine::Resources>().Load<engine::Template>(fxPath);
    engine::Random& random = w.RandomStream("flyto");
    for (int i = 0; i < claim->lenght(); ++i) {
        engine::GameObject* piece = nullptr;
        if (tmpl) {
            piece = &w.Instantiate(*tmpl, &gameObject());
        } else {
            // Without its look the piece still flies.
            piece = &w.CreateObject("FxClaim", &gameObject());
            piece->AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {48, 48});
        }
        Fx_ClampItem* fx = piece->GetComponent<Fx_ClampItem>();
        if (fx == nullptr) fx = &piece->AddComponent<Fx_ClampItem>();
        // Scatters the starting points by up to 50 units on each axis while the target stays
        // common. Drawing dx and dy in separate statements fixes the order in which the random
        // stream is used.
        const float dx = static_cast<float>(random.Range(-50, 50));
        const float dy = static_cast<float>(random.Range(-50, 50));
        fx->OnRun(from + engine::Vec3(dx, dy, 0), to, 1.0f, static_cast<float>(i) * 0.05f,
                  [claim] { claim->Landed(); }, 1, [claim] { claim->Lost(); });
    }
}

engine::Vec3 DialogManager::LocalTarget(const engine::Text* label, engine::Vec3 fallback) const {
    if (label == nullptr) return fallback;
    // Pieces are children of this object, so the label's world position is converted into its
    // local space. Without a label the fallback is returned unconverted and must already be local.
    return transform().InverseTransformPoint(label->transform().position());
}

void DialogManager::OnClaimCoin(int value, const std::string& location, engine::Vec3 from, engine::Vec3 to,
                                std::function<void()> oneDone, std::function<void()> allDone) {
    Claim(value, fxClaimCoin, from, to, [location](int n) {
        // When the store is not ready the credit is skipped, but the pieces still fly and the
        // callbacks still run. The diamond and ticket versions behave the same way.
        if (DataReady()) DataManager::I().AddMarev(n, location);
    }, std::move(oneDone), std::move(allDone));
}

void DialogManager::OnClaimDiamond(int value, const std::string& location, engine::Vec3 from, engine::Vec3 to,
                                   std::function<void()> oneDone, std::function<void()> allDone) {
    Claim(value, fxClaimDiamond, from, to, [location](int n) {
        if (DataReady()) DataManager::I().AddDiamond(n, location);
    }, std::move(oneDone), std::move(allDone));
}

void DialogManager::OnClaimTicketSpin(int value, const std::string& location, engine::Vec3 from, engine::Vec3 to,
                                      std::function<void()> oneDone, std::function<void()> allDone) {
    Claim(value, fxClaimTicketSpin, from, to, [location](int n) {
        if (DataReady()) DataManager::I().AddTicketSpin(n, location);
    }, std::move(oneDone), std::move(allDone));
}

void DialogManager::OnClaimDogtag(int value, engine::Vec3 from, engine::Vec3 to, std::function<void()> oneDone,
                                  std::function<void()> allDone) {
    // Dogtags are credited as lives through LifeSystemTask and not through DataManager, so there
    // is no location to record and no DataReady() test here.
    Claim(value, fxClaimDogtag, from, to, [](int n) { LifeSystemTask::AddLifeToInstalled(n); }, std::move(oneDone),
          std::move(allDone));
}

}  // namespace game
