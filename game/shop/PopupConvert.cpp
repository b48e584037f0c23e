/*
 * Trades one hero's fragments for another's, for coins or after a video, and hands the merge and
 * split tabs to MergeSplitStone. A press on a grid card fills slot A or slot B, whichever
 * isCardConvertTarget points at; both slots feed the note, and slot B alone sets the price. Both
 * convert buttons check the slots and the fragments, then meet in OnConvertSuccess, which spends
 * and grants. Between WalkIn and WalkOut, item changes redraw the cards, slots, price and note. A
 * running guide takes over the back key and makes one conversion free.
 */
#include "game/shop/PopupConvert.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/serial/Format.h"
#include "engine/text/UnicodeCase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/HeroDataRecord.h"
#include "game/core/Localize.h"
#include "game/core/ThisPlatform.h"
#include "game/rewards/PopupShowCardHero.h"
#include "game/services/AdsManager.h"
#include "game/shop/BuyMarevDialogParams.h"
#include "game/shop/CardHero.h"
#include "game/shop/MergeSplitStone.h"
#include "game/shop/TradeGrant.h"
#include "game/ui/DialogManager.h"
#include "game/ui/MessageDialog.h"
#include "game/ui/MessageShopViewDialogParams.h"
#include "game/ui/MessageWithOptionDialog.h"
#include "game/ui/PartActive.h"
#include "game/ui/PopupIapParams.h"
#include "game/ui/TutorialView1.h"

namespace game {
namespace {

// The tab of the next opening lives in the World, so a new World is a fresh process.
struct ConvertTab {
    int value = PopupConvert::kTabFragment;
};

constexpr float kTabletScale = 0.8f;
constexpr int kTopUpLocationFragments = DataManager::kConvertFragments;
constexpr const char* kTopUpLocation = "cheat";  // a gift of the guide, not an earning

void Click() { AudioManager::I().PlaySound(MenuSoundIndex::CLICK); }

}  // namespace

// Returns a reference, so a caller can write the wanted tab before the dialog is shown; Setup
// reads it and puts it back to the fragment tab.
int& PopupConvert::idTab() { return engine::World::Current().Service<ConvertTab>().value; }

// Rank 0 comes to 2000 and is lifted to the floor of 3000; rank 1 gives 3000 as well, and rank 3
// gives 5000.
int PopupConvert::CoinPrice(int rank) { return std::max(3000, 1000 * rank + 2000); }

void PopupConvert::Awake() {
    BaseDialog::Awake();
    engine::Bind(*this, btnBack, "BtnBack");
    engine::Bind(*this, tfButtonBack, "BtnBack");
    engine::Bind(*this, txtTitle, "Content/Title");
    engine::Bind(*this, objFragment, "Content/Fragment");
    engine::Bind(*this, objScrollFragment, "Content/ScrollFragment");
    engine::Bind(*this, btnConvertVideo, "Content/Fragment/BtnConvertVideo");
    engine::Bind(*this, btnConvertGold, "Content/Fragment/BtnConvertGold");
    engine::Bind(*this, imgIcon, "Content/Fragment/BtnConvertGold/Coin");
    engine::Bind(*this, txtCoinConvert, "Content/Fragment/BtnConvertGold/Price");
    engine::Bind(*this, txtNote, "Content/Fragment/TxtNote");
    engine::Bind(*this, panelBlock, "PanelBlock");
    engine::Bind(*this, mergeSplit, "Content/MergeSplit");
    tutorialView = TutorialView1::Find(gameObject(), "Tutorial");
    // Only an empty list is filled from these paths, so anchors set beforehand are kept. A path
    // that finds nothing is left out, and no null enters the list.
    if (tabletAnchors.empty()) {
        for (const char* path : {"Content/Tabs", "Content/ScrollFragment", "Content/Fragment", "Content/MergeSplit/Stones",
                                 "Content/MergeSplit/Merge", "Content/MergeSplit/Split"})
            if (auto* rect = engine::FindPart<engine::RectTransform>(gameObject(), path)) tabletAnchors.push_back(rect);
    }
    // toggles and toggleLooks grow together, nulls included, so that one index means the same tab
    // in both. ShowPanel relies on this when it walks them side by side.
    if (toggles.empty()) {
        for (int i = 0; i < static_cast<int>(nameTab.size()); ++i) {
            engine::Button* tab = nullptr;
            engine::Bind(*this, tab, "Content/Tabs/Tab" + std::to_string(i));
            toggles.push_back(tab);
            toggleLooks.push_back(tab != nullptr ? tab->gameObject().GetComponent<engine::Image>() : nullptr);
            if (tab != nullptr) tab->onClick.AddListener([this, i] { GoToPanel(i); });
        }
    }
    if (engine::GameObject* slot = engine::FindPart<engine::GameObject>(gameObject(), "Content/Fragment/SlotA")) {
        cardConvert1.Bind(*slot);
        if (auto* b = slot->GetComponent<engine::Button>()) b->onClick.AddListener([this] { OnSelectCardConvert(false); });
    }
    if (engine::GameObject* slot = engine::FindPart<engine::GameObject>(gameObject(), "Content/Fragment/SlotB")) {
        cardConvert2.Bind(*slot);
        if (auto* b = slot->GetComponent<engine::Button>()) b->onClick.AddListener([this] { OnSelectCardConvert(true); });
    }
    if (cardHero.empty()) {
        if (engine::GameObject* grid = engine::FindPart<engine::GameObject>(gameObject(), "Content/ScrollFragment/Viewport/Grid"))
            cardHero = grid->GetComponentsInChildren<CardHero>(true);
    }
    // A card's position in the list serves as its hero id, here and in OnRefreshItem, so the order
    // of the cards in the grid must follow the hero ids.
    for (std::size_t i = 0; i < cardHero.size(); ++i) {
        const int id = static_cast<int>(i);
        if (auto* b = cardHero[i]->gameObject().GetComponent<engine::Button>()) b->onClick.AddListener([this, id] { OnSelectCard(id); });
    }
    if (btnBack != nullptr) btnBack->onClick.AddListener([this] { OnBack(); });
    if (btnConvertGold != nullptr) btnConvertGold->onClick.AddListener([this] { OnConvertGold(); });
    if (btnConvertVideo != nullptr) btnConvertVideo->onClick.AddListener([this] { OnConvertVideo(); });
}

void PopupConvert::Setup(std::shared_ptr<DialogParams> params) {
    BaseDialog::Setup(std::move(params));
    // Gives each set-up its own number, by which OnConvertVideo tells an answer meant for an
    // earlier showing.
    ++showing_;
    // Without this, a video left unanswered in the last showing would keep the video button dead
    // in this one.
    videoAsked_ = false;
    freeUsed_ = false;
    int& next = idTab();
    // The value can be written from outside, so it is brought into the range of the tabs; the
    // reset below makes the request hold for one opening only.
    startingPanel = targetPanel = std::clamp(next, kTabFragment, kTabSplit);
    next = kTabFragment;
    if (ThisPlatform::IsTablet())
        for (engine::RectTransform* anchor : tabletAnchors) anchor->transform().localScale = {kTabletScale, kTabletScale, 1};
    if (ThisPlatform::IsIphoneX() && tfButtonBack != nullptr) tfButtonBack->SetAnchoredPosition({110, -37});
    SetActive(panelBlock, false);
    isSkipDevice = false;
    ShowPanel(startingPanel);
    cardConvert1.OnReset();
    cardConvert2.OnReset();
    // Slot A is the one marked at the start, so the first card picked goes there.
    OnSwitchTarget(false);
}

void PopupConvert::WalkIn() {
    BaseDialog::WalkIn();
    DataManager& data = DataManager::I();
    // The gift and the guide belong to the first walk-in of a showing, while the subscription
    // below is made on each walk-in because WalkOut drops it.
    const bool first = IsFirstWalkInOfShowing();
    // The first opening ever on the fragment tab arms the guide and gives
    // hero 0 the fragments of the conversion it shows; an opening on another
    // tab leaves it for later.
    if (first && startingPanel == kTabFragment && engine::PlayerPrefs::GetInt(kTutorialKey, 0) == 0) {
        // Lives to the end of this block, so the guide's mark and the gift of fragments belong to
        // one save.
        DataManager::DeferSave oneSave(data);
        engine::PlayerPrefs::SetInt(kTutorialKey, 1);
        const int held = data.GetFragment(0);
        // Tops hero 0 up to the cost of one conversion rather than adding the full cost: were the
        // cost 50 with 20 held, 30 would be given. A player who already has enough gets none.
        if (held < kTopUpLocationFragments) data.AddFragment(0, kTopUpLocationFragments - held, kTopUpLocation);
    }
    data.OnItemChange.Subscribe(this, [this] { OnRefreshItem(); });
    OnRefreshItem();
    if (first && targetPanel == kTabFragment) {
        TutorialView1::Show(tutorialView);
        // OnRefreshItem wrote the price before the guide was started, and the free label depends
        // on a running guide, so the price is written once more.
        ShowPrice();
    }
}

void PopupConvert::WalkOut() {
    BaseDialog::WalkOut();
    AudioManager::I().PlaySound(MenuSoundIndex::BACK);
    // When the data manager is already gone there is nothing left to unsubscribe from.
    if (DataManager::Exists()) DataManager::I().OnItemChange.Unsubscribe(this);
}

bool PopupConvert::TutorialRunning() const { return TutorialView1::Running(tutorialView); }
bool PopupConvert::IsTutorial() const { return TutorialRunning(); }

// isSkipDevice is raised in each frame of the guide and falls only in a later frame without a back
// press, so it outlasts the press that ended the guide.
void PopupConvert::Update() {
    const bool back = world().Service<engine::TouchControls>().BackPressed();
    if (TutorialRunning()) {
        // The back key walks the guide on; it never closes the dialog under it.
        isSkipDevice = true;
        if (back) TutorialView1::Advance(tutorialView);
        return;
    }
    // The press that ended the guide is not also a close.
    if (!back) isSkipDevice = false;
}

void PopupConvert::OnRefreshItem() {
    for (std::size_t i = 0; i < cardHero.size(); ++i) {
        cardHero[i]->OnShow(static_cast<int>(i));
        // The mark is set from idSelected after the card is drawn, so a refresh keeps the picked
        // card marked.
        cardHero[i]->OnSelectedCard(static_cast<int>(i) == idSelected);
    }
    cardConvert1.OnRefresh();
    cardConvert2.OnRefresh();
    ShowPrice();
    OnShowNotes();
}

void PopupConvert::ShowPanel(int n) {
    // The clamped number is kept in targetPanel and indexes nameTab below, so a number outside the
    // tabs lands on the nearest one.
    n = std::clamp(n, kTabFragment, kTabSplit);
    targetPanel = n;
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        const bool on = static_cast<int>(i) == n;
        // The open tab's own button cannot be pressed, and the others can.
        if (toggles[i] != nullptr) toggles[i]->SetInteractable(!on);
        if (toggleLooks[i] != nullptr) toggleLooks[i]->look = on ? lookTabOn : lookTabOff;
    }
    if (txtTitle != nullptr) txtTitle->text = engine::ToUpper(game::Localize(nameTab[static_cast<std::size_t>(n)]));
    SetActive(objFragment, n == kTabFragment);
    SetActive(objScrollFragment, n == kTabFragment);
    if (mergeSplit != nullptr) {
        if (n == kTabFragment) {
            mergeSplit->gameObject().SetActive(false);
        } else {
            // One panel serves both stone tabs: the argument is true for merge and false for
            // split.
            mergeSplit->OnShow(n == kTabMerge);
        }
    }
}

void PopupConvert::GoToPanel(int n) {
    Click();
    ShowPanel(n);
}

// Exactly one slot is marked at a time, and the mark shows where OnSelectCard will put the next
// hero: false means slot A, true slot B.
void PopupConvert::OnSwitchTarget(bool target) {
    isCardConvertTarget = target;
    cardConvert1.OnSelect(!target);
    cardConvert2.OnSelect(target);
}

void PopupConvert::OnSelectCardConvert(bool target) {
    if (TutorialRunning()) TutorialView1::Advance(tutorialView);
    OnSwitchTarget(target);
}

void PopupConvert::OnSelectCard(int id) {
    // An id that names no hero is dropped before it can move the guide on or change the selection.
    if (HeroOrNull(id) == nullptr) return;
    if (TutorialRunning()) TutorialView1::Advance(tutorialView);
    idSelected = id;
    for (std::size_t i = 0; i < cardHero.size(); ++i) cardHero[i]->OnSelectedCard(static_cast<int>(i) == id);
    // The price depends on the rank of the hero in slot B, so filling slot A leaves the price text
    // as it is.
    if (isCardConvertTarget) {
        cardConvert2.OnShowData(id);
        ShowPrice();
    } else {
        cardConvert1.OnShowData(id);
    }
    OnShowNotes();
    Click();
}

void PopupConvert::ShowPrice() {
    // OnConvertGold makes the same test before it charges, so the label and the charge agree; a
    // change to one must be made in the other.
    const bool free = TutorialRunning() && !freeUsed_;
    if (txtCoinConvert != nullptr) txtCoinConvert->text = free ? game::Localize("Menu.Free") : std::to_string(coinConvert());
    SetActive(imgIcon != nullptr ? &imgIcon->gameObject() : nullptr, !free);
}

void PopupConvert::OnShowNotes() {
    if (txtNote == nullptr) return;
    // A trade of no one reads as nothing until both heroes are chosen.
    if (HeroOrNull(cardConvert1.idHero) == nullptr || HeroOrNull(cardConvert2.idHero) == nullptr) {
        txtNote->text.clear();
        return;
    }
    // Converting a hero into itself is allowed: both names then read the same.
    txtNote->text = engine::Format(game::Localize("Convert.Desc"), std::to_string(DataManager::kConvertFragments),
                                   cardConvert1.Name(), std::to_string(DataManager::kConvertedFragments),
                                   cardConvert2.Name());
}

// With slot B empty the price is that of rank 0, which is 3000.
int PopupConvert::coinConvert() const {
    const HeroDataRecord* hero = HeroOrNull(cardConvert2.idHero);
    return CoinPrice(hero != nullptr ? static_cast<int>(hero->getRank()) : 0);
}

// Slot A is tested first, so with both slots empty only the message for hero A shows.
bool PopupConvert::CheckSlots() {
    if (HeroOrNull(cardConvert1.idHero) == nullptr) {
        OnShowDialog("Select the fragment hero A to convert");
        return false;
    }
    if (HeroOrNull(cardConvert2.idHero) == nullptr) {
        OnShowDialog("Select the fragment hero B to convert");
        return false;
    }
    return true;
}

void PopupConvert::OnConvertGold() {
    Click();
    if (!CheckSlots()) return;
    DataManager& data = DataManager::I();
    // Read once, before the trade: freeUsed_ is set further down, and the steps after the trade
    // still need the answer from before it.
    const bool free = TutorialRunning() && !freeUsed_;
    const int price = coinConvert();
    engine::Ref<PopupConvert> self(this);
    // Coins are tested before fragments, so a player short of both is sent to the coin packs
    // first. A free conversion skips this test but not the one for fragments.
    if (!free && data.marev() < price) {
        MessageWithOptionDialog::ShowNotEnough("Heroes.Coin", game::Localize("Heroes.Go"), [self] {
            if (self) self->OnShowCoinPacks();
        });
        return;
    }
    const int heroA = cardConvert1.idHero;
    if (data.GetFragment(heroA) < DataManager::kConvertFragments) {
        ShowNotEnoughFragments(heroA);
        return;
    }
    // Set before the trade, so a redraw of the price during it no longer reads as free.
    if (free) freeUsed_ = true;
    OnConvertSuccess(heroA, cardConvert2.idHero, free ? 0 : price);
    // The refusals above return earlier, so the guide moves on only when a conversion has been
    // made.
    if (free) {
        TutorialView1::Advance(tutorialView);
        ShowPrice();
    }
}

void PopupConvert::OnConvertVideo() {
    if (!CheckSlots()) return;
    // The pair is fixed when the video is asked for, so changing the slots while it plays does not
    // change what the answer converts.
    const int heroA = cardConvert1.idHero;
    const int heroB = cardConvert2.idHero;
    engine::Ref<PopupConvert> self(this);
    if (DataManager::I().GetFragment(heroA) < DataManager::kConvertFragments) {
        ShowNotEnoughFragments(heroA);
        return;
    }
    // One request at a time: further presses do nothing until an answer comes or a new set-up
    // clears the flag.
    if (videoAsked_) return;
    videoAsked_ = true;
    const int showing = showing_;
    AdsManager::I().ShowRewardBasedVideo(kVideoLocation, [self, showing, heroA, heroB](bool rewarded) {
        if (!self) return;
        // Cleared ahead of the tests below, so an answer that converts nothing still lets the
        // player ask again.
        self->videoAsked_ = false;
        if (!rewarded) return;
        // A dialog closed and opened again while the video played has moved on, for instance asked
        // at 3 and answered at 4, and the old answer must not convert anything in the new showing.
        if (self->showing_ != showing || !self->isShow) {
            engine::LogWarning("[PopupConvert] a video answer for a conversion no longer shown: nothing converted");
            return;
        }
        // Tested again: the fragments may have gone while the video played.
        if (DataManager::I().GetFragment(heroA) < DataManager::kConvertFragments) {
            engine::LogWarning("[PopupConvert] hero A no longer has the fragments: nothing converted");
            return;
        }
        self->OnConvertSuccess(heroA, heroB, 0);
    });
}

// Makes no tests of its own: the callers have checked both slots, the fragments of hero A and, for
// a paid conversion, the coins. A free or video conversion passes 0 coins.
void PopupConvert::OnConvertSuccess(int heroA, int heroB, int coins) {
    AudioManager::I().PlaySound(MenuSoundIndex::OPEN_CARD);
    // Stays in scope until the method ends, so what is spent and what is granted belong to one
    // save. Ending it earlier could save hero A's loss without hero B's gain.
    DataManager::DeferSave oneSave(DataManager::I());
    DataManager::I().SpendConversion(heroA, coins);
    GrantTrade(std::make_shared<HeroFragmentDialogParams>(DataManager::kConvertedFragments, heroB, true,
                                                          DataManager::kConvertLocation),
               nullptr);
}

void PopupConvert::OnShowCoinPacks() {
    DialogManager::I().Show(DialogIndex::PopupIAP, std::make_shared<PopupIapParams>(PopupIapParams::TypePopup::COINS));
}

void PopupConvert::OnShowGemPacks() {
    DialogManager::I().Show(DialogIndex::PopupIAP, std::make_shared<PopupIapParams>(PopupIapParams::TypePopup::GEMS));
}

void PopupConvert::ShowNotEnoughFragments(int heroA) {
    DialogManager::I().Show(DialogIndex::MessageShopViewDialog,
                            MessageShopViewDialogParams::Shortage(DataManager::I().GetFragment(heroA), DataManager::kConvertFragments));
}

void PopupConvert::OnShowDialog(const std::string& note) {
    DialogManager::I().Show(DialogIndex::MessageDialog, std::make_shared<MessageDialogParams>(note));
}

void PopupConvert::OnBack() {
    Click();
    // While the guide runs, the button makes its sound but does not close the dialog.
    if (!isShow || TutorialRunning()) return;
    DialogManager::I().HideAndRun(this, nullptr);
}

// Adds two sections whose functions capture nothing and look the managers up when a dump is taken,
// so they may be registered before any manager exists. Until the data is initialised, each section
// is a JSON null.
void PopupConvert::RegisterDumpSection(engine::World& world) {
    auto& dump = world.Service<engine::StateDump>();
    dump.AddSection("convert", [] {
        nlohmann::ordered_json j;
        if (!DataManager::Exists() || !DataManager::I().IsInitialised()) return j;
        const DataManager& data = DataManager::I();
        j["tutorial"] = engine::PlayerPrefs::GetInt(kTutorialKey, 0);
        j["nextTab"] = idTab();
        auto& fragments = j["fragments"] = nlohmann::ordered_json::array();
        for (int hero = 0; hero < HeroCount(); ++hero) fragments.push_back(data.GetFragment(hero));
        if (DialogManager::Exists()) {
            // The cast gives null when there is no instance of the dialog, and the "popup" entry
            // is then left out.
            if (auto* popup = dynamic_cast<PopupConvert*>(DialogManager::I().Instance(DialogIndex::PopupConvert))) {
                j["popup"] = {{"shown", popup->isShow},
                              {"tab", popup->targetPanel},
                              {"slotA", popup->cardConvert1.idHero},
                              {"slotB", popup->cardConvert2.idHero},
                              {"fillingB", popup->isCardConvertTarget},
                              {"price", popup->coinConvert()},
                              {"priceText", popup->txtCoinConvert != nullptr ? popup->txtCoinConvert->text : ""},
                              {"tutorialRunning", popup->TutorialRunning()}};
            }
        }
        j["reveal"] = PopupShowCardHero::DumpState();
        return j;
    });
    dump.AddSection("stones", [] {
        nlohmann::ordered_json j;
        if (!DataManager::Exists() || !DataManager::I().IsInitialised()) return j;
        auto& tiers = j["tiers"] = nlohmann::ordered_json::array();
        for (int t = 0; t < kStoneTierCount; ++t) tiers.push_back(DataManager::I().GetStone(t));
        if (DialogManager::Exists()) {
            if (auto* popup = dynamic_cast<PopupConvert*>(DialogManager::I().Instance(DialogIndex::PopupConvert));
                popup != nullptr && popup->mergeSplit != nullptr) {
                const MergeSplitStone& panel = *popup->mergeSplit;
                // This is -1 with nothing chosen, and the price is then written as 0, because
                // Price(-1) with a base of 30 would give 20.
                const int chosen = panel.chosenTier();
                // The dialog can be open on the fragment tab, where this panel is inactive, so
                // "shown" asks for both.
                j["panel"] = {{"shown", popup->isShow && panel.gameObject().activeInHierarchy()},
                              {"merge", panel.isMerge},
                              {"chosen", chosen},
                              {"price", chosen >= 0 ? panel.Price(chosen) : 0},
                              {"effect", panel.effectPlaying(panel.isMerge)}};
            }
        }
        return j;
    });
}

}  // namespace game
