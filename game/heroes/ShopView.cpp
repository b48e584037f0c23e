/*
 * Fills the hero screen from the hero table, the upgrade prices and the player's balances, and
 * turns presses into purchases, dialogs and view changes. Awake finds the parts, Setup picks the
 * hero and listens to the carousel, WalkedIn subscribes the rest, and StopListening undoes the
 * subscriptions on the way out. The shared state is selected_: the carousel changes it through
 * OnSelectItem, and Refresh redraws from it after a selection, a purchase or a balance change. A
 * purchase checks its conditions, is stored by DataManager, raises the blocker and plays the
 * effect, whose closing animation lowers the blocker through OnComplete.
 */
#include "game/heroes/ShopView.h"

#include <algorithm>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/serial/Format.h"
#include "engine/text/UnicodeCase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/ConfigUpgradeHero.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/HeroDataRecord.h"
#include "game/core/Localize.h"
#include "game/core/LocalizeMono.h"
#include "game/core/ThisPlatform.h"
#include "game/heroes/HeroUIManager.h"
#include "game/heroes/InforRankDialog.h"
#include "game/heroes/PopupRankup.h"
#include "game/heroes/ShopItem.h"
#include "game/heroes/UnlockStats.h"
#include "game/ui/CasinoViewParams.h"
#include "game/ui/DialogFocus.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/LoadUIView.h"
#include "game/ui/MessageDialog.h"
#include "game/ui/MessageShopViewDialogParams.h"
#include "game/ui/MessageWithOptionDialog.h"
#include "game/ui/TutorialView1.h"
#include "game/ui/UI2DManager.h"
#include "game/ui/ViewManager.h"

namespace game {
namespace {

using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::SetInt;

// RequireLabel divides by this for the chapter and takes the remainder for the level, so both
// halves of the label follow one number.
constexpr int kLevelsPerChapterLabel = 15;

// Accepts a null text, so a part the template lacks is skipped and the rest of Refresh still runs.
void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

void Show(engine::Button* button, bool shown) {
    if (button != nullptr) button->gameObject().SetActive(shown);
}

// The balance a currency price is paid from (coins for MAREVE, gems for GEM).
int Balance(CurrencyType currency) {
    const DataManager& data = DataManager::I();
    // Any currency other than GEM is answered with the coin balance, tickets and fragments
    // included; ArmTutorial rules those out before it asks.
    return currency == CurrencyType::GEM ? data.diamond() : data.marev();
}

}  // namespace

// Whole division gives the chapter and what is left gives the level, both shifted to start at 1. A
// requirement of 0 reads "1.1", 15 reads "2.1", and 37 gives chapter 37 / 15 + 1 = 3 and level 37
// - 30 + 1 = 8, so "3.8". The requirement must not be negative: -1 would give level 0.
std::string ShopView::RequireLabel(int require) {
    const int chapter = require / kLevelsPerChapterLabel + 1;
    const int level = require - kLevelsPerChapterLabel * (require / kLevelsPerChapterLabel) + 1;
    return std::to_string(chapter) + "." + std::to_string(level);
}

// ---------------------------------------------------------------- creation

void ShopView::Awake() {
    // The same path is bound twice, into fields of different types: the rect is there to move the
    // button, the button to listen to it.
    engine::Bind(*this, tfButtonBack, "Top/BtnBack");
    engine::Bind(*this, btnBack, "Top/BtnBack");
    engine::Bind(*this, btnShop, "Top/BtnShop");
    engine::Bind(*this, heroUI, "Middle/Hero");
    engine::Bind(*this, fxUpgrade, "Middle/Hero/Fx");
    engine::Bind(*this, tfInfor, "Middle/Info");
    engine::Bind(*this, rectName, "Middle/Info/TxtName");
    engine::Bind(*this, txtName, "Middle/Info/TxtName");
    engine::Bind(*this, inforHero.imgRank, "Middle/Info/ImgRank");
    engine::Bind(*this, inforHero.txtRank, "Middle/Info/TxtRank");
    engine::Bind(*this, inforHero.txtLevel, "Middle/Info/TxtLevel");
    // The rows hold the addresses of the inforHero fields, so that the loop below binds straight
    // into them; a new stat needs a row here and a child of that name with Title and Value.
    const std::pair<const char*, std::pair<engine::Text**, engine::Text**>> rows[] = {
        {"Hp", {&inforHero.txtHpTitle, &inforHero.txtHp}},
        {"Speed", {&inforHero.txtSpeedTitle, &inforHero.txtSpeed}},
        {"Attack", {&inforHero.txtAttackTitle, &inforHero.txtAttack}},
        {"KI", {&inforHero.txtKITitle, &inforHero.txtKI}},
    };
    for (const auto& [row, texts] : rows) {
        const std::string at = std::string("Middle/Info/Stats/") + row;
        engine::Bind(*this, *texts.first, at + "/Title");
        engine::Bind(*this, *texts.second, at + "/Value");
    }
    engine::Bind(*this, imgStone, "Middle/Info/Stone/Icon");
    engine::Bind(*this, imgStoneBar, "Middle/Info/Stone/Bar/Fill");
    engine::Bind(*this, txtStone, "Middle/Info/Stone/Bar/Text");
    engine::Bind(*this, stats, "Middle/Features");

    engine::Bind(*this, btnForms, "Buttons/BtnForms");
    engine::Bind(*this, btnSelect, "Buttons/BtnSelect");
    engine::Bind(*this, btnRankup, "Buttons/BtnRankup");
    engine::Bind(*this, btnUpgrade, "Buttons/BtnUpgrade");
    engine::Bind(*this, txtUpgradePrice, "Buttons/BtnUpgrade/Price");
    engine::Bind(*this, imgUpgradeCurrency, "Buttons/BtnUpgrade/Icon");
    engine::Bind(*this, objFragmentBar, "Buttons/FragmentBar");
    engine::Bind(*this, imgFragmentBar, "Buttons/FragmentBar/Fill");
    engine::Bind(*this, txtFragmentBar, "Buttons/FragmentBar/Text");
    engine::Bind(*this, btnUnlockFragment, "Buttons/BtnUnlockFragment");
    engine::Bind(*this, imgUnlockFragment, "Buttons/BtnUnlockFragment");
    engine::Bind(*this, txtUnlockFragment, "Buttons/BtnUnlockFragment/Label");
    engine::Bind(*this, btnUnlockGem, "Buttons/BtnUnlockGem");
    engine::Bind(*this, txtUnlockGem, "Buttons/BtnUnlockGem/Price");
    engine::Bind(*this, btnUnlockTicket, "Buttons/BtnUnlockTicket");
    engine::Bind(*this, txtUnlockTicket, "Buttons/BtnUnlockTicket/Price");

    engine::Bind(*this, magnetic, "Cards");
    engine::Bind(*this, objBlackPanel, "BlackPanel");
    tutorialView = TutorialView1::Find(gameObject(), "Tutorial");
    if (tutorialView != nullptr) engine::Bind(*this, handTutorial, "Tutorial/Messages/Message1/Hand");

    if (auto* content = engine::FindPart<engine::GameObject>(gameObject(), "Cards/Viewport/Content")) {
        for (engine::GameObject* child : content->children()) {
            auto* card = child->GetComponent<ShopItem>();
            if (card == nullptr) continue;
            // The index counts the cards taken so far, not the children, so a child without a
            // ShopItem leaves no gap and card i keeps matching hero i.
            card->fighterIndex = static_cast<int>(shopItems.size());
            card->magnetic = magnetic;
            shopItems.push_back(card);
        }
    }

    // These listeners are added once, here, and stay for the view's life; the purchase buttons are
    // wired apart, on every walk-in.
    const std::pair<engine::Button*, void (ShopView::*)()> fixed[] = {
        {btnBack, &ShopView::OnBack}, {btnShop, &ShopView::OnIAP}, {btnSelect, &ShopView::OnSelectHero},
        {btnForms, &ShopView::OnShowInfoRank}};
    // The handler is copied into the lambda because the array it comes from is gone by the time
    // the button is pressed.
    for (const auto& [button, handler] : fixed)
        if (button != nullptr) button->onClick.AddListener([this, h = handler] { (this->*h)(); });

    // The screen's shape: a 4:3 screen has less width for the panels, a tall one more.
    const bool tablet = ThisPlatform::IsTablet();
    engine::LogInfo(".IsTablet() " + std::string(tablet ? "True" : "False"));
    if (tablet) {
        if (stats != nullptr) stats->transform().localScale = {0.9f, 0.9f, 1};
        if (tfInfor != nullptr) tfInfor->transform().localScale = {0.9f, 0.9f, 1};
    } else if (ThisPlatform::IsIphoneX() && tfButtonBack != nullptr) {
        tfButtonBack->SetAnchoredPosition({100, tfButtonBack->anchoredPosition().y});
    }
}

// ---------------------------------------------------------------- the view's steps

void ShopView::Setup(std::shared_ptr<ViewParams> params) {
    View::Setup(std::move(params));
    // Setup can run again for a later visit, so the list is emptied first; otherwise the heroes
    // would be appended a second time.
    fighterDataList.clear();
    if (const ConfigHeroData* table = ConfigDataManager::configHeroData()) {
        // Only pointers into the config table are kept, so the table's records must neither move
        // nor go away while this list is in use.
        for (const HeroDataRecord& record : table->records) fighterDataList.push_back(&record);
    }
    // Only a hero that has both a card and a record can be shown: with 5 cards and 6 records count
    // is 5, and a fighting hero 5 is clamped to 4.
    const int count = static_cast<int>(std::min(shopItems.size(), fighterDataList.size()));
    const int chosen = GameManager::I().player();
    // Handled apart because clamping to the range 0 to count - 1 is undefined when count is 0.
    if (count == 0) {
        engine::LogError("[ShopView] no hero card to show: the screen stays empty");
        selected_ = 0;
    } else {
        if (chosen < 0 || chosen >= count)
            engine::LogWarning("[ShopView] the fighting hero " + std::to_string(chosen) + " has no card: showing the nearest");
        selected_ = std::clamp(chosen, 0, count - 1);
        if (magnetic != nullptr) magnetic->SnapTo(selected_, true);
    }
    // Goes through the whole row of cards, so that a mark left from an earlier visit is cleared as
    // well.
    for (std::size_t i = 0; i < shopItems.size(); ++i) {
        if (static_cast<int>(i) == selected_) shopItems[i]->OnSelectedCard();
        else shopItems[i]->OnUnSelectedCard();
    }
    // The flag keeps a repeated Setup from adding a second listener, whose token would overwrite
    // the first and leave that one impossible to remove. Listening starts after the snap above, so
    // on a fresh visit placing the carousel does not run OnSelectItem and its sound.
    if (magnetic != nullptr && !listeningCarousel_) {
        carouselToken_ = magnetic->onItemSelected.AddListener([this](int index) { OnSelectItem(index); });
        listeningCarousel_ = true;
    }
}

bool ShopView::PreWalkIn() {
    if (UI2DManager::Exists()) UI2DManager::I().ShowUI(UI2DManager::UI2D::SHOP);
    return View::PreWalkIn();
}

void ShopView::WalkedIn() {
    View::WalkedIn();
    SetBlocked(false);
    if (fxUpgrade != nullptr) {
        auto& state = fxUpgrade->state();
        // Unsubscribing first keeps one subscription per signal even if the view walks in twice
        // without a StopListening between; doubled handlers would do their work twice.
        state.Complete.Unsubscribe(this);
        state.Event.Unsubscribe(this);
        state.Complete.Subscribe(this, [this](engine::TrackEntry& entry) { OnComplete(entry); });
        state.Event.Subscribe(this, [this](engine::TrackEntry& entry, const engine::EventData& event) {
            OnEventFxUpgrade(entry, event);
        });
    }
    GlobalGUI::I().loadUIView().EndLoadView(nullptr);
    Refresh();
    DataManager::I().OnItemChange.Unsubscribe(this);
    // A stored change of the balances redraws the screen from here, whichever part of the game
    // caused it.
    DataManager::I().OnItemChange.Subscribe(this, [this] { Refresh(); });
    BindPurchaseButtons();
    // Comes before Show, so that the preference ArmTutorial may set is already in place when the
    // overlay is asked to appear.
    ArmTutorial();
    TutorialView1::Show(tutorialView);
}

// Called on every walk-in, so the old listeners are removed before the new one is added; without
// that a single press would run its action once per visit. A listener added to these buttons
// elsewhere is lost here too.
void ShopView::BindPurchaseButtons() {
    const std::pair<engine::Button*, std::function<void()>> purchases[] = {
        {btnUnlockGem, [this] { UnlocFighter(CurrencyType::GEM); }},
        {btnUnlockFragment, [this] { UnlocFighter(CurrencyType::FRAGMENT); }},
        {btnUnlockTicket, [this] { UnlocFighter(CurrencyType::TICKET_SPIN); }},
        {btnUpgrade, [this] { OnUpgradeHero(); }},
        {btnRankup, [this] { OnRankup(); }},
    };
    for (const auto& [button, action] : purchases) {
        if (button == nullptr) continue;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(action);
    }
}

// Arms the overlay only when hero 0 is unlocked and its next level can be paid in fragments and in
// coins or gems, whichever hero is selected, because the overlay's first step is an upgrade press.
void ShopView::ArmTutorial() {
    if (tutorialView == nullptr) return;
    const HeroDataRecord* hero0 = ConfigDataManager::Hero(0);
    if (hero0 == nullptr || !hero0->getUnlocked()) return;
    const CostUpgrade cost = ConfigDataManager::UpgradeRecord().GetCostUpgrade(0);
    const Cost price = cost.GetCoin();
    if (DataManager::I().GetFragment(0) < cost.GetFragment().value) return;
    if (price.currencyType != CurrencyType::MAREVE && price.currencyType != CurrencyType::GEM) return;
    if (Balance(price.currencyType) < price.value) return;
    // Only an unset or 0 preference becomes 1, so any other stored progress is left as it is.
    if (GetInt(tutorialView->viewname, 0) == 0) SetInt(tutorialView->viewname, 1);
}

void ShopView::WalkedOut() {
    View::WalkedOut();
    SetBlocked(false);
    StopListening();
}

void ShopView::OnDisable() {
    View::OnDisable();
    StopListening();
}

// Reached from both WalkedOut and OnDisable, possibly one after the other: the flag skips the
// carousel the second time, and the token is used only while the flag says it is valid.
void ShopView::StopListening() {
    if (magnetic != nullptr && listeningCarousel_) magnetic->onItemSelected.RemoveListener(carouselToken_);
    listeningCarousel_ = false;
    // Checked through Exists because the view can be disabled while the game shuts down, after the
    // manager has gone.
    if (DataManager::Exists()) DataManager::I().OnItemChange.Unsubscribe(this);
    if (fxUpgrade != nullptr) {
        fxUpgrade->state().Complete.Unsubscribe(this);
        fxUpgrade->state().Event.Unsubscribe(this);
    }
    // Takes the highlight off and forgets the button, so the next visit starts from the first
    // focusable one.
    Focus(nullptr);
}

// Null when the selected card has no record: selected_ is 0 with an empty table, and OnSelectItem
// checks its index against the cards, not the heroes. Callers have to test the result.
const HeroDataRecord* ShopView::SelectedHero() const {
    if (selected_ < 0 || selected_ >= static_cast<int>(fighterDataList.size())) return nullptr;
    return fighterDataList[static_cast<std::size_t>(selected_)];
}

void ShopView::Refresh() {
    for (std::size_t i = 0; i < shopItems.size() && i < fighterDataList.size(); ++i)
        shopItems[i]->OnShow(static_cast<int>(i));
    const int s = selected_;
    const ConfigUpgradeHeroRecord& prices = ConfigDataManager::UpgradeRecord();
    const CostUpgrade cost = prices.GetCostUpgrade(s);
    const Cost unlockPrice = prices.GetGemUnlock(s);
    const Cost fragmentUnlock = prices.GetFragmentUnlock(s);
    const HeroDataRecord* hero = SelectedHero();
    // The cards above are already redrawn at this point; without a record for the selected hero
    // the detail panels keep what they showed.
    if (hero == nullptr || s >= static_cast<int>(shopItems.size())) return;
    DataManager& data = DataManager::I();
    const int fragments = data.GetFragment(s);

    const float unlockFill = ShopItem::Fill(fragments, fragmentUnlock.value);
    if (imgFragmentBar != nullptr) {
        imgFragmentBar->fillAmount = unlockFill;
        // A fill of 0.6 takes entry 1 and a fill of 1 takes entry 0, so the look changes exactly
        // when the fragments suffice.
        if (sprite_progress.size() >= 2) imgFragmentBar->look = sprite_progress[unlockFill >= 1.0f ? 0 : 1];
    }
    SetText(txtFragmentBar, std::to_string(fragments) + "/" + std::to_string(fragmentUnlock.value));

    const bool unlocked = hero->getUnlocked();
    Show(btnSelect, unlocked && GameManager::I().player() != s);

    const int progress = GameManager::GetTotalLevel();
    // The unlock price carries its own currency, and that decides the offer: a hero priced in
    // tickets shows the ticket button alone, any other locked hero shows the gem and fragment
    // buttons with the fragment bar.
    const bool ticketUnlock = unlockPrice.currencyType == CurrencyType::TICKET_SPIN;
    if (objFragmentBar != nullptr) objFragmentBar->SetActive(!unlocked && !ticketUnlock);
    Show(btnUnlockGem, !unlocked && !ticketUnlock);
    Show(btnUnlockFragment, !unlocked && !ticketUnlock);
    Show(btnUnlockTicket, !unlocked && ticketUnlock);
    Show(btnUpgrade, hero->isShowUpgrade());
    Show(btnRankup, hero->isShowRankup());

    // While the story is too short the button names the level to reach instead of offering the
    // unlock: with a requirement of 20 and a progress of 12 the label ends in "2.6". The button
    // stays pressable, and UnlocFighter then answers with the requirement message.
    const bool storyShort = progress < fragmentUnlock.LevelRequire;
    SetText(txtUnlockFragment, storyShort ? engine::ToUpper(game::Localize("Heroes.Level") + " " + RequireLabel(fragmentUnlock.LevelRequire))
                                          : engine::ToUpper(game::Localize("Heroes.Unlock")));
    if (imgUnlockFragment != nullptr) imgUnlockFragment->look = storyShort ? sprite_unlock_default : sprite_unlock_highlight;

    const Cost price = cost.GetCoin();
    if (txtUpgradePrice != nullptr) {
        txtUpgradePrice->text = std::to_string(price.value);
        // Red marks a price the balance cannot cover; a balance equal to the price is enough, the
        // same test as in OnUpgradeHero.
        txtUpgradePrice->color = Balance(price.currencyType) < price.value ? engine::Color{1, 0, 0, 1} : engine::Color::White();
    }
    if (imgUpgradeCurrency != nullptr && iconCurrencys.size() >= 2)
        imgUpgradeCurrency->look = iconCurrencys[price.currencyType == CurrencyType::MAREVE ? 0 : 1];

    // Both labels take the same price, since only the button that fits its currency is visible.
    SetText(txtUnlockGem, std::to_string(unlockPrice.value));
    SetText(txtUnlockTicket, std::to_string(unlockPrice.value));
    SetText(txtName, engine::ToUpper(hero->name));
    inforHero.OnShowInfor(s);
    if (heroUI != nullptr) heroUI->OnShow(s, true);
    if (stats != nullptr) stats->OnShow(s);

    // Stones are looked up by tier while fragments are looked up by hero, so the stock shown here
    // is not tied to the selected hero's index.
    const int tier = hero->IDStoneRequire();
    const int have = data.GetStone(tier);
    const int need = hero->ValueStoneRequire();
    SetText(txtStone, std::to_string(have) + "/" + std::to_string(need));
    if (imgStone != nullptr) imgStone->look = GameManager::spritesStone(tier);
    if (imgStoneBar != nullptr) imgStoneBar->fillAmount = ShopItem::Fill(have, need);
    engine::LogInfo("idStone_ " + std::to_string(tier));
}

// ---------------------------------------------------------------- the buttons

void ShopView::OnSelectItem(int index) {
    if (index < 0 || index >= static_cast<int>(shopItems.size())) return;
    AudioManager::I().PlaySound(MenuSoundIndex::CHAR_SELECTED);
    // Must be set before Refresh, which reads the hero to draw from selected_.
    selected_ = index;
    for (std::size_t i = 0; i < shopItems.size(); ++i) {
        if (static_cast<int>(i) == index) shopItems[i]->OnSelectedCard();
        else shopItems[i]->OnUnSelectedCard();
    }
    Refresh();
}

void ShopView::ShowStoryRequirement(int require, const std::string& option, bool switchToMap) {
    const HeroDataRecord* hero = SelectedHero();
    auto params = std::make_shared<MessageWithOptionDialogParams>();
    params->msg = Localisation().Format("Heroes.NotiLevel", RequireLabel(require), game::Localize("Other.StoryMode"),
                                        hero != nullptr ? hero->name : std::string());
    params->option = option;
    // The flag is captured by value because the option is pressed after this method has returned.
    params->OnOptionButton = [switchToMap] {
        if (switchToMap) ViewManager::I().SwitchViewBehindCurtain(ViewIndex::SelectMapView);
    };
    DialogManager::I().Show(DialogIndex::MessageWithOptionDialog, params);
}

void ShopView::ShowNotEnoughFragments(int have, int target) {
    DialogManager::I().Show(DialogIndex::MessageShopViewDialog, MessageShopViewDialogParams::Shortage(have, target));
}

// The conditions are tested in order: rank cap, story progress, fragments, then money. The first
// one that fails shows its dialog and ends the call, so the player sees one reason at a time and
// nothing is spent.
void ShopView::OnUpgradeHero() {
    if (IsBlocked()) return;
    TutorialView1::Advance(tutorialView);
    const HeroDataRecord* hero = SelectedHero();
    if (hero == nullptr || !hero->getUnlocked()) return;
    const int s = selected_;
    const CostUpgrade cost = ConfigDataManager::UpgradeRecord().GetCostUpgrade(s);
    const int progress = GameManager::GetTotalLevel();

    // Offers to evolve one level before the cap: with a cap of 10, level 9 gives 9 + 1 >= 10. When
    // the hero cannot rank up the test fails and the purchase goes on to the other conditions.
    if (hero->getLevel() + 1 >= hero->getMaxLevel_RankCurrent() && hero->isShowRankup()) {
        auto params = std::make_shared<MessageWithOptionDialogParams>();
        params->msg = game::Localize("Other.WarningEvolve");
        params->option = game::Localize("Other.Evolve");
        params->OnOptionButton = [self = engine::Ref<ShopView>(this)] {
            if (self) self->OnRankup();
        };
        DialogManager::I().Show(DialogIndex::MessageWithOptionDialog, params);
        return;
    }
    if (progress < cost.LevelRequire()) {
        ShowStoryRequirement(cost.LevelRequire(), game::Localize("Heroes.Go"), true);
        return;
    }
    DataManager& data = DataManager::I();
    const int fragmentPrice = cost.GetFragment().value;
    if (data.GetFragment(s) < fragmentPrice) {
        ShowNotEnoughFragments(data.GetFragment(s), fragmentPrice);
        return;
    }
    const Cost price = cost.GetCoin();
    if (price.currencyType == CurrencyType::MAREVE && data.marev() < price.value) {
        MessageWithOptionDialog::ShowNotEnough("Heroes.Coin", game::Localize("Heroes.Go"), [self = engine::Ref<ShopView>(this)] {
            if (self) self->OnShowCoinPacks();
        });
        return;
    }
    if (price.currencyType == CurrencyType::GEM && data.diamond() < price.value) {
        MessageWithOptionDialog::ShowNotEnough("Heroes.Gem", game::Localize("Heroes.Go"), [self = engine::Ref<ShopView>(this)] {
            if (self) self->OnShowGemPacks();
        });
        return;
    }
    // The last word is DataManager's: if it refuses, the call ends with no sound, blocker or
    // effect.
    if (!data.BuyHeroLevel(s, cost)) return;
    AudioManager::I().PlaySound(MenuSoundIndex::UPGRADE);
    // The blocker has to go up before PlayEffect, which takes it down at once when the effect
    // cannot play; in the other order such a failure would leave the screen blocked.
    SetBlocked(true);
    Refresh();
    if (heroUI != nullptr) heroUI->OnShow(s, true);
    PlayEffect(kFxUpdate);
}

// A case of the switch finds the price in its currency and returns with a message when something
// is short; only a price that can be met reaches the shared purchase below. A hero already
// unlocked is turned away first, so it cannot be paid for twice.
void ShopView::UnlocFighter(CurrencyType currency) {
    if (IsBlocked()) return;
    const HeroDataRecord* hero = SelectedHero();
    if (hero == nullptr || hero->getUnlocked()) return;
    const int s = selected_;
    const ConfigUpgradeHeroRecord& prices = ConfigDataManager::UpgradeRecord();
    DataManager& data = DataManager::I();
    int price = 0;
    switch (currency) {
        case CurrencyType::GEM:
            price = prices.GetGemUnlock(s).value;
            if (data.diamond() < price) {
                MessageWithOptionDialog::ShowNotEnough("Heroes.Gem", game::Localize("Heroes.Go"), [self = engine::Ref<ShopView>(this)] {
            if (self) self->OnShowGemPacks();
        });
                return;
            }
            break;
        case CurrencyType::TICKET_SPIN:
            // Tickets use the same record as gems: its currency field says which of the two the
            // value is counted in.
            price = prices.GetGemUnlock(s).value;
            if (data.ticket_spin() < price) {
                const std::string shortage = LocalizeMono::ConvertNewLines(
                    Localisation().Format("Heroes.NotiValue", game::Localize("Heroes.TicketSpin")));
                if (ViewManager::I().CanShow(ViewIndex::CasinoView)) {
                    // The wheel features the hero the player came for.
                    MessageWithOptionDialog::ShowNotEnough("Heroes.TicketSpin", game::Localize("Heroes.Go"), [s] {
                        ViewManager::I().SwitchViewBehindCurtain(ViewIndex::CasinoView, std::make_shared<CasinoViewParams>(s));
                    });
                } else {
                    // Until the wheel is built there is nowhere to win tickets: the shortage alone.
                    DialogManager::I().Show(DialogIndex::MessageDialog, std::make_shared<MessageDialogParams>(shortage));
                }
                return;
            }
            break;
        case CurrencyType::FRAGMENT: {
            const Cost fragmentUnlock = prices.GetFragmentUnlock(s);
            price = fragmentUnlock.value;
            // Story progress comes before the fragments, matching the button, which shows the
            // required level even when there are fragments enough.
            if (GameManager::GetTotalLevel() < fragmentUnlock.LevelRequire) {
                ShowStoryRequirement(fragmentUnlock.LevelRequire, "PLAY", true);
                return;
            }
            if (data.GetFragment(s) < price) {
                ShowNotEnoughFragments(data.GetFragment(s), price);
                return;
            }
            break;
        }
        default:
            return;
    }
    if (!data.BuyHeroUnlock(s, currency, price)) return;
    AudioManager::I().PlaySound(MenuSoundIndex::UNLOCK);
    SetBlocked(true);
    Refresh();
    PlayEffect(kFxUprank);
}

// Charges nothing itself; the popup receives the hero's index, and closing it redraws this screen.
// It is also reached from the evolve offer in OnUpgradeHero, hence the blocker test here as well.
void ShopView::OnRankup() {
    if (IsBlocked()) return;
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    BaseDialog* dialog = DialogManager::I().Show(DialogIndex::PopupRankup, std::make_shared<PopupRankupParams>(selected_));
    // The dialog may close after this view is gone (at quit): a weak handle.
    if (dialog != nullptr) dialog->onClose = [self = engine::Ref<ShopView>(this)] {
        if (self) self->Refresh();
    };
}

void ShopView::OnSelectHero() {
    if (IsBlocked()) return;
    AudioManager::I().PlaySound(MenuSoundIndex::CHOOSE);
    // A refused choice leaves the button in place and the screen as it was.
    if (!DataManager::I().SelectHero(selected_)) return;
    Show(btnSelect, false);
    Refresh();
}

void ShopView::OnShowInfoRank() {
    if (IsBlocked()) return;
    AudioManager::I().PlaySound(MenuSoundIndex::CLICK);
    DialogManager::I().Show(DialogIndex::PopupInforRank, std::make_shared<InforRankParams>(selected_));
}

void ShopView::OnIAP() {
    if (IsBlocked()) return;
    AudioManager::I().PlaySound(MenuSoundIndex::CHOOSE);
    OnShowPacks();
}

void ShopView::OnBack() {
    if (IsBlocked()) return;
    AudioManager::I().PlaySound(MenuSoundIndex::BACK);
    ViewManager& views = ViewManager::I();
    // The overlay's way out ignores the view stack: it sets the versus mode and goes to the map.
    if (TutorialView1::Running(tutorialView)) {
        TutorialView1::Advance(tutorialView);
        GameManager::I().gameMode = GameMode::VERSUS;
        views.SwitchViewBehindCurtain(ViewIndex::SelectMapView);
        return;
    }
    const auto& stack = views.stackView();
    // An empty stack is treated like EmptyView, so both lead to the level selection; any other
    // last entry is where the player returns.
    const ViewIndex top = stack.empty() ? ViewIndex::EmptyView : stack.back();
    views.SwitchViewBehindCurtain(top == ViewIndex::EmptyView ? ViewIndex::SelectLevelView : top);
}

bool ShopView::AdvanceGuidedTutorial() {
    // The overlay's back step is the screen's own back (on to the chapters).
    if (!TutorialView1::Running(tutorialView)) return false;
    // On the last step there is nothing to advance to, so the screen is left: with 2 hints, step 0
    // advances and step 1 goes back. The size is made signed before subtracting, so an empty list
    // gives -1 and also goes back, where an unsigned 0 - 1 would wrap to a huge number.
    if (tutorialView->idTutorial >= static_cast<int>(tutorialView->tfShowTuts.size()) - 1) {
        OnBack();
        return true;
    }
    return TutorialView1::Advance(tutorialView);
}

// ---------------------------------------------------------------- the effect

void ShopView::PlayEffect(const char* animation) {
    engine::TrackEntry* entry = nullptr;
    // SetBlocked(false) switched the object off, so it is switched on before playing; the next
    // test still fails when a parent is inactive, as the animation could not run then.
    if (fxUpgrade != nullptr) fxUpgrade->gameObject().SetActive(true);
    if (fxUpgrade != nullptr && fxUpgrade->gameObject().activeInHierarchy()) {
        entry = fxUpgrade->state().SetAnimation(0, animation, false);
        // The closing animation is queued behind the first on the same track, and its completion
        // is what unblocks the screen. If it cannot be queued the whole effect counts as failed,
        // or the blocker would stay up.
        if (entry != nullptr && fxUpgrade->state().AddAnimation(0, kFxEnd, false, 0) == nullptr) entry = nullptr;
    }
    // What is shown is already stored: without the effect the screen is free at once.
    if (entry == nullptr) {
        engine::LogWarning(std::string("[ShopView] the effect \"") + animation + "\" cannot play");
        SetBlocked(false);
    }
}

void ShopView::OnComplete(engine::TrackEntry& entry) {
    // Completion is also reported for the first animation, so the name is checked: only the
    // closing one gives the input back.
    if (entry.animation().name == kFxEnd) SetBlocked(false);
}

// Whatever event the animation raises redraws the portrait; neither the track nor the event is
// looked at.
void ShopView::OnEventFxUpgrade(engine::TrackEntry&, const engine::EventData&) {
    if (heroUI != nullptr) heroUI->OnShow(selected_, true);
}

void ShopView::SetBlocked(bool blocked) {
    if (objBlackPanel != nullptr) objBlackPanel->SetActive(blocked);
    // The effect shows only while it plays.
    if (!blocked && fxUpgrade != nullptr) fxUpgrade->gameObject().SetActive(false);
}

// The panel's own active flag is the only record of the blocked state; without a panel the screen
// never counts as blocked.
bool ShopView::IsBlocked() const { return objBlackPanel != nullptr && objBlackPanel->activeSelf(); }

// ---------------------------------------------------------------- keyboard and gamepad

std::vector<engine::Button*> ShopView::FocusableButtons() const {
    // The order is the one up and down follow, and the first usable button is where focus lands
    // when it has none, so buying comes before leaving.
    std::vector<engine::Button*> out;
    for (engine::Button* b : {btnUpgrade, btnRankup, btnUnlockFragment, btnUnlockGem, btnUnlockTicket, btnSelect, btnForms,
                              btnShop, btnBack})
        if (b != nullptr && b->isActiveAndEnabled() && b->IsInteractable()) out.push_back(b);
    return out;
}

void ShopView::Focus(engine::Button* button) {
    // Staying on the same button does nothing, so its highlight is not switched off and on again.
    if (focused_ == button) return;
    if (focused_ != nullptr) focused_->SetHighlighted(false);
    focused_ = button;
    if (focused_ != nullptr) focused_->SetHighlighted(true);
}

void ShopView::Update() {
    // Returns before the base update, so the back key is ignored too while an effect plays.
    if (IsBlocked()) return;
    View::Update();
    if (!ViewManager::Exists() || ViewManager::I().currentView() != this || !ViewManager::I().IsIdle()) return;
    const MenuNavigation::Step step = navigation_.Read(world());
    if (DialogFocus::FocusRoot() != nullptr) return;  // the dialog on top takes the keys
    if (TutorialView1::Running(tutorialView)) {
        // Only what the overlay shows can be pressed while it runs.
        if (step.submit) {
            // The first step is the upgrade itself, and OnUpgradeHero advances the overlay on its
            // own; calling AdvanceGuidedTutorial as well would skip a step.
            if (tutorialView->idTutorial == 0) OnUpgradeHero();
            else AdvanceGuidedTutorial();
        }
        return;
    }
    const std::vector<engine::Button*> buttons = FocusableButtons();
    if (buttons.empty()) {
        Focus(nullptr);
    } else {
        auto at = std::find(buttons.begin(), buttons.end(), focused_);
        // The focused button may have gone since the last frame, as an unlock button does once the
        // hero is unlocked; focus then falls back to the first in the list.
        if (at == buttons.end()) Focus(buttons.front());
        if (step.y != 0) {
            const long index = std::find(buttons.begin(), buttons.end(), focused_) - buttons.begin();
            const long count = static_cast<long>(buttons.size());
            // Wraps at both ends, with positive y moving towards the front. With 4 buttons, index
            // 0 and y 1: -1 % 4 is -1, plus 4 is 3, so the last one. Index 3 and y -1 give 4 % 4 =
            // 0, the first. Adding count is needed because the remainder of a negative number is
            // negative in C++.
            Focus(buttons[static_cast<std::size_t>(((index - step.y) % count + count) % count)]);
        }
    }
    // Cards stop at the ends instead of wrapping: left on card 0 stays on 0. selected_ is not
    // changed here but in OnSelectItem, once the carousel reports the card.
    if (step.x != 0 && magnetic != nullptr && !shopItems.empty())
        magnetic->SnapTo(std::clamp(selected_ + step.x, 0, static_cast<int>(shopItems.size()) - 1));
    // Comes after the focus moves, so a submit in the same frame as a step presses the newly
    // focused button.
    if (step.submit && focused_ != nullptr) (void)focused_->Press();
}

}  // namespace game
