/*
 * Shows the coin, gem, energy and spin-ticket counts and opens a popup from each plus button.
 * OnEnable refreshes the counts, subscribes to item changes, insets the bar and then publishes the
 * positions of the four balances to DialogManager as fly-to targets; OnDisable ends the
 * subscription.
 */
#include "game/ui/TopUIMenu.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/LifeSystemTask.h"
#include "game/core/ThisPlatform.h"
#include "game/ui/DialogManager.h"
#include "game/ui/PopupIapParams.h"

namespace game {
namespace {

constexpr float kInset = 20;           // the bar's margin at each side of the screen
constexpr float kWideScreenInset = 110;

// Sync comes first so that localPosition reflects the rect's present layout. Null gives a zero
// vector, which adds nothing to a sum.
engine::Vec3 LocalOf(const engine::RectTransform* rect) {
    if (rect == nullptr) return {};
    rect->Sync();
    return rect->transform().localPosition;
}

engine::Vec3 ParentLocalOf(const engine::RectTransform* rect) {
    if (rect == nullptr) return {};
    engine::GameObject* parent = rect->gameObject().parent();
    if (parent == nullptr) return {};
    return LocalOf(parent->GetComponent<engine::RectTransform>());
}

}  // namespace

void TopUIMenu::Awake() {
    engine::Bind(*this, txtCoin, "Coin/Count");
    engine::Bind(*this, txtGem, "Gem/Count");
    engine::Bind(*this, txtTicket, "Energy/Count");
    engine::Bind(*this, txtTicketSpin, "TicketSpin/Count");
    engine::Bind(*this, tfCoin, "Coin");
    engine::Bind(*this, vtCoin, "Coin");
    engine::Bind(*this, vtGem, "Gem/Icon");
    engine::Bind(*this, vtDogtag, "Energy/Icon");
    engine::Bind(*this, vtTicket, "TicketSpin/Icon");
    const std::pair<const char*, void (TopUIMenu::*)()> plus[] = {{"Coin/BtnPlus", &TopUIMenu::OnShowCoinPacks},
                                                                  {"Gem/BtnPlus", &TopUIMenu::OnShowGemPacks},
                                                                  {"Energy/BtnPlus", &TopUIMenu::OnShowTicket},
                                                                  {"TicketSpin/BtnPlus", &TopUIMenu::OnShowTicketSpin}};
    for (const auto& [path, handler] : plus) {
        engine::Button* button = nullptr;
        // h copies the member pointer, so the listener does not refer to the loop's variables.
        if (engine::Bind(*this, button, path)) button->onClick.AddListener([this, h = handler] { (this->*h)(); });
    }
}

void TopUIMenu::OnEnable() {
    vtParrent = GetComponent<engine::RectTransform>();
    // Catches up with changes made while the bar was disabled and not subscribed.
    OnRefreshItem();
    // Keyed by this bar: one subscription per showing, however often it is enabled.
    DataManager::I().OnItemChange.Subscribe(this, [this] { OnRefreshItem(); });
    // A very wide screen has its camera cut-out and rounded corners at the
    // sides: the bar keeps clear of them. The blocks share the bar's width,
    // so the coin block moves in from the edge without running under the
    // gem block (a fixed anchored x put it there).
    if (vtParrent != nullptr) {
        const float inset = ThisPlatform::IsIphoneX() ? kWideScreenInset : kInset;
        // Only x is changed; both y offsets are written back as read.
        vtParrent->SetOffsetMin({inset, vtParrent->offsetMin().y});
        vtParrent->SetOffsetMax({-inset, vtParrent->offsetMax().y});
    }
    try {
        // Runs after the inset so that the published points include the shift. The counts and
        // buttons do not need the targets, so a standard exception is only logged.
        PublishTargets();
    } catch (const std::exception& e) {
        engine::LogWarning(std::string("[TopUIMenu] fly-to targets not published: ") + e.what());
    }
}

void TopUIMenu::OnDisable() {
    // The key must be the same as in OnEnable. The Exists test covers teardown, when the manager
    // may have gone first.
    if (DataManager::Exists()) DataManager::I().OnItemChange.Unsubscribe(this);
}

// A target is the sum of local positions from the part up to the bar, which holds while bar and
// blocks are unscaled and unrotated. In the template the gem icon is at x -105 in a block at -155,
// so it adds -260 to the bar's x. A null part leaves its old target as it was.
void TopUIMenu::PublishTargets() {
    DialogManager& dialogs = DialogManager::I();
    const engine::Vec3 bar = LocalOf(vtParrent);
    if (vtTicket != nullptr) dialogs.vtTargetTicketSpin = bar + LocalOf(vtTicket) + ParentLocalOf(vtTicket);
    if (vtDogtag != nullptr) dialogs.vtTargetDogtag = bar + LocalOf(vtDogtag) + ParentLocalOf(vtDogtag);
    // This is the block itself, whose parent is the bar; adding the parent's position would count
    // the bar twice.
    if (vtCoin != nullptr) dialogs.vtTargetCoin = bar + LocalOf(vtCoin);
    if (vtGem != nullptr) dialogs.vtTargetDiamond = bar + LocalOf(vtGem) + ParentLocalOf(vtGem);
}

void TopUIMenu::OnRefreshItem() {
    const bool x2 = GameManager::isHasX2Gem();
    for (engine::GameObject* marker : objX2)
        if (marker != nullptr) marker->SetActive(x2);
    const DataManager& data = DataManager::I();
    if (txtCoin != nullptr) txtCoin->text = std::to_string(data.marev());
    if (txtGem != nullptr) txtGem->text = std::to_string(data.diamond());
    // Energy comes from LifeSystemTask, not DataManager, and is written against a fixed 100: 35
    // reads "35/100".
    if (txtTicket != nullptr) txtTicket->text = std::to_string(LifeSystemTask::LifeCurrent()) + "/100";
    if (txtTicketSpin != nullptr) txtTicketSpin->text = std::to_string(data.ticket_spin());
}

void TopUIMenu::OnShowCoinPacks() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    // Coins and gems share one popup; the params choose which of the two it is opened for.
    DialogManager::I().Show(DialogIndex::PopupIAP, std::make_shared<PopupIapParams>(PopupIapParams::TypePopup::COINS));
}

void TopUIMenu::OnShowGemPacks() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    DialogManager::I().Show(DialogIndex::PopupIAP, std::make_shared<PopupIapParams>(PopupIapParams::TypePopup::GEMS));
}

void TopUIMenu::OnShowTicket() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    // This is the energy block's plus button, despite the ticket in the name; spin tickets have
    // their own handler below.
    DialogManager::I().Show(DialogIndex::PopupLife);
}

void TopUIMenu::OnShowTicketSpin() {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    DialogManager::I().Show(DialogIndex::PopupTicketSpin);
}

}  // namespace game
