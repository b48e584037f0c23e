/*
 * Shows a calendar of daily gifts, pays the current day's gift and may follow up with a sale pack.
 * Show fixes the day in giftId, draws every cell and arms a delayed OnClaim, which today's cell
 * can also trigger earlier. OnClaim marks the day as collected before paying, so whichever trigger
 * comes second does nothing. Back sets closed_, which stops claims and updates, then destroys the
 * popup and reports through the callbacks given to Show. Update handles the back key and keeps the
 * label on tomorrow's cell current.
 */
#include "game/rewards/PopupDailyGift.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/CurrentUser.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/Localize.h"
#include "game/core/ThisPlatform.h"
#include "game/heroes/PopupUnlock.h"
#include "game/rewards/DailyItemUI.h"
#include "game/rewards/GiftDesign.h"
#include "game/shop/BuyMarevDialogParams.h"
#include "game/shop/TradeGrant.h"
#include "game/ui/DialogManager.h"
#include "game/ui/PopupIapParams.h"
#include "game/ui/ViewManager.h"

namespace game {
namespace {

using T = PopupDailyGift::TypeItem;
using State = DailyItemUI::State;

// The usable days are the shorter of the two lists: 28 gifts but 20 cells in the layout give 20.
int CellCount(const PopupDailyGift& p) {
    return static_cast<int>(std::min(p.dailyItems.size(), p.dailyItemUIs.size()));
}

}  // namespace

const std::vector<PopupDailyGift::DailyItem>& PopupDailyGift::DailyItems() {
    // Four weeks that grow: keys, coins and gems, two fragments of the first
    // hero at each week's end, and a hero of the roster on the last day. The
    // first day gives a chest key: a new player's first hero level or unlock
    // stays the first story win's to pay for.
    static const std::vector<DailyItem> kItems = {
        {T::COMMON_KEY, 1}, {T::COIN, 500}, {T::GEM, 10}, {T::COIN, 1000}, {T::GEM, 20},  {T::EPIC_KEY, 1},
        {T::HERO_0, 2},  {T::COIN, 1500}, {T::GEM, 20},   {T::COMMON_KEY, 2}, {T::COIN, 2000}, {T::GEM, 30},
        {T::EPIC_KEY, 1}, {T::HERO_0, 2}, {T::COIN, 2500}, {T::GEM, 30},      {T::COMMON_KEY, 2}, {T::COIN, 3000},
        {T::GEM, 40},    {T::EPIC_KEY, 2}, {T::HERO_0, 2}, {T::COIN, 4000},   {T::GEM, 50},   {T::COMMON_KEY, 3},
        {T::COIN, 5000}, {T::GEM, 60},  {T::EPIC_KEY, 2},   {T::RANDOM_HERO, 1},
    };
    return kItems;
}

void PopupDailyGift::Awake() {
    for (int i = 0; i < static_cast<int>(dailyItems.size()); ++i) {
        DailyItemUI* cell = nullptr;
        engine::Bind(*this, cell, "Content/Days/Day" + std::to_string(i + 1));
        // A missing cell is stored as null to hold its place. The erase below then cuts from the
        // first null on: if Day5 is missing, four cells remain, even when Day6 exists.
        dailyItemUIs.push_back(cell);
    }
    // A cell the file lacks ends the calendar there.
    auto missing = std::find(dailyItemUIs.begin(), dailyItemUIs.end(), nullptr);
    dailyItemUIs.erase(missing, dailyItemUIs.end());
    // These blocks are collected so that Show can shrink them on a tablet.
    for (const char* path : {"Content/Days", "Content/Shop"}) {
        engine::RectTransform* block = nullptr;
        if (engine::Bind(*this, block, path)) Contents.push_back(block);
    }
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"Content/BtnClose", [this] { Back(); }},
        {"Content/Shop/BtnCoins", [this] { OnShowCoinPacks(); }},
        {"Content/Shop/BtnGems", [this] { OnShowGemPacks(); }},
    };
    for (const auto& [path, handler] : buttons) {
        engine::Button* button = nullptr;
        if (engine::Bind(*this, button, path)) button->onClick.AddListener(handler);
    }
}

void PopupDailyGift::Start() {
    Localize();
    // The handler captures this, so OnDisable has to take it off again.
    Localisation().OnLanguageChanged.Subscribe(this, [this] { Localize(); });
}

void PopupDailyGift::OnDisable() {
    // The world may already be torn down here, so the service is looked up with null checks rather
    // than through Localisation().
    if (engine::World* w = engine::World::CurrentOrNull())
        if (auto* localisation = w->FindService<engine::Localization>()) localisation->OnLanguageChanged.Unsubscribe(this);
}

void PopupDailyGift::Localize() {
    for (const LocalizeMono& label : localizeMonos) label.OnShow();
}

void PopupDailyGift::Show(std::function<void()> claimCallback, std::function<void(bool)> onClose) {
    // The stored flag lets the hero sale timer be reset by the first showing only, across later
    // runs as well.
    if (engine::PlayerPrefs::GetInt(kFirstHeroSaleKey, 0) == 0) {
        engine::PlayerPrefs::SetInt(kFirstHeroSaleKey, 1);
        if (auto user = CurrentUser::main()) user->_SaleHeroSchedule.OnResetTimer();
    }
    DataManager& data = DataManager::I();
    // Has to precede the reads of playedDay_ and the collected mark below, or the calendar could
    // be drawn for the day before.
    data.CheckResetNewDay();
    if (ThisPlatform::IsTablet())
        for (engine::RectTransform* block : Contents) block->transform().localScale = {kTabletScale, kTabletScale, 1};
    claimCallback_ = std::move(claimCallback);
    onClose_ = std::move(onClose);
    // A day index counted from 0. It stays fixed while the popup is open, so OnClaim pays the day
    // that was drawn as today.
    giftId = data.saveData.playedDay_;
    const bool collected = data.isCollectDailyGift();
    for (int i = 0; i < CellCount(*this); ++i) {
        const DailyItem& item = dailyItems[static_cast<std::size_t>(i)];
        const auto type = static_cast<std::size_t>(item.typeItem);
        // Types from HERO_0 on, and types beyond the end of spriteItem, are passed with an empty
        // icon name.
        const std::string icon = item.typeItem < T::HERO_0 && type < spriteItem.size() ? spriteItem[type] : "";
        // With giftId 2 and nothing collected, cells 0 and 1 are TAKEN, cell 2 is TODAY and the
        // rest are FUTURE. Once the day is collected cell 2 is TAKEN too, and no cell gets a claim
        // handler.
        const State state = i > giftId ? State::FUTURE : (i < giftId || collected) ? State::TAKEN : State::TODAY;
        std::function<void()> claim;
        if (state == State::TODAY) claim = [this] { OnClaim(); };
        dailyItemUIs[static_cast<std::size_t>(i)]->Show(state, icon, item.value, std::move(claim));
    }
    // The gift is claimed without a press after this delay; if the day is already collected,
    // OnClaim returns at once.
    Invoke("OnClaim", kClaimDelaySeconds, [this] { OnClaim(); });
}

void PopupDailyGift::OnClaim() {
    DataManager& data = DataManager::I();
    // Guards against the press and the timer both paying, and against a claim after Back.
    if (closed_ || data.isCollectDailyGift()) return;
    // The day's mark and its gift: one save, before anything is shown.
    DataManager::DeferSave oneSave(data);
    data.SetCollectDailyGift(true);
    isCollected = true;
    // With 28 cells the valid indexes are 0 to 27. At 28 the day is already marked as collected,
    // but there is no cell to update and no gift to pay.
    if (giftId < 0 || giftId >= CellCount(*this)) {
        engine::LogInfo("[PopupDailyGift] day " + std::to_string(giftId + 1) + " is past the calendar: nothing to pay");
        return;
    }
    // The cell is changed before the grant, which may put a dialog over the calendar.
    dailyItemUIs[static_cast<std::size_t>(giftId)]->Claimed();
    const DailyItem& item = dailyItems[static_cast<std::size_t>(giftId)];
    switch (item.typeItem) {
        case T::COIN: gifts::GrantGift(CurrencyType::MAREVE, item.value, true, kLocation); break;
        case T::GEM: gifts::GrantGift(CurrencyType::GEM, item.value, true, kLocation); break;
        case T::COMMON_KEY: gifts::GrantGift(CurrencyType::KEY_COMMON, item.value, true, kLocation); break;
        case T::EPIC_KEY: gifts::GrantGift(CurrencyType::KEY_EPIC, item.value, true, kLocation); break;
        case T::HERO_0:
            GrantTrade(std::make_shared<HeroFragmentDialogParams>(kHeroFragments, 0, true, kLocation), nullptr);
            break;
        case T::RANDOM_HERO:
            if (DialogManager::I().Show(DialogIndex::PopupUnlock,
                                        std::make_shared<PopupUnlockParams>(GameManager::I().RandomHeroUnlock())) ==
                nullptr)
                engine::LogWarning("[PopupDailyGift] no unlock popup to show the day's hero");
            break;
    }
}

void PopupDailyGift::Back() {
    if (closed_) return;
    // Set before anything else, so that a callback that leads back here, or a late claim, finds
    // the popup closed.
    closed_ = true;
    // Drops the pending automatic claim: closing before the delay is over leaves the day's gift
    // uncollected.
    CancelInvoke();
    AudioManager::I().PlaySound(MenuSoundIndex::BACK);
    if (claimCallback_) claimCallback_();
    // Put away at once, so that the screens beneath take the keys again.
    gameObject().SetActive(false);
    world().Destroy(gameObject());
    if (onClose_) onClose_(false);
    // isCollected is set by OnClaim, so a sale pack follows only when the gift was taken during
    // this showing, not when the day had been collected earlier.
    if (!isCollected) return;
    switch (GameManager::I().RandomSalePack()) {
        case 0: DialogManager::I().Show(DialogIndex::PopupRemoveAds); break;
        case 1: DialogManager::I().Show(DialogIndex::PopupPackMoney); break;
        // Any result other than 0 and 1 opens the combo pack.
        default: DialogManager::I().Show(DialogIndex::PackCombo); break;
    }
}

void PopupDailyGift::Update() {
    if (closed_) return;
    auto* controls = world().FindService<engine::TouchControls>();
    if (controls != nullptr && controls->BackPressed()) {
        const BaseDialog* dialog = DialogManager::Exists() ? DialogManager::I().currentDialog() : nullptr;
        if (dialog != nullptr && dialog->isShow) {
            // A shown dialog gets the key first, so one press closes the dialog and leaves the
            // calendar open.
            DialogManager::I().HideOnBackKey();
        } else {
            Back();
            return;
        }
    }
    const int today = DataManager::I().saveData.playedDay_;
    // The last cell has no tomorrow: with 28 cells, day index 26 still updates cell 27, while 27
    // stops here. This also keeps the index below in range.
    if (today < 0 || today >= CellCount(*this) - 1) return;
    DailyItemUI* tomorrow = dailyItemUIs[static_cast<std::size_t>(today + 1)];
    if (tomorrow->txtTimer == nullptr) return;
    auto user = CurrentUser::main();
    // Once today's gift is taken, tomorrow's cell counts down to the new day; until then it
    // carries its day number. Cells count from 0 and labels from 1, so at day index 0 tomorrow is
    // cell 1, labelled 2.
    if (DataManager::I().isCollectDailyGift() && user != nullptr) {
        tomorrow->txtTimer->text = user->_OnedaySchedule.GetTimerMinutesAndHour();
        tomorrow->txtTimer->color = engine::Color::Yellow();
    } else {
        // The cell's own day number (the day after today).
        tomorrow->txtTimer->text = game::Localize("DailyGift.Day") + " " + std::to_string(today + 2);
        tomorrow->txtTimer->color = engine::Color::White();
    }
}

void PopupDailyGift::ShowShop(PopupIapParams::TypePopup panel) {
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    DialogManager::I().Show(DialogIndex::PopupIAP, std::make_shared<PopupIapParams>(panel));
}

void PopupDailyGift::OnShowCoinPacks() { ShowShop(PopupIapParams::TypePopup::COINS); }
void PopupDailyGift::OnShowGemPacks() { ShowShop(PopupIapParams::TypePopup::GEMS); }

nlohmann::ordered_json PopupDailyGift::DumpState() {
    nlohmann::ordered_json j;
    // Before the data is ready the result is a JSON null rather than an object with default
    // values.
    if (!DataManager::Exists() || !DataManager::I().IsInitialised()) return j;
    const DataManager& data = DataManager::I();
    j["playedDay"] = data.saveData.playedDay_;
    j["collectedToday"] = data.isCollectDailyGift();
    j["calendarDays"] = static_cast<int>(DailyItems().size());
    j["firstHeroSale"] = engine::PlayerPrefs::GetInt(kFirstHeroSaleKey, 0);
    j["calendarShown"] = ViewManager::Exists() && ViewManager::I().DailyGiftShown();
    return j;
}

}  // namespace game
