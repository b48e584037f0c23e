// The after-fight offers as the battle makes them: its HUD carries both
// offers from their layouts; the first clear of a boss level shows the lucky
// cards before the win popup, a lost story fight the lucky cards or the free
// spin (the day's cap holding) before the lose popup, and the developer
// option forces either one for the next lost fight.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "game/battle/EndOfFight.h"
#include "game/core/DeveloperOptions.h"
#include "game/rewards/LuckyCardItem.h"
#include "game/rewards/PopupLuckyCard.h"
#include "tests/game/battle/BattleFixture.h"

namespace {

using game::EndOfFight;

// Fixture that plays a real battle to its end with the chance taken out of the after-loss draw. A
// test picks a level, calls Fighting() to reach live combat, brings one fighter to zero HP, steps
// past the end of the fight, then reads offerMade and handOver from the HUD. The draw source and
// the developer option are global state, so TearDown puts both back for the next test.
class AfterFight : public battle_test::Battle {
protected:
    std::deque<float> values;  // the after-loss draw's scripted values

    void SetUp() override {
        Battle::SetUp();
        EndOfFight::DrawSource() = [this] {
            // A used-up script answers 0 instead of popping an empty deque, which would be
            // undefined behaviour.
            if (values.empty()) return 0.0f;
            const float v = values.front();
            values.pop_front();
            return v;
        };
    }
    void TearDown() override {
        // The installed lambda captures this fixture, so leaving it in place would let a later
        // draw reach a destroyed object.
        EndOfFight::DrawSource() = nullptr;
        game::DeveloperOptions::Current().SetAfterFightOffer(game::DeveloperOptions::kOfferByDraw);
    }
    static game::InGameGUI& Gui() { return game::InGameGUI::I(); }
    game::InGameManager& Fighting() {
        game::InGameManager& battle = StartBattle();
        // An EXPECT, because gtest's ASSERT macros return without a value and so can't be used in
        // a function that returns one.
        EXPECT_GE(StepUntil([&] { return battle.isFighting; }), 0);
        return battle;
    }
    void Lose(game::InGameManager& battle) {
        // The revives are used up before the HP drops, so that the knockout ends the fight.
        battle.RebornCounter = game::InGameManager::sMaxReborn;
        battle.Player->SetHP(0);
        Steps(60 * 6 + 10);
    }
    game::PopupLuckyCard* LuckyCards() {
        return Gui().objLuckyCard ? Gui().objLuckyCard->GetComponent<game::PopupLuckyCard>() : nullptr;
    }
    static std::map<game::CurrencyType, int> Prizes(const game::PopupLuckyCard& offer) {
        std::map<game::CurrencyType, int> prizes;
        // Keyed by currency, so the order of the cards doesn't matter; two cards of one currency
        // would collapse into the later one's value.
        for (const game::lucky::CardItem* card : offer.cardItems) prizes[card->currency] = card->value;
        return prizes;
    }
};

}  // namespace

TEST_F(AfterFight, TheHudCarriesBothOffersPutAway) {
    Fighting();
    ASSERT_TRUE(Gui().objLuckyCard);
    ASSERT_TRUE(Gui().objFreeSpin);
    // activeSelf reads the object's own flag, so a hidden parent can't pass for an offer that was
    // put away.
    EXPECT_FALSE(Gui().objLuckyCard->activeSelf());
    EXPECT_FALSE(Gui().objFreeSpin->activeSelf());
    EXPECT_EQ(Gui().objFreeSpin->parent(), &Gui().gameObject());
    EXPECT_EQ(Gui().objLuckyCard->parent(), &Gui().gameObject());
}

TEST_F(AfterFight, TheFirstClearOfAChaptersLastLevelOffersTheBiggerLuckyCardsBeforeTheWinPopup) {
    game::SelectMapView::SetLevelSelected(14);
    game::InGameManager& battle = Fighting();
    battle.Npc->SetHP(0);
    Steps(60 * 6 + 10);
    game::PopupLuckyCard* offer = LuckyCards();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->gameObject().activeInHierarchy());
    // Twice the coins and fragments of the cards after a loss (1000 and 5), and 30 gems against
    // 20.
    EXPECT_EQ(Prizes(*offer), (std::map<game::CurrencyType, int>{
                                  {game::CurrencyType::MAREVE, 2000}, {game::CurrencyType::FRAGMENT, 10}, {game::CurrencyType::GEM, 30}}));
    EXPECT_EQ(Gui().handOver, "");
    offer->OnClose();
    // 60 steps are one second, still inside the 1.5 s; the 40 after them make 100, past the 90
    // steps at which the popup may come.
    Steps(60);
    EXPECT_EQ(Gui().handOver, "") << "the unopened prizes are on show for 1.5 s";
    Steps(40);
    EXPECT_FALSE(offer->gameObject().activeInHierarchy());
    EXPECT_EQ(Gui().handOver, "PopupWin");
}

// One row of the table: the scripted draws in order, the developer option, the free spins already
// taken today and the offer expected, if any. The name becomes the test's suffix, so it must be
// unique and a valid test name.
struct LossCase {
    const char* name;
    std::deque<float> draw;
    int forced;
    int spinsToday;
    const char* offer;
};

class AfterALoss : public AfterFight, public ::testing::WithParamInterface<LossCase> {};

TEST_P(AfterALoss, TheOfferIsWhatTheDrawOrTheDeveloperOptionSays) {
    const LossCase& c = GetParam();
    values = c.draw;
    game::DeveloperOptions::Current().SetAfterFightOffer(c.forced);
    // Counts spins taken, so 4 leaves one more and 5 leaves none, even for a forced spin.
    engine::PlayerPrefs::SetInt(EndOfFight::kFreeSpinKey, c.spinsToday);
    game::SelectMapView::SetLevelSelected(6);
    game::InGameManager& battle = Fighting();
    Lose(battle);
    EXPECT_EQ(Gui().offerMade, c.offer);
    // Holds for the forced spin that the day's cap refuses too: the option is used up although
    // nothing was offered.
    EXPECT_EQ(game::DeveloperOptions::Current().AfterFightOffer(), game::DeveloperOptions::kOfferByDraw)
        << "the forced offer is for one fight";
    if (*c.offer != '\0') {
        const bool lucky = std::string(c.offer) == "luckyCards";
        engine::Ref<engine::GameObject>& shown = lucky ? Gui().objLuckyCard : Gui().objFreeSpin;
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->activeSelf());
        EXPECT_EQ(Gui().handOver, "") << "the lose popup waits for the offer";
        if (lucky) {
            EXPECT_EQ(Prizes(*LuckyCards()), (std::map<game::CurrencyType, int>{{game::CurrencyType::MAREVE, 1000},
                                                                                {game::CurrencyType::FRAGMENT, 5},
                                                                                {game::CurrencyType::GEM, 20}}));
        }
        // Switching the object off stands in for closing the offer; the lose popup follows within
        // two steps.
        shown->SetActive(false);
        Steps(2);
    }
    EXPECT_EQ(Gui().handOver, "PopupLose");
}

// The drawn card and spin rows differ in their script only by the second value, 0.5 against 0.1.
// The forced rows reuse the script of the plain loss, so an offer there can come only from the
// option.
INSTANTIATE_TEST_SUITE_P(
    Cases, AfterALoss,
    ::testing::Values(
        LossCase{"DrawnLuckyCards", {0.9f, 0.5f, 0.9f}, game::DeveloperOptions::kOfferByDraw, 0, "luckyCards"},
        LossCase{"DrawnFreeSpinWithFourTakenToday", {0.9f, 0.1f, 0.9f}, game::DeveloperOptions::kOfferByDraw, 4, "freeSpin"},
        LossCase{"DrawnFreeSpinWithFiveTakenToday", {0.9f, 0.1f, 0.9f}, game::DeveloperOptions::kOfferByDraw, 5, ""},
        LossCase{"DrawnPlainLoss", {0.5f}, game::DeveloperOptions::kOfferByDraw, 0, ""},
        LossCase{"ForcedFreeSpinOverAPlainLoss", {0.5f}, game::DeveloperOptions::kOfferFreeSpin, 0, "freeSpin"},
        LossCase{"ForcedLuckyCardsOverAPlainLoss", {0.5f}, game::DeveloperOptions::kOfferLuckyCards, 0, "luckyCards"},
        LossCase{"ForcedFreeSpinPastTheDaysFive", {0.5f}, game::DeveloperOptions::kOfferFreeSpin, 5, ""}),
    [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });
