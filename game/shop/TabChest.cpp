/*
 * Runs the panel logic that both chest kinds share. Awake binds parts and wires the buttons;
 * OnEnable refreshes the key groups, listens for balance changes and starts IEShow, which plays
 * the chest once the shop is showing. Key and gem buttons check the balance first, then meet in
 * OpenChest, which charges, credits cards, animates and shows the popup. Subclasses supply the
 * wait, the card builder and the free group: OnRefressItem steps aside while a free chest is
 * ready, and their Update draws that group.
 */
#include "game/shop/TabChest.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/serial/Format.h"
#include "engine/text/UnicodeCase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/CurrentUser.h"
#include "game/core/DataManager.h"
#include "game/core/Localize.h"
#include "game/rewards/RewardParams.h"
#include "game/services/AnalyticsManager.h"
#include "game/shop/PopupIAP.h"
#include "game/shop/TabChestEpic.h"
#include "game/ui/DialogManager.h"
#include "game/ui/PartActive.h"

namespace game {
namespace {

void Click() { AudioManager::I().PlaySound(MenuSoundIndex::CLICK); }

}  // namespace

void TabChest::Awake() {
    iapView = gameObject().GetComponentInParent<PopupIAP>();
    engine::Bind(*this, txtTimeSchedule, "TxtTimer");
    engine::Bind(*this, objFree, "KeySlot/Free");
    engine::Bind(*this, objNokey, "KeySlot/NoKey");
    engine::Bind(*this, objHasKey, "KeySlot/HasKey");
    engine::Bind(*this, txtKey, "KeySlot/HasKey/Keys/Count");
    engine::Bind(*this, txtKey2, "KeySlot/HasKey/Held/Count");
    engine::Bind(*this, skeletonGraphic, "Chest");
    auto wire = [this](const char* path, auto handler) {
        engine::Button* button = nullptr;
        // The call goes through a member pointer, so the pure virtual OnOpenFree still reaches the
        // subclass's override. A path that does not bind is skipped and leaves no listener.
        if (engine::Bind(*this, button, path)) button->onClick.AddListener([this, handler] { (this->*handler)(); });
    };
    wire("KeySlot/Free", &TabChest::OnOpenFree);
    wire("KeySlot/HasKey", &TabChest::OnOpenKey);
    wire("KeySlot/NoKey", &TabChest::OnOpenKey);
    wire("BtnGem", &TabChest::OnOpenGem);
    if (iapView == nullptr) engine::LogWarning("[TabChest] a chest panel outside the shop: it cannot change tabs");
}

// The refresh comes first so the groups are right before any change event arrives. Without a data
// store there is nothing to subscribe to, and Keys() then reads 0.
void TabChest::OnEnable() {
    OnRefressItem();
    if (DataManager::Exists())
        DataManager::I().OnItemChange.Subscribe(this, [this] { OnRefressItem(); });
    StartCoroutine(IEShow());
}

// Ends an IEShow still waiting for the shop and drops the subscription OnEnable made, so the pair
// must stay matched: each enabling subscribes again.
void TabChest::OnDisable() {
    StopAllCoroutines();
    if (DataManager::Exists()) DataManager::I().OnItemChange.Unsubscribe(this);
}

int TabChest::Keys() const {
    if (!DataManager::Exists()) return 0;
    return kind_.epicKeys ? DataManager::I().epickey() : DataManager::I().commonkey();
}

// With no user profile FreeWait returns null and the chest counts as not ready, so callers need no
// null test of their own.
bool TabChest::FreeReady() const {
    const TimedSchedule* wait = FreeWait();
    return wait != nullptr && !wait->IsCounDown();
}

// Returns a reference, so the fallback is a static string that outlives the call. An index past
// the end of an edited, shorter list gives that empty name instead of reading out of range.
const std::string& TabChest::AnimName(EAnimationName name) const {
    static const std::string kNone;
    const auto at = static_cast<std::size_t>(name);
    return at < animationReferenceAsset.size() ? animationReferenceAsset[at] : kNone;
}

// The condition groups as (FreeReady() || Keys() > 0): one key is enough for the open idle even
// while the free wait runs.
TabChest::EAnimationName TabChest::IdleLoop() const {
    return FreeReady() || Keys() > 0 ? EAnimationName::IDLE_OPEN : EAnimationName::IDLE;
}

// ------------------------------------------------------------------ display

void TabChest::ShowOnly(engine::GameObject* group) {
    SetActive(objFree, group == objFree);
    SetActive(objHasKey, group == objHasKey);
    SetActive(objNokey, group == objNokey);
    // The wait line tells the time to the next free chest: none while it is ready.
    SetActive(txtTimeSchedule, group != objFree);
}

void TabChest::OnRefressItem() {
    // A ready free chest outranks the keys. The subclass's Update shows that group, so switching
    // to a key group here would fight with it.
    if (FreeReady()) return;
    if (Keys() <= 0) {
        OnShowNokey();
    } else {
        OnShowHasKey();
    }
}

void TabChest::OnShowHasKey() {
    ShowOnly(objHasKey);
    const int keys = Keys();
    // With 3 keys the two labels read "3/1" and "3".
    if (txtKey != nullptr) txtKey->text = std::to_string(keys) + "/1";
    if (txtKey2 != nullptr) txtKey2->text = std::to_string(keys);
}

void TabChest::OnShowNokey() { ShowOnly(objNokey); }

void TabChest::ShowFreeGroup() { ShowOnly(objFree); }

// Reads each group's own active flag, not its parents', so a panel on a hidden tab still reports
// the group it would show.
std::string TabChest::ShownGroup() const {
    if (objFree != nullptr && objFree->activeSelf()) return "free";
    if (objHasKey != nullptr && objHasKey->activeSelf()) return "haskey";
    if (objNokey != nullptr && objNokey->activeSelf()) return "nokey";
    return "";
}

void TabChest::ShowWaitLine(const std::string& timeLeft) {
    if (txtTimeSchedule == nullptr) return;
    // Upper-casing comes after the time is inserted, so letters inside the time text are raised
    // too.
    txtTimeSchedule->text = engine::ToUpper(engine::Format(game::Localize("Chest.GetForFree"), " " + timeLeft));
}

engine::Routine TabChest::IEShow() {
    // Only a shop on screen plays its chest and schedules its overlay: a
    // panel enabled while the shop is built or pooled waits for its showing.
    while (skeletonGraphic == nullptr || skeletonGraphic->skeletonPath().empty() || iapView == nullptr ||
           !iapView->isShow)
        co_await engine::NextFrame{};
    // The hook runs before the start animation so a subclass can finish its labels first.
    OnChestShown();
    skeletonGraphic->state().SetAnimation(0, AnimName(EAnimationName::START), false);
    // Queued behind START on the same track with no extra delay, looping. IdleLoop is evaluated
    // now, not when START ends.
    skeletonGraphic->state().AddAnimation(0, AnimName(IdleLoop()), true, 0);
    AfterChestStarted();
}

// ------------------------------------------------------------------ opening

void TabChest::OnOpenKey() {
    // The NoKey button shares this handler, so running out of keys is an ordinary path: it leads
    // to the packs tab and charges nothing.
    if (Keys() < 1) {
        Click();
        if (iapView != nullptr) iapView->GoToPanel(static_cast<int>(PopupIapParams::TypePopup::PACKS));
        return;
    }
    DataManager& data = DataManager::I();
    // The lambda holds local references, which is sound because OpenChest calls it before
    // returning. It must not be stored for later.
    OpenChest(
        [this, &data] {
            if (kind_.epicKeys) {
                data.SpendEpicKey(1, kind_.location);
            } else {
                data.SpendCommonKey(1, kind_.location);
            }
        },
        Cards(), false);
    // Reached only after a key has been spent and the popup requested; the early return above
    // skips it.
    AfterKeyOpening();
}

void TabChest::OnOpenGem() { OpenForGems(kind_.gemPrice, kind_.location, Cards(), 1); }

void TabChest::OpenForGems(int price, const char* location, CardBuilder build, int chests) {
    DataManager& data = DataManager::I();
    // The price itself is enough: at 400, a balance of 400 opens and 399 goes to the gems tab.
    if (data.diamond() < price) {
        Click();
        if (iapView != nullptr) iapView->GoToPanel(static_cast<int>(PopupIapParams::TypePopup::GEMS));
        return;
    }
    // `build` alone decides how many cards come out; `chests` is used only for the report below.
    OpenChest([&data, price, location] { data.SpendDiamond(price, location); }, build, false);
    ReportSpend(chests, location);
}

// Common path of key, gem and free openings. The caller must have checked balance or wait
// beforehand, since nothing is tested here. `charge` may be empty for an opening that costs
// nothing.
void TabChest::OpenChest(const std::function<void()>& charge, CardBuilder build, bool free) {
    DataManager& data = DataManager::I();
    auto cards = std::make_shared<RewardParams>();
    {
        // The inner braces set how long the deferral lasts: everything that must be saved together
        // stays inside them, and the animation and popup stay after them.
        DataManager::DeferSave oneSave(data);
        charge();
        data.UpdateDailyMission(kind_.mission, 1);
        if (kind_.soundBeforeCards) AudioManager::I().PlaySound(MenuSoundIndex::OPEN_CARD);
        (cards.get()->*build)();
        cards->CreditAll();
        // Restarting the wait inside the block ties it to the cards; outside it, a kill between
        // two saves could leave the chest free again.
        if (free) {
            if (TimedSchedule* wait = FreeWait()) wait->OnResetTimer();
        }
        if (!kind_.soundBeforeCards) AudioManager::I().PlaySound(MenuSoundIndex::OPEN_CARD);
    }
    engine::LogInfo(std::string("[") + kind_.location + "] opened: " + std::to_string(cards->listData.size()) +
                    " cards credited");
    if (skeletonGraphic != nullptr) {
        // Replaces whatever the track was playing. IdleLoop is asked after the charge, so spending
        // the last key during a wait queues the closed idle.
        skeletonGraphic->state().SetAnimation(0, AnimName(EAnimationName::OPEN), false);
        skeletonGraphic->state().AddAnimation(0, AnimName(IdleLoop()), true, 0);
    }
    // The popup shares ownership of the cards, which are already credited, so closing it early
    // costs the player nothing.
    DialogManager::I().Show(DialogIndex::PopupShowReward, cards);
    // Once a wait is running, the subclasses' Update only writes the wait line; this call is what
    // moves the panel from the free group to a key group.
    OnRefressItem();
}

void TabChest::ReportSpend(int chests, const char* location) const {
    AnalyticsManager::instance().spend_virtual_currency(kind_.keyItem, std::to_string(chests), "", location);
}

// ------------------------------------------------------------------ state dump

nlohmann::ordered_json TabChest::DumpState() {
    nlohmann::ordered_json j;
    const auto user = CurrentUser::main();
    // The time text is given only while counting; a missing schedule reports free as false.
    auto wait = [](const TimedSchedule* schedule, bool counting, const std::string& left) {
        nlohmann::ordered_json w = {{"free", schedule != nullptr && !counting}};
        w["wait"] = counting ? left : "";
        return w;
    };
    if (DataManager::Exists() && DataManager::I().IsInitialised())
        j["keys"] = {{"common", DataManager::I().commonkey()}, {"epic", DataManager::I().epickey()}};
    if (user) {
        j["common"] = wait(&user->_CommonChestSchedule, user->_CommonChestSchedule.IsCounDown(),
                           user->_CommonChestSchedule.GetTimer());
        j["epic"] = wait(&user->_EpicChestSchedule, user->_EpicChestSchedule.IsCounDown(),
                         user->_EpicChestSchedule.GetTimer());
    }
    j["tutorial"] = {{"epic_key_tutorial", engine::PlayerPrefs::GetInt(TabChestEpic::kMenuTutorialKey, 0)},
                     {TabChestEpic::kTutorialKey, engine::PlayerPrefs::GetInt(TabChestEpic::kTutorialKey, 0)}};
    if (DialogManager::Exists()) {
        if (auto* shop = dynamic_cast<PopupIAP*>(DialogManager::I().Instance(DialogIndex::PopupIAP))) {
            for (TabChest* panel : shop->gameObject().GetComponentsInChildren<TabChest>(true)) {
                const bool epic = panel->kind_.epicKeys;
                // Indexing adds to the object written from the profile above, or creates it when
                // there was no user.
                nlohmann::ordered_json& out = j[epic ? "epic" : "common"];
                out["shown"] = panel->gameObject().activeInHierarchy();
                out["group"] = panel->ShownGroup();
                // The cast rests on epicKeys being set by TabChestEpic's constructor alone.
                // Another panel class using epic keys would need a different test here.
                if (epic) j["tutorial"]["running"] = static_cast<const TabChestEpic*>(panel)->TutorialRunning();
            }
        }
    }
    return j;
}

}  // namespace game
