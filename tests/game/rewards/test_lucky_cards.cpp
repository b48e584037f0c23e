// The lucky cards from their layout file: the prizes dealt by the story
// level, the first card free and the others behind a video, locked the moment
// a card starts opening; the fragment card through the card reveal; closing
// shows what was left and pays none of it; and a kill during the reveal.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/rewards/LuckyCardItem.h"
#include "game/rewards/PopupLuckyCard.h"
#include "game/rewards/PopupShowCardHero.h"
#include "game/ui/DialogFocus.h"
#include "game/ui/PopupShowCardHeroParams.h"
#include "tests/game/rewards/AfterFightFixture.h"

using namespace game;
using engine::AdOutcome;
using State = lucky::CardItem::STATE;

namespace {

// Deals the card offer at a chosen story level, opens cards through their buttons or handlers, and
// follows card states, balances and the dialogs that come up. Tests find a card by its currency
// and build its button path from its ID, so they do not depend on the order of the deal. Gems and
// coins are paid through the grant dialog, which CloseGrant must dismiss before the test goes on,
// while fragments go through the card reveal and CloseReveal. The fixture near the end repeats the
// fragment route and reads the balance again after simulated kills.
constexpr const char* kOffer = "Host/PopupLuckyCard";

class LuckyCards : public afterfight_test::Offers {
protected:
    PopupLuckyCard* offer = nullptr;

    // Each call replaces the stored offer, and CardOf searches the latest one, so card references
    // taken from an earlier offer must not be used afterwards.
    PopupLuckyCard& Open(int level) {
        offer = OpenOffer("ui/Battle/PopupLuckyCard", level).GetComponent<PopupLuckyCard>();
        return *offer;
    }
    // The function has to return a reference, so on a miss it records a failure and hands back the
    // first card; the test is then marked failed but runs on.
    lucky::CardItem& CardOf(CurrencyType kind) {
        for (lucky::CardItem* card : offer->cardItems)
            if (card->currency == kind) return *card;
        ADD_FAILURE() << "no card of that kind";
        return *offer->cardItems[0];
    }
    // For the card with ID 2 and the part BtnFree this gives
    // Host/PopupLuckyCard/Content/Cards/Card2/BtnFree.
    std::string Path(const lucky::CardItem& card, const char* part) {
        return std::string(kOffer) + "/Content/Cards/Card" + std::to_string(card.ID) + "/" + part;
    }
    int Fragments(int hero) { return data().GetFragment(hero); }
    void CloseGrant() {
        Seconds(2.1f);  // the grant dialog's exit shows after two seconds
        ASSERT_TRUE(Click("DialogManager/BuyMarevDialog/Content/BtnClaim"));
        world.StepFrames(2);
    }
};

}  // namespace

TEST_F(LuckyCards, ThePrizesByTheStoryLevel) {
    struct Case {
        const char* name;
        int level;
        int gems, coins, fragments;
    };
    // Levels 4 and 7 expect the same prizes, so a boss level alone raises nothing; only the
    // chapter's last level pays more.
    const Case cases[] = {
        {"a boss level inside the chapter", 4, 20, 1000, 5},
        {"an ordinary level", 7, 20, 1000, 5},
        {"the chapter's last level", 14, 30, 2000, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PopupLuckyCard& cards = Open(c.level);
        // Keyed by currency, so the order of the deal does not matter. Two cards of one kind would
        // share an entry and leave another kind out, which the comparison of the whole map
        // catches.
        std::map<CurrencyType, int> dealt;
        for (const lucky::CardItem* card : cards.cardItems) {
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->state, State::FREE);
            dealt[card->currency] = card->value;
            EXPECT_EQ(card->IDHero, cards.cardItems[0]->IDHero) << "one hero for the whole offer";
        }
        EXPECT_EQ(dealt, (std::map<CurrencyType, int>{
                             {CurrencyType::MAREVE, c.coins}, {CurrencyType::FRAGMENT, c.fragments}, {CurrencyType::GEM, c.gems}}));
        // Every card shows its own prize face up.
        const lucky::CardItem& fragments = CardOf(CurrencyType::FRAGMENT);
        EXPECT_EQ(fragments.typeReward[1].txtValue->text, "x" + std::to_string(c.fragments));
        // A fragment card fills the second reward layout and must keep the first one hidden.
        EXPECT_FALSE(fragments.typeReward[0].obj->activeSelf());
        EXPECT_EQ(CardOf(CurrencyType::GEM).imgIconCoin->look, "icon_gem");
        // The host goes at once, so that the next round's offer is the only one in the world.
        world.DestroyImmediate(*world.Find("Host"));
    }
}

TEST_F(LuckyCards, TheFirstCardIsFreeAndTheOthersEachTakeAVideo) {
    PopupLuckyCard& cards = Open(3);
    lucky::CardItem& gems = CardOf(CurrencyType::GEM);
    lucky::CardItem& coins = CardOf(CurrencyType::MAREVE);
    const int gemsBefore = data().diamond();
    const int coinsBefore = data().marev();
    ASSERT_TRUE(Click(Path(gems, "BtnFree")));
    EXPECT_EQ(data().diamond(), gemsBefore + 20) << "the grant dialog credits the gems as it opens";
    EXPECT_EQ(gems.state, State::UNLOCKED);
    // Taking one card changes the others too: they move from free to locked behind a video, and
    // their buttons swap to match.
    EXPECT_EQ(coins.state, State::LOCKED_VIDEO);
    EXPECT_TRUE(gems.objLock->activeSelf());
    EXPECT_TRUE(gems.objTick->activeInHierarchy());
    EXPECT_FALSE(coins.btnFree->gameObject().activeSelf());
    EXPECT_TRUE(coins.btnVideoAds->gameObject().activeSelf());
    CloseGrant();
    EXPECT_EQ(data().diamond(), gemsBefore + 20) << "closing the dialog pays nothing more";

    // A video that pays nothing leaves the card as it was.
    ASSERT_TRUE(Click(Path(coins, "BtnVideo")));
    EndVideo(AdOutcome::Skipped);
    EXPECT_EQ(coins.state, State::LOCKED_VIDEO);
    EXPECT_EQ(data().marev(), coinsBefore);
    // A skipped video must also release the opening mark, because a card that is opening blocks
    // the others, and the second try below would get nowhere.
    EXPECT_FALSE(cards.opening());
    ASSERT_TRUE(Click(Path(coins, "BtnVideo")));
    EndVideo(AdOutcome::Completed);
    EXPECT_EQ(coins.state, State::UNLOCKED);
    EXPECT_EQ(data().marev(), coinsBefore + 1000);
    // An entry reads as kind, amount and place, and the newest one is last.
    EXPECT_EQ(earned.back(), "coin 1000 LuckyCard");
    EXPECT_NE(cards.txtNote->text, PopupLuckyCard::kDoneNote) << "one card is still closed";
}

TEST_F(LuckyCards, TheFragmentCardGoesThroughTheRevealAndLocksTheOthersAtOnce) {
    PopupLuckyCard& cards = Open(5);
    lucky::CardItem& fragments = CardOf(CurrencyType::FRAGMENT);
    lucky::CardItem& gems = CardOf(CurrencyType::GEM);
    // The hero is dealt with the offer, so it is read from the card and its balance is noted
    // before anything opens.
    const int hero = fragments.IDHero;
    const int before = Fragments(hero);
    const int gemsBefore = data().diamond();
    ASSERT_TRUE(Click(Path(fragments, "BtnFree")));
    PopupShowCardHero* reveal = Reveal();
    ASSERT_NE(reveal, nullptr) << "fragments are revealed, never credited around the reveal";
    EXPECT_EQ(reveal->params()->ID, hero);
    EXPECT_EQ(reveal->params()->value, 5);
    EXPECT_FALSE(reveal->params()->isX2);
    EXPECT_EQ(Fragments(hero), before + 5) << "credited by the reveal as it shows";
    // Under the reveal the others are already locked: no second free card.
    EXPECT_EQ(gems.state, State::LOCKED_VIDEO);
    EXPECT_EQ(fragments.state, State::FREE) << "opened only once the reveal has closed";
    // The handler is called directly, since the reveal lies over the buttons. The frames after it
    // give a wrongly started grant or video time to show up.
    gems.OnOpenCard();
    world.StepFrames(3);
    EXPECT_EQ(data().diamond(), gemsBefore);
    EXPECT_FALSE(ads->EndWith(AdOutcome::Completed)) << "no video is asked for while a card opens";
    cards.OnClose();
    EXPECT_FALSE(cards.closing()) << "nor does the offer close under the reveal";

    CloseReveal();
    EXPECT_EQ(fragments.state, State::UNLOCKED);
    EXPECT_EQ(Fragments(hero), before + 5);
    // The block lasts only as long as the reveal: once it is closed, the gem card opens again, now
    // at the price of a video.
    ASSERT_TRUE(Click(Path(gems, "BtnVideo")));
    EndVideo(AdOutcome::Completed);
    EXPECT_EQ(data().diamond(), gemsBefore + 20);
}

TEST_F(LuckyCards, ClosingWithTwoUnopenedShowsThemAndPaysNeither) {
    PopupLuckyCard& cards = Open(14);
    lucky::CardItem& coins = CardOf(CurrencyType::MAREVE);
    const int coinsBefore = data().marev();
    ASSERT_TRUE(Click(Path(coins, "BtnFree")));
    CloseGrant();
    // These balances are taken after the coin card has paid, so a change found at the end could
    // only come from closing the offer.
    const int gemsBefore = data().diamond();
    const int fragmentsBefore = AllFragments();
    ASSERT_TRUE(Click(std::string(kOffer) + "/Content/BtnClose"));
    for (const lucky::CardItem* card : cards.cardItems) {
        // The coin card was really taken, so it keeps its own state; the checks below are for the
        // two cards that were only turned over.
        if (card == &coins) continue;
        // UNLOCKED_2 marks a card shown without being paid, which keeps it apart from UNLOCKED,
        // the state of a card that was taken.
        EXPECT_EQ(card->state, State::UNLOCKED_2);
        EXPECT_TRUE(card->objLock->activeSelf()) << "shown opened";
        EXPECT_FALSE(card->objTick->activeSelf()) << "but not ticked as taken";
        EXPECT_FALSE(card->btnVideoAds->gameObject().activeSelf());
    }
    EXPECT_FALSE(cards.btnClose->gameObject().activeSelf());
    Seconds(1.4f);
    EXPECT_TRUE(cards.gameObject().activeSelf()) << "the prizes stay on show for 1.5 s";
    // The two waits add up to 1.6 s, one just short of the 1.5 s mark and one just past it.
    Seconds(0.2f);
    EXPECT_FALSE(cards.gameObject().activeSelf());
    EXPECT_EQ(data().diamond(), gemsBefore);
    EXPECT_EQ(AllFragments(), fragmentsBefore);
    // The coin card still paid its full 2000 for the chapter's last level, and closing added
    // nothing to it.
    EXPECT_EQ(data().marev(), coinsBefore + 2000);
}

TEST_F(LuckyCards, ClosingWithEveryCardOpenGoesAtOnceAndTheKeysReachTheCards) {
    PopupLuckyCard& cards = Open(2);
    // The keyboard and gamepad: the offer takes the focus while nothing is above it.
    EXPECT_EQ(DialogFocus::FocusRoot(), &cards.gameObject());
    for (CurrencyType kind : {CurrencyType::GEM, CurrencyType::MAREVE}) {
        lucky::CardItem& card = CardOf(kind);
        card.OnOpenCard();
        // The gem card comes first and is free, so it is already unlocked here. The coin card is
        // then locked and opens only when its video completes.
        if (card.state == State::LOCKED_VIDEO) EndVideo(AdOutcome::Completed);
        ASSERT_EQ(card.state, State::UNLOCKED);
        EXPECT_NE(DialogFocus::FocusRoot(), &cards.gameObject()) << "the grant dialog above takes the keys";
        CloseGrant();
    }
    // The fragment card comes last and needs both steps: its video first, then the reveal, whose
    // closing marks the card as opened.
    CardOf(CurrencyType::FRAGMENT).OnOpenCard();
    EndVideo(AdOutcome::Completed);
    CloseReveal();
    EXPECT_EQ(cards.txtNote->text, PopupLuckyCard::kDoneNote);
    PressBack();
    EXPECT_TRUE(cards.closing()) << "the back key closes the offer";
    Seconds(0.15f);
    EXPECT_FALSE(cards.gameObject().activeSelf()) << "nothing left to show: it goes after 0.1 s";
    EXPECT_EQ(DialogFocus::FocusRoot(), nullptr);
}

// A kill while the fragment card's reveal turns: the next launch has the
// fragments once, and the card offer is gone with the fight.
class LuckyCardsOnDisk : public afterfight_test::OffersOnDisk {
protected:
    // Searches the cards itself because this fixture stands on the on-disk base and does not share
    // the helpers above. A miss is recorded as a failure and falls back to the first card.
    lucky::CardItem& FragmentCard(int level) {
        auto* offer = OpenOffer("ui/Battle/PopupLuckyCard", level).GetComponent<PopupLuckyCard>();
        for (lucky::CardItem* card : offer->cardItems)
            if (card->currency == CurrencyType::FRAGMENT) return *card;
        ADD_FAILURE() << "no fragment card";
        return *offer->cardItems[0];
    }
};

TEST_F(LuckyCardsOnDisk, AKillDuringTheRevealRelaunchesWithTheFragmentsOnce) {
    lucky::CardItem& fragments = FragmentCard(9);
    const int hero = fragments.IDHero;
    const int before = data().GetFragment(hero);
    // Captures only the hero's number and looks up the data manager at each call, so that it holds
    // no reference to data from before the kill.
    auto stored = [hero] { return game::DataManager::I().GetFragment(hero); };
    ASSERT_TRUE(Click("Host/PopupLuckyCard/Content/Cards/Card" + std::to_string(fragments.ID) + "/BtnFree"));
    world.Step();  // the frame's end commits what the reveal credited
    ASSERT_NE(Reveal(), nullptr);
    // Level 9 is an ordinary level, so the card holds five fragments.
    EXPECT_EQ(AfterKill(stored), before + 5);
    Seconds(0.5f);
    EXPECT_EQ(AfterKill(stored), before + 5) << "the card turning credits nothing more";
    CloseReveal();
    // Checked once more after the reveal has closed, since closing it is the last step that could
    // credit the fragments again.
    EXPECT_EQ(AfterKill(stored), before + 5);
}
