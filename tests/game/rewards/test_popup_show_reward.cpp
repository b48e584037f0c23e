// The reward card popup: cards turn over one at a time and are credited once
// each, in order, also when the popup closes early; the extra card for a
// video; the summary of every card.
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rewards/CardItem.h"
#include "game/rewards/CardItem2.h"
#include "game/rewards/PopupShowReward.h"
#include "game/rewards/RewardLooks.h"
#include "game/rewards/RewardParams.h"
#include "game/ui/MessageDialog.h"
#include "tests/game/shop/RewardDialogFixture.h"

using namespace game;
using engine::AdOutcome;
using reward::CardData;

namespace {

class Cards : public reward_test::RewardDialogs {
protected:
    // Fill the list through Add before calling Open; the popup receives this same record when it
    // is shown.
    std::shared_ptr<RewardParams> params = std::make_shared<RewardParams>();
    PopupShowReward* popup = nullptr;

    void Add(CardData card) { params->listData.push_back(card); }
    CardData Coin(int v) {
        CardData c;
        c.OnSetCoinValue(v);
        return c;
    }
    CardData Gem(int v) {
        CardData c;
        c.OnSetGemValue(v);
        return c;
    }
    // Tiers count from zero: tier 0 reads "SOUL C", and the tier 1 used below gives a name ending
    // in " B".
    CardData Stone(int tier, int v) {
        CardData c;
        c.OnSetStone(tier, v);
        return c;
    }
    void Open() {
        popup = dynamic_cast<PopupShowReward*>(dialogs().Show(DialogIndex::PopupShowReward, params));
        ASSERT_NE(popup, nullptr);
    }
    // Steps until the card on show has its face up (at most three seconds).
    void UntilFace() {
        // The card's isShow is true while it is turning and goes false once its face is up, the
        // reverse of what the dialogs' isShow suggests. 180 frames are three seconds.
        for (int i = 0; i < 180 && popup->cardItem->isShow; ++i) world.Step();
        ASSERT_FALSE(popup->cardItem->isShow);
    }
    // Keeps only what this popup credited and cuts off the source: "coin 100 PopupShowReward"
    // becomes "coin 100". Entries from other sources are dropped, and the order of crediting is
    // kept.
    std::vector<std::string> CardEvents() {
        std::vector<std::string> out;
        for (const std::string& e : earned)
            if (e.ends_with(" PopupShowReward")) out.push_back(e.substr(0, e.rfind(' ')));
        return out;
    }
};

}  // namespace

TEST_F(Cards, EachCardIsCreditedWhenItsFaceShowsInOrder) {
    Add(Coin(100));
    Add(Gem(5));
    Add(Stone(1, 2));
    Add(CardData(3, 4));
    Open();
    EXPECT_TRUE(popup->cardItem->isShow);
    EXPECT_EQ(data().marev(), 0);  // not before its face shows
    // Counts the cards still to come, without the one on show: 4 - 1 = 3.
    EXPECT_EQ(popup->txtItemsRemaining->text, "3");
    UntilFace();
    EXPECT_EQ(data().marev(), 100);
    EXPECT_EQ(popup->cardItem->txtAddValue->text, "x100");
    popup->OnNextCard();
    // A tap during the turn must not skip a card. Had it counted, the index checked below would be
    // 2 instead of 1.
    popup->OnNextCard();  // still turning: nothing
    UntilFace();
    EXPECT_EQ(popup->numberCardCurrent, 1);
    popup->OnNextCard();
    UntilFace();
    EXPECT_EQ(popup->cardItem->txtName->text.substr(popup->cardItem->txtName->text.size() - 2), " B");
    popup->OnNextCard();  // the last: the offer comes with its face
    // The next button is switched off as soon as the last card starts to turn, so a tap can't run
    // past the end before the offer appears.
    EXPECT_FALSE(popup->btnNextCard->interactable());
    UntilFace();
    world.Step();
    EXPECT_TRUE(popup->btnVideoAds->gameObject().activeSelf());
    EXPECT_FALSE(popup->txtNoThanks->gameObject().activeSelf());
    // The way to decline is held back at first, leaving the video button alone on offer; 2.1
    // seconds are enough for it to appear.
    Seconds(2.1f);
    EXPECT_TRUE(popup->txtNoThanks->gameObject().activeSelf());
    popup->OnNoThanks();
    EXPECT_TRUE(popup->SummaryShown());
    // The credits follow the order of the list, one for each card, with hero and stone cards named
    // by their index.
    EXPECT_EQ(CardEvents(), (std::vector<std::string>{"coin 100", "gem 5", "stone_1 2", "hero_3 4"}));
    // The summary lists every card with its amount.
    ASSERT_GE(popup->cardsItem2.size(), 4u);
    const std::vector<std::string> amounts{"x100", "x5", "x2", "x4"};
    for (std::size_t i = 0; i < popup->cardsItem2.size(); ++i) {
        auto* card = popup->cardsItem2[i];
        // The summary may hold more slots than there are cards; those from index 4 on must be
        // hidden.
        EXPECT_EQ(card->gameObject().activeSelf(), i < 4) << i;
        if (i < 4) {
            EXPECT_EQ(card->txtValue->text, amounts[i]) << i;
        }
    }
    popup->OnClose();
    world.Step();
    EXPECT_TRUE(dialogs().dialogStack().empty());
    EXPECT_EQ(CardEvents().size(), 4u);  // closing credits nothing more
}

TEST_F(Cards, ClosedEarlyEveryRemainingCardIsCreditedOnce) {
    Add(Coin(10));
    Add(Gem(3));
    Add(CardData(1, 2));
    Open();
    UntilFace();
    // At the close the three cards are in three states: the coin is credited, the gem is turning
    // and the hero hasn't been shown. The close has to settle the last two without paying the coin
    // again.
    popup->OnNextCard();  // the gem card is turning
    world.Step();
    popup->OnClose();
    // The frames give a turn that was under way time to finish. If it still credited its card
    // after the close, the gems would be 6 instead of 3.
    world.StepFrames(120);
    EXPECT_EQ(data().marev(), 10);
    EXPECT_EQ(data().diamond(), 3);
    EXPECT_EQ(data().GetFragment(1), 2);
    EXPECT_EQ(CardEvents(), (std::vector<std::string>{"coin 10", "gem 3", "hero_1 2"}));
}

TEST_F(Cards, TheExtraCardForAVideoIsCreditedAndListed) {
    Add(Coin(10));
    Add(Gem(1));
    Open();
    UntilFace();
    popup->OnNextCard();
    UntilFace();
    world.Step();
    popup->OnVideoAds();
    popup->OnVideoAds();  // a double press asks once
    EXPECT_EQ(ads->showVideoCalls, 1);
    EXPECT_EQ(ads->Requests().back().placement, "PopupShowReward");
    EndVideo(AdOutcome::Completed);
    ASSERT_EQ(popup->listCardData.size(), 3u);
    // Copied, so the values stay at hand for the checks after the popup has moved on.
    const CardData extra = popup->listCardData[2];
    EXPECT_EQ(extra.itemType, reward::CardItem::ItemType::HERO);
    // The amount varies between 2 and 3, so the checks below compare with the card that was drawn,
    // not with a fixed number.
    EXPECT_TRUE(extra.value == 2 || extra.value == 3);
    EXPECT_TRUE(popup->isShowVideoAds);
    EXPECT_TRUE(popup->cardItem->isShow);  // turned at once
    // Read after the video has ended but before the face shows: the extra card is credited with
    // its face like the others, not by the video itself.
    const int before = data().GetFragment(extra.ID);
    UntilFace();
    EXPECT_EQ(data().GetFragment(extra.ID), before + extra.value);
    // With the offer already used, the tap after the extra card leads to the summary and not to a
    // second offer.
    popup->OnNextCard();
    EXPECT_TRUE(popup->SummaryShown());
    EXPECT_TRUE(popup->cardsItem2[2]->gameObject().activeSelf());
    EXPECT_EQ(popup->cardsItem2[2]->txtValue->text, AmountText(extra.value));
}

TEST_F(Cards, ADeclinedVideoAddsNoCardAndKeepsTheChoice) {
    Add(Coin(10));
    Add(Gem(1));
    Open();
    UntilFace();
    popup->OnNextCard();
    UntilFace();
    popup->OnVideoAds();
    EndVideo(AdOutcome::Skipped);
    // A skipped video leaves the list at two cards and the offer unused, and the way to decline is
    // showing, so the player can still reach the summary.
    EXPECT_EQ(popup->listCardData.size(), 2u);
    EXPECT_FALSE(popup->isShowVideoAds);
    EXPECT_TRUE(popup->txtNoThanks->gameObject().activeSelf());
    popup->OnNoThanks();
    EXPECT_TRUE(popup->SummaryShown());
}

TEST_F(Cards, AOneCardListOpensTheSummaryAtTheFirstTapWithoutAnOffer) {
    Add(Gem(7));
    Open();
    // The only card is on show already, so none remain. Such a list gets no video offer, and the
    // first tap after its face goes straight to the summary.
    EXPECT_EQ(popup->txtItemsRemaining->text, "0");
    UntilFace();
    popup->OnNextCard();
    EXPECT_TRUE(popup->SummaryShown());
    EXPECT_FALSE(popup->btnVideoAds->gameObject().activeSelf());
    EXPECT_EQ(data().diamond(), 7);
}

TEST_F(Cards, ACardOfNoKnownHeroOrTierIsSkipped) {
    Add(CardData(99, 3));
    Add(Stone(12, 1));
    Add(Coin(5));
    Open();
    // Hero 99 and stone tier 12 are dropped while the popup opens, before a card turns. Only the
    // coin is left, so the list behaves as one of a single card.
    EXPECT_EQ(popup->listCardData.size(), 1u);
    UntilFace();
    popup->OnNextCard();
    popup->OnClose();
    world.Step();
    EXPECT_EQ(CardEvents(), std::vector<std::string>{"coin 5"});
}

TEST_F(Cards, AnotherRecordOrAnEmptyListClosesThePopupAndItsCloseActionRuns) {
    int closed = 0;
    BaseDialog* dialog = dialogs().Show(DialogIndex::PopupShowReward, std::make_shared<MessageDialogParams>("x"));
    ASSERT_NE(dialog, nullptr);
    // Set after Show has returned, so the popup has to put off closing itself to a later frame;
    // closing within Show would lose the action.
    dialog->onClose = [&] { ++closed; };
    world.StepFrames(2);
    EXPECT_TRUE(dialogs().dialogStack().empty());
    EXPECT_EQ(closed, 1);
    dialog = dialogs().Show(DialogIndex::PopupShowReward, std::make_shared<RewardParams>());
    // The same counter goes on, so 2 at the end means one run for the wrong record and one for the
    // empty list.
    dialog->onClose = [&] { ++closed; };
    world.StepFrames(2);
    EXPECT_EQ(closed, 2);
}

TEST_F(Cards, TheFirstDefaultHeroCardEverIsHeroZero) {
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CardData::kFirstChestKey, 0), 0);
    // The first call picks hero 0 and sets the stored flag from 0 to 1, so this result belongs to
    // the first default card on a save, not to later ones.
    EXPECT_EQ(CardData::Default().ID, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CardData::kFirstChestKey, 0), 1);
    RewardParams chest;
    chest.OnGetEpicData();
    // The five cards come in a fixed order: three hero cards of 6 to 11 fragments, a stone, and a
    // last card with an amount of 2.
    ASSERT_EQ(chest.listData.size(), 5u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(chest.listData[i].itemType, reward::CardItem::ItemType::HERO);
        EXPECT_GE(chest.listData[i].value, 6);
        EXPECT_LE(chest.listData[i].value, 11);
    }
    EXPECT_EQ(chest.listData[3].itemType, reward::CardItem::ItemType::STONE);
    EXPECT_EQ(chest.listData[4].value, 2);
}

TEST_F(Cards, PrizeNamesOnTheCardsAndTheSummary) {
    using T = reward::CardItem::ItemType;
    EXPECT_EQ(reward::CardItem::PrizeName(T::EPIC_KEY, 0), "EPIC KEY");
    EXPECT_EQ(reward::CardItem::PrizeName(T::COMMON_KEY, 0), "COMMON KEY");
    // The letter comes from the tier, counted from zero, while the key names ignore the second
    // argument's meaning as a tier.
    EXPECT_EQ(reward::CardItem::PrizeName(T::STONE, 0), "SOUL C");
    EXPECT_EQ(reward::CardItem::PrizeName(T::STONE, 6), "SOUL O");
    CardData epic;
    epic.OnSetEpicKeyValue(1);
    CardData common;
    common.OnSetCommonKeyValue(2);
    Add(epic);
    Add(common);
    Open();
    UntilFace();
    EXPECT_EQ(popup->cardItem->txtName->text, "EPIC KEY");
    popup->OnNextCard();
    UntilFace();
    EXPECT_EQ(popup->cardItem->txtName->text, "COMMON KEY");
    world.Step();
    popup->OnNoThanks();
    EXPECT_EQ(popup->cardsItem2[0]->txtName->text, "EPIC KEY");
    EXPECT_EQ(popup->cardsItem2[1]->txtName->text, "COMMON KEY");
    // The different amounts, 1 and 2, would show up a mix-up of the two kinds of key.
    EXPECT_EQ(data().epickey(), 1);
    EXPECT_EQ(data().commonkey(), 2);
}

// A hero's fragments read the same on the card that turns and in the summary:
// that hero's own fragment look, not its hero card under a separate badge.
TEST_F(Cards, AHerosFragmentsShowItsFragmentLookOnTheCardAndInTheSummary) {
    Add(CardData(3, 4));
    Add(CardData(5, 2));
    Open();
    UntilFace();
    ASSERT_NE(popup->cardItem->imgIcon, nullptr);
    // The look's name carries the hero's index in two digits: hero 3 gives "fragment_h03" and hero
    // 5 "fragment_h05".
    EXPECT_EQ(popup->cardItem->imgIcon->look, "fragment_h03");
    popup->OnNextCard();
    UntilFace();
    EXPECT_EQ(popup->cardItem->imgIcon->look, "fragment_h05");
    world.Step();
    popup->OnNoThanks();
    ASSERT_TRUE(popup->SummaryShown());
    const std::vector<std::string> looks{"fragment_h03", "fragment_h05"};
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const reward::CardItem2* card = popup->cardsItem2[i];
        ASSERT_NE(card->imgIcon, nullptr);
        EXPECT_EQ(card->imgIcon->look, looks[i]) << i;
        EXPECT_TRUE(card->imgIcon->gameObject().activeSelf()) << i;
        // The badge is optional in the layout; where a slot has one, it must be off, or the
        // fragment would be marked twice.
        if (card->imgIconFrag != nullptr) {
            EXPECT_FALSE(card->imgIconFrag->gameObject().activeSelf()) << i;
        }
    }
}
