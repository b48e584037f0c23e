/*
 * Deals three prizes over the cards at each enabling and then referees which card may open. A card
 * asks through BeginOpening and reports back through EndOpening or CardOpened; opening_ holds the
 * one in progress and blocks both other cards and the closing. CardOpened raises OnOpenCard, whose
 * handler here locks what is still free and changes the note once all cards are open. Closing
 * turns the unopened cards over, waits and deactivates the object, ready for a new deal.
 */
#include "game/rewards/PopupLuckyCard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/text/UnicodeCase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/Localize.h"
#include "game/rewards/OfferBackKey.h"
#include "game/ui/DialogFocus.h"
#include "game/ui/DialogManager.h"
#include "game/ui/PartActive.h"

namespace game {

namespace {

constexpr const char* kDealStream = "luckycard";


}  // namespace

void PopupLuckyCard::Awake() {
    for (std::size_t i = 0; i < cardItems.size(); ++i) {
        const std::string card = "Content/Cards/Card" + std::to_string(i);
        engine::Bind(*this, cardItems[i], card);
        // Each card has two buttons, and both captions go into one list because OnEnable gives
        // them the same text.
        for (const char* button : {"/BtnFree/Label", "/BtnVideo/Label"}) {
            engine::Text* caption = nullptr;
            if (engine::Bind(*this, caption, card + button)) txtOpen.push_back(caption);
        }
    }
    // Keeps the layout's own text, since OnOpenCardEvent overwrites the label and OnEnable has to
    // put it back.
    if (engine::Bind(*this, txtNote, "Content/TxtNote")) note_ = txtNote->text;
    engine::Bind(*this, txtBest, "Content/TxtBest");
    engine::Bind(*this, btnClose, "Content/BtnClose");
    if (btnClose != nullptr) btnClose->onClick.AddListener([this] { OnClose(); });
}

void PopupLuckyCard::OnEnable() {
    // A showing that was cut short may have left either of these set, and then no card could open
    // and the offer could not close.
    opening_ = nullptr;
    closing_ = false;
    const std::string open = engine::ToUpper(Localize("Chest.Open"));
    for (engine::Text* caption : txtOpen) caption->text = open;
    if (txtBest != nullptr) txtBest->text = engine::ToUpper(Localize("Other.BestPrize"));
    if (txtNote != nullptr) txtNote->text = note_;
    SetActive(btnClose, true);
    // Undone in OnDisable, so repeated showings do not pile up handlers.
    OnOpenCard.Subscribe(this, [this] { OnOpenCardEvent(); });
    DialogFocus::Offer(gameObject());
    OnShow();
}

void PopupLuckyCard::OnDisable() {
    OnOpenCard.Unsubscribe(this);
    DialogFocus::Withdraw(gameObject());
    StopAllCoroutines();
}

// Deals without repeats: each card draws from the prizes still left. If the first draw is 1, card
// 0 gets the coins and gems and fragments remain; a second draw of 1 gives card 1 the fragments,
// and card 2 is left with the gems. There must be at least as many prizes as cards.
void PopupLuckyCard::OnShow() {
    GameManager& game = GameManager::I();
    const bool final = game.isFinalBoss(GameState::LevelSelected());
    // Drawn once per deal, so all cards are given the same hero.
    const int hero = game.RandomHero();
    struct Prize {
        int value;
        CurrencyType currency;
    };
    std::vector<Prize> prizes = {{final ? kGemsFinal : kGems, CurrencyType::GEM},
                                 {final ? kCoinsFinal : kCoins, CurrencyType::MAREVE},
                                 {final ? kFragmentsFinal : kFragments, CurrencyType::FRAGMENT}};
    engine::Random& deal = world().RandomStream(kDealStream);
    for (std::size_t i = 0; i < cardItems.size(); ++i) {
        lucky::CardItem* card = cardItems[i];
        const auto pick = static_cast<std::size_t>(deal.Range(0, static_cast<int>(prizes.size())));
        const Prize prize = prizes[pick];
        // Removed before the null test below, so a card missing from the layout still uses up its
        // prize.
        prizes.erase(prizes.begin() + static_cast<std::ptrdiff_t>(pick));
        if (card == nullptr) continue;
        card->ID = static_cast<int>(i);
        card->popupParent = this;
        // Also undoes the turned-over or locked state that the last showing left on the card.
        card->state = lucky::CardItem::STATE::FREE;
        card->OnRefreshUI(prize.value, prize.currency, hero);
    }
}

// A card must call this first and go no further on false. On true it holds the offer until it
// calls EndOpening or CardOpened; without that call OnClose would keep refusing.
bool PopupLuckyCard::BeginOpening(const lucky::CardItem& card) {
    if (opening_ != nullptr || closing_) return false;
    opening_ = &card;
    // Locked now, not once the card has paid: a dialog the card opens must
    // not leave a second free card to take under it.
    for (lucky::CardItem* other : cardItems) {
        if (other == nullptr || other == &card || other->state != lucky::CardItem::STATE::FREE) continue;
        other->state = lucky::CardItem::STATE::LOCKED_VIDEO;
        other->Redraw();
    }
    return true;
}

void PopupLuckyCard::EndOpening(const lucky::CardItem& card) {
    // Only the card that holds the opening can release it; a call from another card changes
    // nothing.
    if (opening_ == &card) opening_ = nullptr;
}

// The release comes before the event, so a listener already finds the offer free for another card
// or for closing. The card must have left FREE by now, or the handler would lock it as unopened.
void PopupLuckyCard::CardOpened(const lucky::CardItem& card) {
    EndOpening(card);
    OnOpenCard.Raise();
}

void PopupLuckyCard::OnOpenCardEvent() {
    // One card that is not UNLOCKED is enough to keep the old note: two opened and one waiting for
    // a video leave it unchanged. Missing cards do not count.
    bool allOpen = true;
    for (lucky::CardItem* card : cardItems) {
        if (card == nullptr) continue;
        if (card->state == lucky::CardItem::STATE::FREE) {
            card->state = lucky::CardItem::STATE::LOCKED_VIDEO;
            card->Redraw();
        }
        if (card->state != lucky::CardItem::STATE::UNLOCKED) allOpen = false;
    }
    if (allOpen && txtNote != nullptr) txtNote->text = kDoneNote;
}

void PopupLuckyCard::OnClose() {
    // Refused while a card is opening, so its prize cannot be turned over as unpaid halfway
    // through.
    if (closing_ || opening_ != nullptr) return;
    // Stays set until the next OnEnable, and makes BeginOpening refuse during the wait.
    closing_ = true;
    AudioManager::I().PlaySound(MenuSoundIndex::BACK);
    // Chooses the wait: with one card opened and two not, the player gets the longer look at what
    // was missed; with all opened there is nothing new to show.
    bool turnedOver = false;
    for (lucky::CardItem* card : cardItems) {
        if (card == nullptr || card->state == lucky::CardItem::STATE::UNLOCKED) continue;
        // Shown, never paid.
        card->state = lucky::CardItem::STATE::UNLOCKED_2;
        card->Redraw();
        turnedOver = true;
    }
    SetActive(btnClose, false);
    StartCoroutine(IEClose(turnedOver));
}

engine::Routine PopupLuckyCard::IEClose(bool turnedOver) {
    co_await engine::WaitForSeconds{turnedOver ? kShowUnopenedSeconds : kCloseSeconds};
    // Must stay the last step, as it triggers OnDisable, which stops this coroutine.
    gameObject().SetActive(false);
}

void PopupLuckyCard::Update() {
    // The back key shares the close button's handler, so it too is ignored while a card opens.
    if (OfferBackPressed(world())) OnClose();
}

nlohmann::ordered_json PopupLuckyCard::DumpState() {
    auto* offer = engine::World::Current().FindObjectOfType<PopupLuckyCard>(true);
    if (offer == nullptr) return nullptr;
    nlohmann::ordered_json j;
    j["shown"] = offer->gameObject().activeInHierarchy();
    j["closing"] = offer->closing_;
    j["note"] = offer->txtNote != nullptr ? offer->txtNote->text : "";
    auto cards = nlohmann::ordered_json::array();
    for (const lucky::CardItem* card : offer->cardItems) {
        // Missing cards are left out, so an entry's place in the array need not be its card's
        // number.
        if (card == nullptr) continue;
        nlohmann::ordered_json one;
        one["state"] = lucky::CardItem::StateName(card->state);
        // Anything that is neither gems nor fragments is reported as "coin"; in this deal that is
        // MAREVE.
        one["currency"] = card->currency == CurrencyType::GEM        ? "gem"
                          : card->currency == CurrencyType::FRAGMENT ? "fragment"
                                                                     : "coin";
        one["value"] = card->value;
        one["hero"] = card->IDHero;
        cards.push_back(one);
    }
    j["cards"] = cards;
    return j;
}

}  // namespace game
