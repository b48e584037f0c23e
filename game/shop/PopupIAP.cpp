/*
 * Runs the tabbed shop dialog and sells gems and coins from it. Awake binds the layout, Setup
 * picks the starting tab from its record, and every later tab change also goes through ShowTab.
 * The gem, coin, ticket and video trades all end in GrantTrade. Update redraws the visible tab's
 * countdowns, while item changes between WalkIn and WalkOut refresh the notes and the gem packs.
 * The showing_ count and isShow decide whether a late video answer still pays.
 */
#include "game/shop/PopupIAP.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/serial/Format.h"
#include "engine/text/UnicodeCase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/CurrentUser.h"
#include "game/core/DataManager.h"
#include "game/core/Localize.h"
#include "game/core/LocalizeMono.h"
#include "game/core/ThisPlatform.h"
#include "game/core/ViewIndex.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/IAPManager.h"
#include "game/services/IapCatalog.h"
#include "game/shop/BuyMarevDialogParams.h"
#include "game/shop/TabChest.h"
#include "game/shop/TabPacks.h"
#include "game/shop/TradeGrant.h"
#include "game/ui/DialogManager.h"
#include "game/ui/MessageWithOptionDialog.h"
#include "game/ui/PartActive.h"
#include "game/ui/ViewManager.h"

namespace game {
namespace {

constexpr float kTabletScale = 0.75f;
constexpr const char* kCoinLocation = "TabCoins";
constexpr const char* kGemLocation = "TabGems_Free";

void Click() { AudioManager::I().PlaySound(MenuSoundIndex::CLICK); }
void Choose() { AudioManager::I().PlaySound(MenuSoundIndex::CHOOSE); }

// A text that cannot be parsed is logged and does not stop the tab from being drawn.
engine::Color ColorOf(const std::string& text) {
    engine::Color c = engine::Color::White();
    if (!engine::ParseHtmlColor(text.c_str(), c)) engine::LogWarning("[PopupIAP] not a colour: \"" + text + "\"");
    return c;
}

// The pointer reaches into the current user's data, so fetch it anew for each use instead of
// keeping it. Null means there is no user.
const TimedSchedule* GemVideoWait() {
    const auto user = CurrentUser::main();
    return user ? &user->_freeGemVideoSchedule : nullptr;
}
const TimedSchedule* CoinVideoWait() {
    const auto user = CurrentUser::main();
    return user ? &user->_freeCoinVideoSchedule : nullptr;
}
// An editor list's entry, or nothing for a list shorter than the layout.
template <class T>
T At(const std::vector<T>& list, std::size_t i) {
    // The fallback is null for a pointer, 0 for an int and an empty text for a string. With two
    // entries, index 2 gives that fallback, so callers need no bounds check of their own.
    return i < list.size() ? list[i] : T{};
}

// A missing schedule counts as not waiting, so without a user the video buttons look ready.
// AskFreeVideo tests the user again before it gives anything.
bool Counting(const TimedSchedule* schedule) { return schedule != nullptr && schedule->IsCounDown(); }

// The offer to get more of what a price could not be paid in.
void ShowNotEnough(const char* currencyKey, std::function<void()> go) {
    MessageWithOptionDialog::ShowNotEnough(currencyKey, game::Localize("Heroes.Go"), std::move(go));
}

}  // namespace

void FreeVideoButton::OnReset(const TimedSchedule* wait, const std::string& readyText, const std::string& normal,
                              const std::string& highlight) {
    // Counting is true only for a non-null schedule, which is what makes reading the countdown
    // text below valid. The clock and the note are opposites: exactly one of them is switched on.
    const bool counting = Counting(wait);
    if (img_bg_btnFreeVideo != nullptr) img_bg_btnFreeVideo->look = counting ? normal : highlight;
    if (txt_btnFreeVideo != nullptr) txt_btnFreeVideo->text = counting ? wait->CountdownText(TimedSchedule::Countdown::WholeHoursClock) : readyText;
    SetActive(objDongHo2, counting);
    SetActive(objNoteFree, !counting);
}

void PopupIAP::Awake() {
    BaseDialog::Awake();
    engine::Bind(*this, btnBack, "BtnBack");
    engine::Bind(*this, tfButtonBack, "BtnBack");
    engine::Bind(*this, tfContent, "Content");
    engine::Bind(*this, tfTab, "Content/Tabs");
    engine::Bind(*this, txtTitle, "Content/Title");
    static constexpr std::array<const char*, kTabCount> kPanels{"Content/Packs", "Content/Gems", "Content/Coins", "Content/Chest"};
    // The list is built only while it is empty. Entries already in it are kept, and this block
    // adds no listeners to them.
    if (toggles.empty()) {
        for (int i = 0; i < kTabCount; ++i) {
            const std::string tab = "Content/Tabs/Tab" + std::to_string(i);
            engine::Button* button = nullptr;
            engine::Text* caption = nullptr;
            engine::GameObject* panel = nullptr;
            engine::Bind(*this, button, tab);
            engine::Bind(*this, caption, tab + "/Label");
            engine::Bind(*this, panel, kPanels[static_cast<std::size_t>(i)]);
            // Pushed even when a bind failed: the null holds the place, so index i means the same
            // tab in all four lists. The readers test each entry for null.
            toggles.push_back(button);
            toggleLooks.push_back(button != nullptr ? button->gameObject().GetComponent<engine::Image>() : nullptr);
            txtNameTabs.push_back(caption);
            panels.push_back(panel);
            if (button != nullptr) button->onClick.AddListener([this, i] { GoToPanel(i); });
        }
    }
    engine::Bind(*this, objPacksNote, "Content/Tabs/Tab0/Note");
    engine::Bind(*this, objGemsNote, "Content/Tabs/Tab1/Note");
    engine::Bind(*this, objCoinsNote, "Content/Tabs/Tab2/Note");
    engine::Bind(*this, objChestNote, "Content/Tabs/Tab3/Note");
    // The button and its background are two components of the same object, so both bind to the
    // same path; the label, clock and note are its children.
    auto bindVideo = [this](FreeVideoButton& video, const std::string& path) {
        engine::Bind(*this, video.button, path);
        engine::Bind(*this, video.img_bg_btnFreeVideo, path);
        engine::Bind(*this, video.txt_btnFreeVideo, path + "/Label");
        engine::Bind(*this, video.objDongHo2, path + "/Clock");
        engine::Bind(*this, video.objNoteFree, path + "/Note");
    };
    bindVideo(freeGemVideo, "Content/Gems/BtnFreeVideo");
    bindVideo(freeCoinVideo, "Content/Coins/BtnFreeVideo");
    if (freeGemVideo.button != nullptr) freeGemVideo.button->onClick.AddListener([this] { OnFreeGemVideo(); });
    if (freeCoinVideo.button != nullptr) freeCoinVideo.button->onClick.AddListener([this] { OnFreeCoinVideo(); });
    if (btnCoinPacks.empty()) {
        for (std::size_t k = 0; k < coinsPack.size() && k < costGem.size(); ++k) {
            engine::Button* pack = nullptr;
            const std::string path = "Content/Coins/Pack" + std::to_string(k);
            // A pack missing from the layout is skipped, so a position in btnCoinPacks need not
            // equal the pack number. If Pack1 is missing, entry 1 is Pack2. The listener therefore
            // carries k itself, and OnBuyCoin still gets 2.
            if (!engine::Bind(*this, pack, path)) continue;
            btnCoinPacks.push_back(pack);
            pack->onClick.AddListener([this, k] { OnBuyCoin(static_cast<int>(k)); });
            engine::Text* amount = nullptr;
            engine::Text* price = nullptr;
            if (engine::Bind(*this, amount, path + "/Amount")) amount->text = std::to_string(coinsPack[k]);
            if (engine::Bind(*this, price, path + "/Price"))
                price->text = std::to_string(costGem[k]) + " " + engine::ToUpper(game::Localize("Heroes.Gem"));
        }
    }
    if (engine::Bind(*this, btnExchangeTicket, "Content/Coins/BtnTicket"))
        btnExchangeTicket->onClick.AddListener([this] { ExchangeTicket(); });
    engine::Bind(*this, tabPacks, "Content/Packs");
    engine::Bind(*this, skeletonCoin, "Content/FigureCoin");
    engine::Bind(*this, skeletonGem, "Content/FigureGem");
    if (btnGemPacks.empty()) {
        // Unlike the coin packs, a gem pack that fails to bind keeps its place as null, because
        // OnRefeshUI reads the five lists by pack number.
        for (int i = 0; i < kGemPacks; ++i) {
            const auto at = static_cast<std::size_t>(i);
            const std::string path = "Content/Gems/Pack" + std::to_string(i);
            engine::Button* pack = nullptr;
            engine::Image* look = nullptr;
            engine::Text* price = nullptr;
            engine::Text* bonus = nullptr;
            engine::Text* sale = nullptr;
            // For a pack worth 120 gems with a default bonus of 20, this label reads 100 and the
            // bonus label reads +20. A negative bonus counts as 0 here, so the label then shows
            // the full value.
            engine::Text* amount = nullptr;
            if (engine::Bind(*this, pack, path)) pack->onClick.AddListener([this, i] { GemPack(i); });
            engine::Bind(*this, look, path);
            if (engine::Bind(*this, price, path + "/Price")) price->text = IapCatalog::PriceText(IapCatalog::GemSku(i), "");
            engine::Bind(*this, bonus, path + "/Bonus");
            engine::Bind(*this, sale, path + "/Sale");
            // The amount before its bonus: the bonus label tells the rest.
            if (engine::Bind(*this, amount, path + "/Amount") && at < value_gem.size() && at < ValueBonus_Default.size())
                amount->text = std::to_string(value_gem[at] - std::max(0, ValueBonus_Default[at]));
            btnGemPacks.push_back(pack);
            imgButton.push_back(look);
            txtCostGemPack.push_back(price);
            txtValueBonus.push_back(bonus);
            txtSaleInfor.push_back(sale);
        }
    }
    engine::Bind(*this, objSale0, "Content/Gems/Pack0/SaleX2");
    engine::Bind(*this, objgirl_default, "Content/Gems/Art");
    engine::Bind(*this, objgirl_x2, "Content/Gems/ArtX2");
    engine::Bind(*this, txtTimerX2, "Content/Gems/ArtX2/TimerX2");
    if (btnBack != nullptr) btnBack->onClick.AddListener([this] { Back(); });
}

void PopupIAP::Setup(std::shared_ptr<DialogParams> params) {
    // The cast must come before the move below, which gives params away to the base class.
    const auto record = std::dynamic_pointer_cast<PopupIapParams>(params);
    BaseDialog::Setup(std::move(params));
    // Counted on every call, even one without a record, so a video asked for in an earlier showing
    // can no longer match.
    ++showing_;
    videoAsked_ = false;
    if (!record) {
        // Nothing to open on: the shop puts itself away (the manager keeps no entry for it).
        engine::LogWarning("[PopupIAP] shown without a tab record: nothing is shown");
        gameObject().SetActive(false);
        return;
    }
    // The clamp is what lets ShowTab index nameTab without a check: a value below 0 opens the
    // first tab and one past the end opens the last.
    startingPanel = targetPanel = std::clamp(static_cast<int>(record->targetPanel), 0, kTabCount - 1);
    const auto user = CurrentUser::main();
    const bool doubleSale = user && user->_X2SuperSaleSchedule.IsCounDown();
    // Skin 0 is the ordinary look and skin 1 the one for a running sale. Both must be listed,
    // otherwise the figures keep the skin they have.
    for (engine::SkeletonGraphic* figure : {skeletonCoin, skeletonGem})
        if (figure != nullptr && skin.size() >= 2) figure->SetSkin(skin[doubleSale ? 1 : 0]);
    if (tfContent != nullptr) {
        const float scale = ThisPlatform::IsTablet() ? kTabletScale : 1.0f;
        tfContent->transform().localScale = {scale, scale, 1};
    }
    if (tfButtonBack != nullptr) {
        // The position is read first so that only x changes and the layout's own y is kept.
        engine::Vec2 at = tfButtonBack->anchoredPosition();
        at.x = ThisPlatform::IsIphoneX() ? 100.0f : 48.0f;
        tfButtonBack->SetAnchoredPosition(at);
    }
    ShowTab(startingPanel);
    // Set last: until then Update, Back and GemPack do nothing with the dialog.
    isShow = true;
}

void PopupIAP::WalkIn() {
    BaseDialog::WalkIn();
    // Drawn once by hand, since changes made before the subscription below were not heard.
    ShowCoin();
    // The dialog itself is the subscription's key, and WalkOut must pass the same one to end it.
    DataManager::I().OnItemChange.Subscribe(this, [this] {
        ShowCoin();
        if (targetPanel == static_cast<int>(TypePopup::GEMS)) OnRefeshUI();
    });
}

void PopupIAP::WalkOut() {
    BaseDialog::WalkOut();
    // The test keeps a walk-out during shutdown from reaching for a manager that is already gone.
    if (DataManager::Exists()) DataManager::I().OnItemChange.Unsubscribe(this);
}

// Needs n within the tab range; both callers clamp it. The chosen tab's button is made inactive so
// it cannot be pressed again, and the others are made active.
void PopupIAP::ShowTab(int n) {
    targetPanel = n;
    for (int i = 0; i < kTabCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const bool on = i == n;
        if (at < toggles.size() && toggles[at] != nullptr) toggles[at]->SetInteractable(!on);
        if (at < toggleLooks.size() && toggleLooks[at] != nullptr) toggleLooks[at]->look = on ? lookTabOn : lookTabOff;
        if (at < txtNameTabs.size() && txtNameTabs[at] != nullptr && colorsNameTab.size() >= 2)
            txtNameTabs[at]->color = ColorOf(colorsNameTab[on ? 0 : 1]);
        if (at < panels.size()) SetActive(panels[at], on);
    }
    if (txtTitle != nullptr) txtTitle->text = engine::ToUpper(game::Localize(nameTab[static_cast<std::size_t>(n)]));
    // The gem packs depend on stored keys that may have changed while another tab was open, so
    // they are redrawn on entry.
    if (n == static_cast<int>(TypePopup::GEMS)) OnRefeshUI();
}

// The route for presses and for the jump from a refused coin purchase. Setup calls ShowTab
// directly, so opening the shop makes no click sound.
void PopupIAP::GoToPanel(int panelNumber) {
    Click();
    ShowTab(std::clamp(panelNumber, 0, kTabCount - 1));
}

void PopupIAP::Back() {
    Click();
    if (!isShow) return;
    DialogManager::I().HideAndRun(this, nullptr);
}

void PopupIAP::ShowCoin() {
    const auto user = CurrentUser::main();
    SetActive(objPacksNote, false);
    if (!user) return;
    // One finished wait is enough. With the first still counting and the second over, the note
    // shows; with both counting, it is hidden.
    const auto ready = [](const TimedSchedule& a, const TimedSchedule& b) { return !a.IsCounDown() || !b.IsCounDown(); };
    SetActive(objGemsNote, ready(user->_freeGemSchedule, user->_freeGemVideoSchedule));
    SetActive(objCoinsNote, ready(user->_freeCoinSchedule, user->_freeCoinVideoSchedule));
    const DataManager& data = DataManager::I();
    // A key of either kind lights the chest note even while the common chest's wait still runs.
    SetActive(objChestNote, !user->_CommonChestSchedule.IsCounDown() || data.commonkey() > 0 || data.epickey() > 0);
}

// Runs every frame but touches only the visible tab. Since the button is redrawn from its wait
// each time, it turns from clock to ready without any event.
void PopupIAP::Update() {
    if (!isShow) return;
    if (targetPanel == static_cast<int>(TypePopup::GEMS)) {
        freeGemVideo.OnReset(GemVideoWait(), game::Localize("Chest.Collect"), sprite_bg_normal, sprite_bg_hightlight);
        const auto user = CurrentUser::main();
        // This label lies under the X2 art, which OnRefeshUI shows by the same remote flag, so its
        // text is renewed only while that flag is on.
        if (txtTimerX2 != nullptr && user && AnalyticsManager::instance().remote.isSaleX2())
            txtTimerX2->text = user->_OnedaySchedule.GetTimerMinutesAndHourAndSecond();
    }
    if (targetPanel == static_cast<int>(TypePopup::COINS))
        freeCoinVideo.OnReset(CoinVideoWait(), engine::ToUpper(game::Localize("Spin.Free")), sprite_bg_normal,
                              sprite_bg_hightlight);
}

// ---------------------------------------------------------------- gems tab

bool PopupIAP::IsGemPackDoubled(int pack) {
    // A key that was never written reads as 0, so a pack is at its normal amount until 1 is stored
    // for it.
    return engine::PlayerPrefs::GetInt(kDoubledGemPrefix + std::to_string(pack), 0) == 1;
}

// Two separate sources meet here: the remote flag chooses the art, while each pack's own stored
// key chooses its amounts and look. One pack can therefore be doubled while its neighbours are
// not.
void PopupIAP::OnRefeshUI() {
    SetActive(objSale0, IsGemPackDoubled(0));
    const bool saleX2 = AnalyticsManager::instance().remote.isSaleX2();
    SetActive(objgirl_default, !saleX2);
    SetActive(objgirl_x2, saleX2);
    for (std::size_t i = 0; i < btnGemPacks.size(); ++i) {
        const bool doubled = IsGemPackDoubled(static_cast<int>(i));
        if (engine::Image* look = At(imgButton, i)) look->look = doubled ? sprite_bg_hightlight : sprite_bg_normal;
        // A list shorter than the packs gives 0 here, and the label is then hidden rather than
        // showing +0.
        const int bonus = At(doubled ? ValueBonus_X2 : ValueBonus_Default, i);
        if (engine::Text* label = At(txtValueBonus, i)) {
            label->text = "+" + std::to_string(bonus);
            SetActive(label, bonus > 0);
        }
        if (engine::Text* label = At(txtSaleInfor, i)) label->text = At(doubled ? strSaleX2 : strSaleDefault, i);
    }
}

void PopupIAP::GemPack(int idpack) {
    Choose();
    const auto at = static_cast<std::size_t>(idpack);
    // Both amount lists must reach this pack, although only one is read below, so the index is
    // valid whichever one the key selects.
    if (idpack < 0 || idpack >= kGemPacks || at >= value_gem.size() || at >= value_gemX2.size() || !isShow) return;
    // The amount the pack had at the press: the doubled one only while its key was set.
    const int amount = IsGemPackDoubled(idpack) ? value_gemX2[at] : value_gem[at];
    // The pack number and amount are copied, so the grant does not need the dialog. If the shop is
    // destroyed before the purchase finishes, the gems are still granted and only the refresh is
    // skipped.
    IAPManager::I().TakeOffer(IapCatalog::GemSku(idpack), [self = engine::Ref<PopupIAP>(this), idpack, amount] {
        // Cleared first: the refresh the credit raises shows the pack back at its normal amount.
        engine::PlayerPrefs::SetInt(kDoubledGemPrefix + std::to_string(idpack), 0);
        const bool shown = GrantTrade(std::make_shared<GemDialogParams>(amount, false, kGemPackLocation), nullptr);
        if (self) self->OnRefeshUI();
        return shown;
    });
}

void PopupIAP::OnFreeGemVideo() {
    Choose();
    // The same two tests guard the coin video: the wait must be over, and no other video from this
    // shop may be pending, because both tabs share videoAsked_.
    if (Counting(GemVideoWait()) || videoAsked_) return;
    AskFreeVideo(kGemVideoPlacement, [](CurrentUser& u) -> TimedSchedule& { return u._freeGemVideoSchedule; },
                 [] { GrantTrade(std::make_shared<GemDialogParams>(kFreeGems, true, kGemLocation), nullptr); });
}

// Asks for a video and pays only if this same showing is still open when the answer comes. The
// wait is passed as a function of the user rather than as a pointer, so the answer looks up the
// schedule of whoever is the current user at that moment.
void PopupIAP::AskFreeVideo(const char* placement, FreeVideoWait wait, std::function<void()> grant) {
    videoAsked_ = true;
    engine::Ref<PopupIAP> self(this);
    // Copied so the answer can tell a reopened shop from the one that asked. If showing 3 asks,
    // then closes and reopens as 4, the answer finds 4 instead of 3 and gives nothing.
    const int showing = showing_;
    AdsManager::I().ShowRewardBasedVideo(placement, [self, showing, wait, grant = std::move(grant)](bool rewarded) {
        // The reference is empty once the dialog has been destroyed, so no member may be read
        // before this test.
        if (!self) return;
        // Cleared before the other tests, so an unrewarded video also frees the buttons for
        // another try.
        self->videoAsked_ = false;
        if (!rewarded) return;
        if (self->showing_ != showing || !self->isShow) {
            engine::LogWarning("[PopupIAP] a video answer for a shop no longer shown: nothing given");
            return;
        }
        const auto user = CurrentUser::main();
        // Tested again: the wait may have started while the video played.
        if (!user || wait(*user).IsCounDown()) return;
        // Holds saving back until the callback ends, so the restarted wait and the reward are
        // written together. Without it, a save could hold one and not the other.
        DataManager::DeferSave oneSave(DataManager::I());
        wait(*user).OnResetTimer();
        grant();
    });
}

// ---------------------------------------------------------------- coins tab

void PopupIAP::OnBuyCoin(int idPack) {
    // The shorter list sets the limit, because price and amount are read at the same index.
    if (idPack < 0 || idPack >= static_cast<int>(std::min(coinsPack.size(), costGem.size()))) return;
    const int price = costGem[static_cast<std::size_t>(idPack)];
    const int amount = coinsPack[static_cast<std::size_t>(idPack)];
    DataManager& data = DataManager::I();
    // A balance equal to the price is enough: at a price of 100, 99 gems are refused and 100 pass.
    if (data.diamond() < price) {
        Click();
        // The prompt may outlast the shop, so its button goes through a reference and does nothing
        // if the dialog is gone.
        engine::Ref<PopupIAP> self(this);
        ShowNotEnough("Heroes.Gem", [self] {
            if (self) self->GoToPanel(static_cast<int>(TypePopup::GEMS));
        });
        return;
    }
    Choose();
    // Spans the charge and the credit, so no save between them can hold the gems spent without the
    // coins received. The balance test above must stay ahead of the charge.
    DataManager::DeferSave oneSave(data);
    data.SpendDiamond(price, kCoinLocation);
    GrantTrade(std::make_shared<BuyMarevDialogParams>(amount, false, kCoinLocation), nullptr);
}

void PopupIAP::OnFreeCoinVideo() {
    // A refusal plays the plain click and starts nothing; the choose sound is kept for a press
    // that really asks for a video.
    if (Counting(CoinVideoWait()) || videoAsked_) {
        Click();
        return;
    }
    Choose();
    AskFreeVideo(kCoinVideoPlacement, [](CurrentUser& u) -> TimedSchedule& { return u._freeCoinVideoSchedule; },
                 [] { GrantTrade(std::make_shared<BuyMarevDialogParams>(kFreeCoins, false, kCoinLocation), nullptr); });
}

// Trades one spin ticket for a fixed number of coins. Without a ticket, the prompt leads to the
// casino view instead of to another shop tab, so it needs no reference to this dialog.
void PopupIAP::ExchangeTicket() {
    DataManager& data = DataManager::I();
    if (data.ticket_spin() < 1) {
        Click();
        ShowNotEnough("Heroes.TicketSpin", [] { ViewManager::I().SwitchViewBehindCurtain(ViewIndex::CasinoView); });
        return;
    }
    Choose();
    // As with a coin pack, the ticket and the coins go into one save.
    DataManager::DeferSave oneSave(data);
    data.SpendTicketSpin(1, kCoinLocation);
    GrantTrade(std::make_shared<BuyMarevDialogParams>(kTicketCoins, false, kCoinLocation), nullptr);
}

// ---------------------------------------------------------------- state dump

nlohmann::ordered_json PopupIAP::DumpState() const {
    // The flag alone is not enough: an inactive parent can hide the dialog while isShow is still
    // true, so both are required.
    nlohmann::ordered_json j = {{"shown", isShow && gameObject().activeInHierarchy()}, {"tab", targetPanel}};
    j["title"] = txtTitle != nullptr ? txtTitle->text : "";
    j["notes"] = {{"packs", objPacksNote != nullptr && objPacksNote->activeSelf()},
                  {"gems", objGemsNote != nullptr && objGemsNote->activeSelf()},
                  {"coins", objCoinsNote != nullptr && objCoinsNote->activeSelf()},
                  {"chest", objChestNote != nullptr && objChestNote->activeSelf()}};
    if (tabPacks != nullptr) j["packs"] = tabPacks->DumpState();
    nlohmann::ordered_json gemPacks = nlohmann::ordered_json::array();
    // Stops at the shortest of the three limits, so lists of unequal length are never read past
    // their end.
    for (int i = 0; i < kGemPacks && static_cast<std::size_t>(i) < value_gem.size() && static_cast<std::size_t>(i) < value_gemX2.size(); ++i) {
        const bool doubled = IsGemPackDoubled(i);
        // Picks the amount the same way GemPack does, so the dump shows what a press at this
        // moment would give.
        gemPacks.push_back({{"doubled", doubled}, {"gems", doubled ? value_gemX2[static_cast<std::size_t>(i)] : value_gem[static_cast<std::size_t>(i)]}});
    }
    j["gemPacks"] = std::move(gemPacks);
    return j;
}

void PopupIAP::RegisterDumpSection(engine::World& world) {
    // The callback captures nothing and looks everything up when a dump is taken, so it can be
    // registered before the shop or its data exists.
    world.Service<engine::StateDump>().AddSection("shop", [] {
        nlohmann::ordered_json j;
        // Until the data is ready the section stays an empty JSON value, which tells it apart from
        // a player with zero of everything.
        if (!DataManager::Exists() || !DataManager::I().IsInitialised()) return j;
        const DataManager& data = DataManager::I();
        j["coins"] = data.marev();
        j["gems"] = data.diamond();
        j["ticketSpin"] = data.ticket_spin();
        j["commonKeys"] = data.commonkey();
        j["epicKeys"] = data.epickey();
        // The popup part is added only if the manager exists and holds an instance of this dialog;
        // the cast gives null otherwise. The balances above and the chests below are reported
        // either way.
        if (DialogManager::Exists())
            if (auto* popup = dynamic_cast<PopupIAP*>(DialogManager::I().Instance(DialogIndex::PopupIAP)))
                j["popup"] = popup->DumpState();
        j["chests"] = TabChest::DumpState();
        return j;
    });
}

}  // namespace game
