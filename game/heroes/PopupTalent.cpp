/*
 * Draws a talent by weight, stores the purchase, then animates a wheel towards the result. A press
 * runs OnUpgrade, which settles the price, and OnRandomTalent, which buys the drawn talent and
 * starts the Spin and SpinSound coroutines. _targetId carries the draw from the purchase to the
 * animation, while current_ follows the node being lit. isSpin blocks further presses and closing
 * from the purchase until Spin ends. LoadUpgrade rebuilds the button from stored data, so it has
 * to run after a change to the coins, the upgrade count or the guided state.
 */
#include "game/heroes/PopupTalent.h"

#include <numeric>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/core/World.h"
#include "engine/fx/ScalePulse.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/serial/Format.h"
#include "engine/text/UnicodeCase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/TutorialView1.h"
#include "game/core/AudioManager.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/Localize.h"
#include "game/core/ThisPlatform.h"
#include "game/heroes/TalentNode.h"
#include "game/heroes/TalentTexts.h"
#include "game/ui/PopupIapParams.h"
#include "game/ui/DialogManager.h"

namespace game {
namespace {

// Half of the default spinMinTime of 0.12 s, so a node finishes scaling before the highlight moves
// on, even at full speed.
constexpr float kHighlightSeconds = 0.06f;
constexpr float kSoundDelay = 1.0f;
constexpr float kResultSeconds = 1.0f;
constexpr float kToolTipSeconds = 3.0f;
const engine::Color kPriceShort{1.0f, 0.25f, 0.2f, 1.0f};

void Click() { AudioManager::I().PlaySound(MenuSoundIndex::CLICK); }

// The number of upgrades already made selects the price, so it has to be read again after a
// purchase. Without a config table the result is 0.
int UpgradePrice() {
    const ConfigTalentData* table = ConfigDataManager::configTalentData();
    return table != nullptr ? table->UpgradeCoin(DataManager::I().GetTalentUpgradeCount()) : 0;
}

// Its place among the manager's children, where the tooltip bubble is shown.
engine::Vec3 WorldPosition(const engine::GameObject* object) {
    if (object == nullptr) return {};
    if (const auto* rect = object->GetComponent<engine::RectTransform>()) rect->Sync();
    return object->transform().position();
}

}  // namespace

// A part that fails to bind stays null, which is why the methods below test their widgets before
// use.
void PopupTalent::Awake() {
    BaseDialog::Awake();
    engine::Bind(*this, tfButtonBack, "BtnBack");
    engine::Bind(*this, tfContent, "Content");
    engine::Bind(*this, btnUpgrade, "Content/BtnUpgrade");
    // Button object, image and pulse all come from one path because they are the same object seen
    // through different components.
    engine::Bind(*this, imgBtnUpgrade, "Content/BtnUpgrade");
    engine::Bind(*this, skgBtnUpgrade, "Content/BtnUpgrade");
    engine::Bind(*this, objCoin, "Content/BtnUpgrade/Coin");
    engine::Bind(*this, txtCoinUpgrade, "Content/BtnUpgrade/Price");
    engine::Bind(*this, txtUpgradeNoti, "Content/UpgradeNoti");
    engine::Bind(*this, objTalentUpgrade, "Content/Result");
    engine::Bind(*this, imgBGTalentUpgrade, "Content/Result/Node/Bg");
    engine::Bind(*this, imgIconTalentUpgrade, "Content/Result/Node/Icon");
    engine::Bind(*this, txtTitleTalentUpgrade, "Content/Result/Title");
    engine::Bind(*this, txtLevelTalentUpgrade, "Content/Result/Node/Level");
    engine::Bind(*this, txtInfoTalentUpgrade, "Content/Result/Info");
    engine::Bind(*this, txtOldValueTalentUpgrade, "Content/Result/Values/Old");
    engine::Bind(*this, txtValueTalentUpgrade, "Content/Result/Values/New");
    tutorial = TutorialView1::Find(gameObject(), "Tutorial");
    defaultFocus = "BtnUpgrade";

    nodesInOrder_ = true;
    for (int i = 0; i < kNodeCount; ++i) {
        TalentNode*& node = talentNodes[static_cast<std::size_t>(i)];
        engine::Bind(*this, node, "Content/Wheel/Node" + std::to_string(i));
        // The slot stays null and the wheel keeps its full length: the highlight still spends a
        // step on the missing node, so the timing and the index arithmetic in Spin hold.
        if (node == nullptr) {
            nodesInOrder_ = false;
            continue;
        }
        // The draw names a wheel position; a node holding another talent would
        // show one talent spin to a stop while another was raised.
        if (node->talent != static_cast<ETalent>(i)) {
            engine::LogError("[PopupTalent] wheel node " + std::to_string(i) + " holds talent " +
                             std::to_string(static_cast<int>(node->talent)) + "; it is set to talent " +
                             std::to_string(i));
            // The node is corrected so that index and talent agree again, yet nodesInOrder_ stays
            // false, so the template's mismatch can still be seen through nodesInOrder().
            node->talent = static_cast<ETalent>(i);
            nodesInOrder_ = false;
        }
    }

    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"BtnBack", [this] { Close(); }},
        {"Content/BtnUpgrade", [this] { OnUpgrade(); }},
        {"Content/Result/BtnOk", [this] { HideTalentUpgrade(); }},
    };
    for (const auto& [path, handler] : buttons) {
        engine::Button* button = nullptr;
        if (engine::Bind(*this, button, path)) button->onClick.AddListener(handler);
    }
}

// Brings a reused dialog back to its starting state. freeSpinUsed_ and the overlay have to be
// settled before LoadUpgrade, which reads both to choose between the price and the free label.
void PopupTalent::Setup(std::shared_ptr<DialogParams> params) {
    BaseDialog::Setup(std::move(params));
    if (tfButtonBack != nullptr && ThisPlatform::IsIphoneX()) tfButtonBack->SetAnchoredPosition({100, -37});
    HideTalentUpgrade();
    // A spin left over from an earlier showing would go on moving the highlight and open its
    // result panel in this one. Stopping it costs nothing, since its upgrade was stored before it
    // began.
    if (spin_.IsRunning()) StopCoroutine(spin_);
    if (spinSound_.IsRunning()) StopCoroutine(spinSound_);
    isSpin = false;
    isSkipDevice = false;
    freeSpinUsed_ = false;
    current_ = -1;
    _targetId = -1;
    TutorialView1::Show(tutorial);
    LoadUpgrade();
    for (TalentNode* node : talentNodes) {
        if (node == nullptr) continue;
        // A spin stopped halfway can leave a node enlarged, so the scale is put back directly.
        node->transform().localScale = {1, 1, 1};
        node->Show();
    }
    // Undoes the lock from OnRandomTalent, which a stopped Spin did not get to release.
    EnableNodes(true);
}

void PopupTalent::WalkIn() {
    BaseDialog::WalkIn();
    // Walking in also happens after a dialog above has closed, for instance the coin popup, and
    // the coins may have changed meanwhile.
    LoadUpgrade();
}

void PopupTalent::WalkOut() {
    BaseDialog::WalkOut();
    AudioManager::I().PlaySound(MenuSoundIndex::BACK);
}

bool PopupTalent::TutorialRunning() const { return TutorialView1::Running(tutorial); }

void PopupTalent::LoadUpgrade() {
    const DataManager& data = DataManager::I();
    const int price = UpgradePrice();
    const bool canBuy = data.CanUpgradeTalent();
    if (txtCoinUpgrade != nullptr) {
        // The warning colour needs a purchase that is otherwise allowed; when no upgrade can be
        // bought the price stays white on a grey button.
        txtCoinUpgrade->color = canBuy && data.marev() < price ? kPriceShort : engine::Color::White();
        txtCoinUpgrade->text = std::to_string(price);
    }
    // Grey is a look and does not block the press: OnUpgrade still receives it and answers with
    // the tooltip.
    if (imgBtnUpgrade != nullptr) imgBtnUpgrade->grey = !canBuy;
    if (skgBtnUpgrade != nullptr) skgBtnUpgrade->SetEnabled(canBuy);
    if (txtUpgradeNoti != nullptr) txtUpgradeNoti->text = engine::Format("Upgraded {0} times", data.GetTalentUpgradeCount());
    // Runs after the normal price is written and replaces it. Once freeSpinUsed_ is set, the real
    // price and the coin icon return even if the overlay is still running.
    const bool free = TutorialRunning() && !freeSpinUsed_;
    if (free && txtCoinUpgrade != nullptr) {
        txtCoinUpgrade->color = engine::Color::White();
        txtCoinUpgrade->text = game::Localize("Menu.Free");
    }
    if (objCoin != nullptr) objCoin->SetActive(!free);
}

// Takes the first case that applies: the guided free upgrade, a paid one, the coin popup when
// marev() is below the price, or a tooltip when no upgrade is available. The spin check comes
// first, so a second press during the animation cannot buy again.
void PopupTalent::OnUpgrade() {
    if (isSpin) return;
    Click();
    DataManager& data = DataManager::I();
    if (TutorialRunning() && !freeSpinUsed_) {
        // The guided first upgrade costs nothing, once: the overlay's key is
        // marked done before the upgrade is stored, so both go in one commit.
        freeSpinUsed_ = true;
        TutorialView1::Advance(tutorial);
        OnRandomTalent(0);
        return;
    }
    if (data.CanUpgradeTalent()) {
        const int price = UpgradePrice();
        if (data.marev() < price) {
            DialogManager::I().Show(DialogIndex::PopupIAP,
                                    std::make_shared<PopupIapParams>(PopupIapParams::TypePopup::COINS));
            return;
        }
        OnRandomTalent(price);
        return;
    }
    // Level and chapter count from zero in the data, so LevelCurrent() 4 and MapCurrent() 0 read
    // "Completed level 5 Chapter 1".
    DialogManager::I().ShowToolTip(WorldPosition(btnUpgrade), "TO CONTINUE",
                                   engine::Format("Completed level {0} Chapter {1}", data.LevelCurrent() + 1,
                                                  data.MapCurrent() + 1),
                                   nullptr, kToolTipSeconds);
}

// Draw and purchase come first and the animation last. Each early return leaves the wheel at rest
// and redraws the button, so a refused purchase shows no spin.
void PopupTalent::OnRandomTalent(int price) {
    const auto weights = GameManager::TalentWeights();
    // The 0.0f start value keeps the sum in float; an integer 0 would cut fractional weights off
    // at each addition. A sum of zero leaves nothing to draw from, so this test has to precede the
    // draw and the charge.
    if (std::accumulate(weights.begin(), weights.end(), 0.0f) <= 0) {
        engine::LogWarning("[PopupTalent] no talent can be raised any more; nothing is charged");
        LoadUpgrade();
        return;
    }
    const int target = GameManager::I().RandomTalentID();
    if (!DataManager::I().BuyTalentUpgrade(static_cast<ETalent>(target), price, kSpendLocation)) {
        LoadUpgrade();
        return;
    }
    // Set before the coroutines start, because Spin reads it to know where to stop.
    _targetId = target;
    isSpin = true;
    // isSpin guards the upgrade and close buttons, while isSkipDevice holds off the back key; Spin
    // clears both together.
    isSkipDevice = true;
    HideTalentUpgrade();
    EnableNodes(false);
    spin_ = StartCoroutine(Spin());
    spinSound_ = StartCoroutine(SpinSound());
}

// A coroutine of its own, so the delay runs beside the wheel's steps instead of adding to them.
engine::Routine PopupTalent::SpinSound() {
    co_await engine::WaitForSeconds{kSoundDelay};
    AudioManager::I().PlaySound(MenuSoundIndex::SPIN);
}

void PopupTalent::OnScaleNode(int index, bool highlight) {
    // An index past either end wraps to the other side: with nine nodes, 9 becomes 0 and -1
    // becomes 8.
    if (index >= kNodeCount) index = 0;
    if (index < 0) index = kNodeCount - 1;
    if (TalentNode* node = talentNodes[static_cast<std::size_t>(index)])
        node->OnScale(highlight ? TalentNode::kHighlightScale : 1.0f, kHighlightSeconds);
}

// Plays in four stages: speed up, full-speed rounds, one slowing turn and a blink on the drawn
// node. The result panel follows, and the controls are released last. The stages depend on each
// other's end position, so a change to one step count moves where the wheel stops.
engine::Routine PopupTalent::Spin() {
    const int n = kNodeCount;
    // The change in waiting time per step. With the defaults and nine nodes it is (0.5 - 0.12) /
    // 9, about 0.042 s.
    const float d = (spinMaxTime - spinMinTime) / static_cast<float>(n);
    // Shrinks the old node before lighting the next, so one node is lit at a time. The modulo
    // brings the last node back to node 0.
    auto step = [this, n] {
        OnScaleNode(current_, false);
        current_ = (current_ + 1) % n;
        OnScaleNode(current_, true);
    };
    // Speeding up.
    current_ = 0;
    OnScaleNode(current_, true);
    co_await engine::WaitForSeconds{spinMaxTime};
    // Takes n - 1 steps from node 0 and so ends on the last node; the waits shrink from about 0.46
    // s to 0.16 s.
    for (int k = 1; k < n; ++k) {
        step();
        co_await engine::WaitForSeconds{spinMaxTime - static_cast<float>(k) * d};
    }
    // Full speed; the last round stops on the drawn node.
    for (int round = 1; round <= maxRound; ++round) {
        // Each full round starts and ends on the last node, so the final round visits the nodes
        // from 0 upwards. For target 3 it takes four steps: 0, 1, 2, 3.
        for (int s = 0; s < n; ++s) {
            step();
            co_await engine::WaitForSeconds{spinMinTime};
            // Tested after the wait, so the drawn node stays lit for its full step before the
            // slowing turn begins.
            if (round == maxRound && current_ == _targetId) break;
        }
    }
    // Slowing down through one whole turn, back onto the drawn node.
    for (int s = 0; s < n; ++s) {
        // Exactly n steps lead back to the node the last round stopped on, while the waits grow
        // from 0.12 s to about 0.46 s.
        step();
        co_await engine::WaitForSeconds{spinMinTime + static_cast<float>(s) * d};
    }
    for (int blink = 0; blink < 6; ++blink) {
        // Even passes shrink the node and odd ones enlarge it. The sixth pass has blink 5, so the
        // node stays large while the result appears.
        OnScaleNode(_targetId, blink % 2 == 1);
        co_await engine::WaitForSeconds{spinMinTime};
    }
    if (TalentNode* node = talentNodes[static_cast<std::size_t>(_targetId)]) node->OnUpgrade();
    ShowTalentUpgrade(_targetId);
    co_await engine::WaitForSeconds{kResultSeconds};
    OnScaleNode(_targetId, false);
    // The release waits until the result has been up for kResultSeconds, so a hasty press cannot
    // start another upgrade over it.
    EnableNodes(true);
    isSpin = false;
    isSkipDevice = false;
    // The purchase did not redraw the button; here it catches up with the new price, count and
    // coins.
    LoadUpgrade();
}

void PopupTalent::EnableNodes(bool on) {
    for (TalentNode* node : talentNodes)
        if (node != nullptr && node->btnTalent != nullptr) node->btnTalent->SetInteractable(on);
}

// Relies on the upgrade being stored already, since both the old and the new value are worked out
// from the stored level.
void PopupTalent::ShowTalentUpgrade(int index) {
    if (index < 0 || index >= kNodeCount) return;
    TalentNode* node = talentNodes[static_cast<std::size_t>(index)];
    if (node == nullptr) return;
    if (objTalentUpgrade != nullptr) objTalentUpgrade->SetActive(true);
    AudioManager::I().PlaySound(MenuSoundIndex::UNLOCK);
    const ETalent talent = node->talent;
    const int level = DataManager::I().GetTalentLevel(talent);
    const ConfigTalentData* table = ConfigDataManager::configTalentData();
    const float now = table != nullptr ? table->GetTalentValue(talent, level) : 0.0f;
    // If the stored level is now 3, the old value is that of level 2, the new one that of level 3,
    // and the label shows 4 because it counts from one.
    const float before = table != nullptr ? table->GetTalentValue(talent, level - 1) : 0.0f;
    if (imgIconTalentUpgrade != nullptr) imgIconTalentUpgrade->look = node->IconLook();
    if (imgBGTalentUpgrade != nullptr) imgBGTalentUpgrade->look = node->spBgNormal;
    if (txtTitleTalentUpgrade != nullptr) txtTitleTalentUpgrade->text = engine::ToUpper(game::Localize(TalentTexts(talent).titleKey));
    if (txtLevelTalentUpgrade != nullptr) txtLevelTalentUpgrade->text = std::to_string(level + 1);
    if (txtOldValueTalentUpgrade != nullptr) txtOldValueTalentUpgrade->text = TalentPanelValue(talent, before);
    if (txtValueTalentUpgrade != nullptr) txtValueTalentUpgrade->text = TalentPanelValue(talent, now);
    if (txtInfoTalentUpgrade != nullptr) txtInfoTalentUpgrade->text = TalentTexts(talent).explanation;
}

// The panel has no timer: it stays until its own button, the next purchase or the next Setup hides
// it.
void PopupTalent::HideTalentUpgrade() {
    if (objTalentUpgrade != nullptr) objTalentUpgrade->SetActive(false);
}

void PopupTalent::Close() {
    Click();
    // The click still sounds during a spin, but the dialog stays open.
    if (isSpin) return;
    DialogManager::I().HideAndRun(this, nullptr);
}

// The callback captures no dialog and looks the popup up on each dump, so it holds no pointer that
// could outlive it.
void PopupTalent::RegisterDumpSection(engine::World& world) {
    world.Service<engine::StateDump>().AddSection("talents", [] {
        nlohmann::ordered_json j;
        // Before the data is ready the section is a null JSON value.
        if (!DataManager::Exists() || !DataManager::I().IsInitialised()) return j;
        const DataManager& data = DataManager::I();
        j["upgradeCount"] = data.talentData.upgradeCount;
        j["upgradeSlot"] = data.talentData.upgradeSlot;
        // levels refers into j, and ordered_json keeps its entries in a vector, so the array must
        // be filled before another key is added and may move it.
        auto& levels = j["levels"] = nlohmann::ordered_json::array();
        for (int t = 0; t < kTalentCount; ++t) levels.push_back(data.GetTalentLevel(static_cast<ETalent>(t)));
        j["price"] = UpgradePrice();
        if (DialogManager::Exists()) {
            if (auto* popup = dynamic_cast<PopupTalent*>(DialogManager::I().Instance(DialogIndex::popupTalent))) {
                j["popup"] = {{"shown", popup->isShow},
                              {"isSpin", popup->isSpin},
                              {"target", popup->_targetId},
                              {"highlighted", popup->highlighted()},
                              {"result", popup->objTalentUpgrade != nullptr && popup->objTalentUpgrade->activeSelf()}};
            }
        }
        return j;
    });
}

}  // namespace game
