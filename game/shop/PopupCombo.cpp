/*
 * Keeps listIDPack, the ids of the packs not yet bought, and shows the one panel at position
 * idFlag of that list. OnShow rebuilds the list and picks the position; ShowPanel turns the
 * position into idCurrent and switches panels and arrows. A purchase goes from Buy through the
 * purchase service to GrantPack, which marks the pack and shows its contents. Except for the
 * starter pack, that path ends in OnPurchased, which runs OnShow again. An empty list makes the
 * carousel close itself through Update.
 */
#include "game/shop/PopupCombo.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AudioManager.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/HeroDataRecord.h"
#include "game/core/ThisPlatform.h"
#include "game/heroes/PopupUnlock.h"
#include "game/services/IAPManager.h"
#include "game/shop/BuyPackDialog.h"
#include "game/shop/PopupPackCombo.h"
#include "game/ui/DialogManager.h"
#include "game/ui/PopupComboParams.h"

namespace game {
namespace {

using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::SetInt;

}  // namespace

bool PopupCombo::IsBought(int pack) { return GetInt(kBoughtPrefix + std::to_string(pack), 0) != 0; }

void PopupCombo::Awake() {
    BaseDialog::Awake();
    defaultFocus = "BtnBack";
    engine::Bind(*this, btnBack, "Content/BtnBack");
    engine::Bind(*this, objNext, "Content/BtnNext");
    engine::Bind(*this, objPrev, "Content/BtnPrev");
    if (objPrev != nullptr) rectLect = objPrev->GetComponent<engine::RectTransform>();
    if (objNext != nullptr) rectRight = objNext->GetComponent<engine::RectTransform>();
    if (btnBack != nullptr) btnBack->onClick.AddListener([this] { OnBack(); });
    engine::Button* button = nullptr;
    if (objNext != nullptr && (button = objNext->GetComponent<engine::Button>()) != nullptr)
        button->onClick.AddListener([this] { OnNext(); });
    if (objPrev != nullptr && (button = objPrev->GetComponent<engine::Button>()) != nullptr)
        button->onClick.AddListener([this] { OnPrev(); });
    for (PopupPackCombo* panel : popups)
        if (panel != nullptr) panel->popupCombo = this;
}

void PopupCombo::Setup(std::shared_ptr<DialogParams> params) {
    BaseDialog::Setup(params);
    if (auto record = std::dynamic_pointer_cast<PopupComboParams>(params)) idPack = record->id;
    // Drops a close still waiting from an earlier showing, which would otherwise shut this one as
    // soon as it was on top.
    closeWhenCurrent_ = false;
    listIDPack.clear();
    // Replaced, never added to: one run of OnShow per pack handed out.
    OnPurchased = [this] { OnShow(); };
    OnShow();
    // A counter never stored counts as 30, so the first set-up writes 29.
    SetInt(kCounterKey, GetInt(kCounterKey, 30) - 1);
    if (ThisPlatform::IsTablet()) {
        if (rectLect != nullptr) rectLect->SetAnchoredPosition({-436, -22});
        if (rectRight != nullptr) rectRight->SetAnchoredPosition({441, -22});
    }
}

// Picks the starting pack in three steps, each overriding the one before: a random pack, sometimes
// the starter pack, then the pack asked for through idPack. It also runs after a purchase, so the
// list is always built anew from the bought marks.
void PopupCombo::OnShow() {
    listIDPack.clear();
    for (std::size_t i = 0; i < popups.size(); ++i)
        if (!IsBought(static_cast<int>(i))) listIDPack.push_back(static_cast<int>(i));
    if (listIDPack.empty()) {
        RefreshArrows();
        for (PopupPackCombo* panel : popups)
            if (panel != nullptr) panel->OnHide();
        // Closed once it is the top dialog (at once when it already is).
        closeWhenCurrent_ = true;
        Update();
        return;
    }
    const int count = static_cast<int>(listIDPack.size());
    engine::Random& random = world().RandomStream("offers");
    idFlag = random.Range(0, count);
    // Turns a pack id into its position in listIDPack, or -1 when it is not listed: with packs 0,
    // 2 and 5 left, pack 5 is at position 2.
    const auto at = [this](int pack) {
        const auto it = std::find(listIDPack.begin(), listIDPack.end(), pack);
        return it == listIDPack.end() ? -1 : static_cast<int>(it - listIDPack.begin());
    };
    const DataManager& data = DataManager::I();
    // The number is drawn only when playedDay_ is at most 2 and the starter pack is unbought, so
    // reordering these terms would change how many draws the "offers" stream makes. The last term
    // covers a carousel with too few panels to list pack 5 at all.
    if (data.saveData.playedDay_ <= 2 && !IsBought(kStarterPack) && random.Range(0.0f, 1.0f) > 0.5f &&
        GameManager::I().player() == 0 && at(kStarterPack) >= 0)
        idFlag = at(kStarterPack);
    if (idPack >= 0) {
        const int asked = at(idPack);
        if (asked >= 0) {
            idFlag = asked;
        } else {
            engine::LogInfo("[PopupCombo] pack " + std::to_string(idPack) + " is no longer on offer: no pack asked");
            // Forgotten once it is gone, so the next OnShow keeps its own pick and does not log
            // this again.
            idPack = -1;
        }
    }
    ShowPanel();
}

void PopupCombo::ShowPanel() {
    // Needs a list that is not empty: with none, the upper bound would be -1, below the lower one,
    // which std::clamp does not allow. OnShow returns before this on an empty list, and the arrow
    // handlers test their bounds first.
    idFlag = std::clamp(idFlag, 0, static_cast<int>(listIDPack.size()) - 1);
    idCurrent = listIDPack[static_cast<std::size_t>(idFlag)];
    for (std::size_t i = 0; i < popups.size(); ++i) {
        if (popups[i] == nullptr) continue;
        if (static_cast<int>(i) == idCurrent) popups[i]->OnShow();
        else popups[i]->OnHide();
    }
    RefreshArrows();
}

void PopupCombo::RefreshArrows() {
    const int count = static_cast<int>(listIDPack.size());
    // With three packs left, position 0 shows only the next arrow, position 1 both, and position 2
    // only the previous one. A list of one or none shows neither.
    if (objNext != nullptr) objNext->SetActive(count > 1 && idFlag < count - 1);
    if (objPrev != nullptr) objPrev->SetActive(count > 1 && idFlag > 0);
}

void PopupCombo::OnNext() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    if (idFlag + 1 >= static_cast<int>(listIDPack.size())) return;
    ++idFlag;
    ShowPanel();
}

void PopupCombo::OnPrev() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    if (idFlag <= 0 || listIDPack.empty()) return;
    --idFlag;
    ShowPanel();
}

void PopupCombo::OnBack() {
    AudioManager::I().PlaySound(MenuSoundIndex::BACK);
    if (!isShow || DialogManager::I().currentDialog() != this) return;
    DialogManager::I().HideAndRun(this, nullptr);
}

void PopupCombo::Update() {
    if (!closeWhenCurrent_ || !isShow || !DialogManager::Exists()) return;
    if (DialogManager::I().currentDialog() != this) return;
    // Lowered before the hide is asked for, so later frames do not ask for it again.
    closeWhenCurrent_ = false;
    AudioManager::I().PlaySound(MenuSoundIndex::BACK);
    DialogManager::I().HideAndRun(this, nullptr);
}

void PopupCombo::Buy(PopupPackCombo& panel) {
    AudioManager::I().PlaySound(MenuSoundIndex::CHOOSE);
    // The panel's own test: a pack already bought, or one not shown, is not sold again.
    if (!isShow || IsBought(panel.id) || panel.id != idCurrent) return;
    // The confirmation may come after the dialog is gone, so the callback holds a Ref and the
    // pack's id rather than the panel. With no dialog left it returns false and grants nothing.
    engine::Ref<PopupCombo> self(this);
    const int pack = panel.id;
    IAPManager::I().TakeOffer(panel.sku1, [self, pack] { return self && self->GrantPack(pack); });
}

bool PopupCombo::GrantPack(int pack) {
    // Tested before the bought mark is written, so an id without a panel leaves no mark behind.
    if (pack < 0 || pack >= static_cast<int>(popups.size()) || popups[static_cast<std::size_t>(pack)] == nullptr) {
        engine::LogError("[PopupCombo] no combo pack " + std::to_string(pack));
        return false;
    }
    const PopupPackCombo& panel = *popups[static_cast<std::size_t>(pack)];
    // Written before anything is shown, so the OnShow that follows the handing out no longer lists
    // this pack.
    SetInt(kBoughtPrefix + std::to_string(pack), 1);
    engine::Ref<PopupCombo> self(this);
    auto params = std::make_shared<BuyPackDialogParams>();
    if (panel.isStarterPack) {
        // The carousel leaves before the pack dialog comes, and this branch passes no callback, so
        // OnPurchased does not run for the starter pack.
        if (isShow && DialogManager::I().currentDialog() == this) DialogManager::I().HideAndRun(this, nullptr);
        params->OnGetStarterPack(kLocation);
        return BuyPackDialog::ShowBought(params);
    }
    if (pack == kPack10) {
        params->OnGetPack10(kLocation);
        return BuyPackDialog::ShowBought(params, [self] {
            if (self) self->RunOnPurchased();
        });
    }
    // The first matching branch decides what is given, so a panel with both a scroll id and heroes
    // is handed out as a scroll pack.
    if (!panel.id_scroll.empty()) {
        params->OnGetValueScroll(kLocation, panel.id_scroll, panel.value_scroll);
        return BuyPackDialog::ShowBought(params, [self] {
            if (self) self->RunOnPurchased();
        });
    }
    if (!panel.idItem.empty()) {
        // Every hero is the player's before the first celebration, and the
        // coins and gems are kept for the pack dialog that follows, in the
        // purchase's own save: a quit in the middle loses nothing.
        auto heroes = std::make_shared<std::vector<int>>();
        // An id with no hero record is logged and passed over; the other heroes and the coins and
        // gems are still given.
        for (int hero : panel.idItem) {
            const HeroDataRecord* record = ConfigDataManager::Hero(hero);
            if (record == nullptr) {
                engine::LogError("[PopupCombo] pack " + std::to_string(pack) + " names no hero " + std::to_string(hero));
                continue;
            }
            record->setUnlocked();
            heroes->push_back(hero);
        }
        DataManager::I().SaveGameData();
        // Stays null when the pack has neither gems nor coins, which ShowRest reads as a sign to
        // go straight to OnPurchased.
        std::shared_ptr<BuyPackDialogParams> rest;
        if (panel.gem > 0 || panel.coin > 0) {
            rest = params;
            rest->OnGetValue(kLocation, panel.gem, panel.coin);
            BuyPackDialog::Keep(*rest);
        }
        CelebrateHeroes(heroes, rest);
        return true;
    }
    engine::LogWarning("[PopupCombo] pack " + std::to_string(pack) + " holds nothing to give");
    RunOnPurchased();
    return false;
}

// Shows one hero's popup and continues from its onClose: heroes 3 and 7 give the popup of 3, then
// that of 7, then the rest of the pack. The callbacks share one list, so each step sees what the
// earlier ones took off it.
void PopupCombo::CelebrateHeroes(std::shared_ptr<std::vector<int>> heroes, std::shared_ptr<BuyPackDialogParams> rest) {
    if (heroes->empty()) {
        ShowRest(rest);
        return;
    }
    const int hero = heroes->front();
    heroes->erase(heroes->begin());
    BaseDialog* popup = DialogManager::I().Show(DialogIndex::PopupUnlock, std::make_shared<PopupUnlockParams>(hero));
    if (popup == nullptr) {
        engine::LogError("[PopupCombo] the unlock popup cannot be shown: hero " + std::to_string(hero) +
                         " is unlocked without it");
        // This hero is already off the list, so the call goes on to the next one and the recursion
        // ends when the list is empty.
        CelebrateHeroes(std::move(heroes), std::move(rest));
        return;
    }
    engine::Ref<PopupCombo> self(this);
    // If the carousel is destroyed while a popup is open, the chain stops here; the heroes were
    // unlocked and saved before the first popup.
    popup->onClose = [self, heroes, rest] {
        if (self) self->CelebrateHeroes(heroes, rest);
    };
}

void PopupCombo::ShowRest(const std::shared_ptr<BuyPackDialogParams>& rest) {
    if (rest == nullptr) {
        RunOnPurchased();
        return;
    }
    engine::Ref<PopupCombo> self(this);
    // Uses ShowKept because GrantPack has already put these coins and gems aside with Keep.
    BuyPackDialog::ShowKept(rest, [self] {
        if (self) self->RunOnPurchased();
    });
}

void PopupCombo::RunOnPurchased() {
    if (OnPurchased) OnPurchased();
}

}  // namespace game
