// The conversion dialog from its layout file: the coin price by the rank of
// the hero received, a conversion charged and credited in one save (coins or
// a video), every refusal charging nothing, the first opening's guided free
// conversion, the tab an opening starts on, and the back button and the keys.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigDailyMission.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/HeroDataRecord.h"
#include "game/shop/MessageShopViewDialog.h"
#include "game/shop/BuyMarevDialog.h"
#include "game/shop/MergeSplitStone.h"
#include "game/shop/PopupConvert.h"
#include "game/ui/MessageDialog.h"
#include "game/ui/MessageWithOptionDialog.h"
#include "game/ui/TutorialView1.h"
#include "tests/game/shop/RewardDialogFixture.h"
#include "tests/game/ui/FocusWalk.h"

using namespace game;
using engine::AdOutcome;

namespace {

constexpr const char* kRoot = "DialogManager/PopupConvert/";
using Mission = ConfigDailyMissionRecord::TypeMission;

// Fixture for the conversion tests. A test sets balances with GiveCoins and GiveFragments, opens
// the dialog with Open, fills both slots with Choose, presses a convert button and then compares
// the balances, the mission count and the dialog that Top returns.
class Convert : public reward_test::RewardDialogs {
protected:
    // Opens the dialog on `tab`; the guide already done unless asked for.
    PopupConvert& Open(int tab = PopupConvert::kTabFragment, bool guideDone = true) {
        // The key is written before the dialog shows, because the opening depends on it to decide
        // on the guide; 2 is also the value the guide itself leaves behind once its first step has
        // shown.
        if (guideDone) engine::PlayerPrefs::SetInt(PopupConvert::kTutorialKey, 2);
        // The wanted tab is handed over through a static value that the opening takes and sets
        // back to the fragment tab, so it has to be written before each Show.
        PopupConvert::idTab() = tab;
        auto* popup = dynamic_cast<PopupConvert*>(dialogs().Show(DialogIndex::PopupConvert));
        EXPECT_NE(popup, nullptr);
        world.StepFrames(2);
        return *popup;
    }
    // Clicks a part by its path below the dialog and then steps one frame, so a caller sees the
    // state after that frame. Tests that check what the click itself did call Click directly.
    bool Press(const std::string& part) {
        const bool clicked = Click(kRoot + part);
        world.Step();
        return clicked;
    }
    static std::string Card(int hero) { return "Content/ScrollFragment/Viewport/Grid/Card" + std::to_string(hero); }
    // Slot A takes hero a, slot B hero b, by the slots' and the cards' buttons.
    void Choose(int a, int b) {
        // The slot has to be pressed before the card, since a card puts its hero into the slot
        // selected last. Slot B stays selected afterwards, so a further card press replaces the
        // hero received.
        ASSERT_TRUE(Press("Content/Fragment/SlotA"));
        ASSERT_TRUE(Press(Card(a)));
        ASSERT_TRUE(Press("Content/Fragment/SlotB"));
        ASSERT_TRUE(Press(Card(b)));
    }
    // Sets the balance by adding the difference: from 10000 to 2999 it adds -7001. What earlier
    // calls gave therefore does not matter.
    void GiveCoins(int coins) { data().AddMarev(coins - data().marev(), "cheat"); }
    void GiveFragments(int hero, int n) { data().AddFragment(hero, n - data().GetFragment(hero), "cheat"); }
    static void SetRankUps(int hero, int rankUps) {
        engine::PlayerPrefs::SetInt(ConfigDataManager::Hero(hero)->saveKey + ".rankuped", rankUps);
    }
    BaseDialog* Top() {
        BaseDialog* top = dialogs().currentDialog();
        return top != nullptr && top->isShow ? top : nullptr;
    }
    int Missions(Mission m) { return data().GetDailyMission(static_cast<int>(m)).number_; }
};

}  // namespace

TEST_F(Convert, ThePriceFollowsTheRankOfTheHeroReceived) {
    struct Case {
        int rank;
        int price;
    };
    // The sampled prices fit 1000 coins times rank plus 2, with a floor of 3000: rank 6 gives 8000
    // and rank 1 gives 3000, while rank 0 would give 2000 and stays at 3000.
    for (const Case c : {Case{0, 3000}, Case{1, 3000}, Case{2, 4000}, Case{4, 6000}, Case{6, 8000}})
        EXPECT_EQ(PopupConvert::CoinPrice(c.rank), c.price) << "rank " << c.rank;
    // On the dialog: a rank-D hero and one raised to rank S.
    const int rankD = 0;   // starts at D
    const int rankS = 11;  // starts at AA; one rank-up makes it S
    ASSERT_EQ(ConfigDataManager::Hero(rankD)->getRank(), ERank::D);
    SetRankUps(rankS, 1);
    ASSERT_EQ(ConfigDataManager::Hero(rankS)->getRank(), ERank::S);
    PopupConvert& popup = Open();
    Choose(2, rankD);
    EXPECT_EQ(popup.txtCoinConvert->text, "3000");
    ASSERT_TRUE(Press(Card(rankS)));
    EXPECT_EQ(popup.coinConvert(), 8000);
    EXPECT_EQ(popup.txtCoinConvert->text, "8000");
}

TEST_F(Convert, ACoinConversionChargesAndCreditsInOneSaveBeforeTheGrantShows) {
    GiveCoins(10000);
    // Seven fragments cover the five of one conversion and leave two, which the slot later shows
    // as 2/5.
    GiveFragments(2, 7);
    // The starting count of hero 5 is not set here, so the credit is measured against it.
    const int received = data().GetFragment(5);
    PopupConvert& popup = Open();
    Choose(2, 5);
    EXPECT_TRUE(popup.isCardConvertTarget);
    EXPECT_EQ(popup.txtNote->text, "Trade 5 fragments of " + ConfigDataManager::Hero(2)->name + " for 3 fragments of " +
                                       ConfigDataManager::Hero(5)->name + ".");
    earned.clear();
    // Click is used instead of Press because Press steps a frame, and a save made in that frame
    // would then look the same as one made inside the click.
    ASSERT_TRUE(Click(std::string(kRoot) + "Content/Fragment/BtnConvertGold"));
    // Charged, credited and committed before a frame has passed.
    EXPECT_EQ(data().marev(), 10000 - popup.coinConvert());
    EXPECT_EQ(data().GetFragment(2), 2);
    EXPECT_EQ(data().GetFragment(5), received + 3);
    EXPECT_EQ(Missions(Mission::CONVERT_CARD), 1);
    // No dirty entries after the balances have changed means that the charge, the credit and the
    // mission count have all been written out already, with nothing left for a later save.
    EXPECT_EQ(engine::PlayerPrefs::Store().DirtyCount(), 0u);
    auto* grant = dynamic_cast<BuyMarevDialog*>(Top());
    ASSERT_NE(grant, nullptr) << "the reward-grant dialog shows the fragments";
    EXPECT_EQ(grant->typeItem, BuyMarevDialog::TypeItem::HERO);
    EXPECT_EQ(grant->ID, 5);
    EXPECT_EQ(grant->value, 3);
    EXPECT_TRUE(grant->VideoOffered());
    EXPECT_EQ(earned, (std::vector<std::string>{"hero_5 3 PopupConvert"}));
    world.StepFrames(130);
    grant->OnOK();
    world.Step();
    EXPECT_EQ(Top(), &popup) << "the conversion dialog is on top again";
    EXPECT_EQ(popup.cardConvert1.txt_progress->text, "2/5") << "the slots show the new counts";
    EXPECT_EQ(data().GetFragment(5), received + 3) << "nothing more when the grant closes";
}

// Each row breaks one or two conditions of a conversion that would otherwise pass, and names the
// dialog expected. The row short of both coins and fragments fixes the order of the checks: coins
// are tested before fragments.
TEST_F(Convert, ARefusedConversionChargesNothing) {
    struct Case {
        const char* name;
        // The 2999 used below is one coin under 3000, the lowest price in the price test, so it is
        // too little whatever the rank of hero 4.
        int coins;
        int fragmentsOfA;
        bool chooseA;
        bool chooseB;
        DialogIndex shown;
        std::string message;  // the start of the message shown
    };
    const std::vector<Case> cases = {
        {"no hero A", 10000, 5, false, true, DialogIndex::MessageDialog, "Select the fragment hero A to convert"},
        {"no hero B", 10000, 5, true, false, DialogIndex::MessageDialog, "Select the fragment hero B to convert"},
        {"too few coins", 2999, 5, true, true, DialogIndex::MessageWithOptionDialog, "Not enough Coins!"},
        {"too few coins and fragments: coins first", 100, 4, true, true, DialogIndex::MessageWithOptionDialog,
         "Not enough Coins!"},
        {"too few fragments", 10000, 4, true, true, DialogIndex::MessageShopViewDialog, "Not enough Fragments!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GiveCoins(c.coins);
        GiveFragments(2, c.fragmentsOfA);
        // Hero 4 starts at zero, so a credit given in spite of the refusal would show as three
        // fragments.
        GiveFragments(4, 0);
        PopupConvert& popup = Open();
        // The slots keep their heroes while the dialog lives: these start empty.
        popup.cardConvert1.idHero = popup.cardConvert2.idHero = -1;
        if (c.chooseA) {
            ASSERT_TRUE(Press("Content/Fragment/SlotA"));
            ASSERT_TRUE(Press(Card(2)));
        }
        if (c.chooseB) {
            ASSERT_TRUE(Press("Content/Fragment/SlotB"));
            ASSERT_TRUE(Press(Card(4)));
        }
        const int missions = Missions(Mission::CONVERT_CARD);
        ASSERT_TRUE(Press("Content/Fragment/BtnConvertGold"));
        BaseDialog* top = Top();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->dialogID, c.shown);
        const engine::Text* msg = c.shown == DialogIndex::MessageDialog ? dynamic_cast<MessageDialog*>(top)->msg
                                  : c.shown == DialogIndex::MessageShopViewDialog
                                      ? dynamic_cast<MessageShopViewDialog*>(top)->msg
                                      : dynamic_cast<MessageWithOptionDialog*>(top)->msg;
        ASSERT_NE(msg, nullptr);
        // Searching backwards from position 0 can match only at the start, so the result is 0
        // exactly when the text begins with the expected words; what follows them is not compared.
        EXPECT_EQ(msg->text.rfind(c.message, 0), 0u) << msg->text;
        EXPECT_EQ(data().marev(), c.coins);
        EXPECT_EQ(data().GetFragment(2), c.fragmentsOfA);
        EXPECT_EQ(data().GetFragment(4), 0);
        EXPECT_EQ(Missions(Mission::CONVERT_CARD), missions);
        dialogs().Hide(*top);
        dialogs().Hide(popup);
        world.Step();
    }
}

TEST_F(Convert, AVideoConversionIsFreeAndOnlyAPaidVideoConverts) {
    GiveCoins(0);
    GiveFragments(2, 5);
    GiveFragments(4, 1);
    Open();
    Choose(2, 4);
    ASSERT_TRUE(Press("Content/Fragment/BtnConvertVideo"));
    // A skipped video ends without a grant and leaves the heroes in their slots, so the same
    // button works again without a new choice.
    EndVideo(AdOutcome::Skipped);
    EXPECT_EQ(data().GetFragment(2), 5) << "a video that pays nothing converts nothing";
    EXPECT_EQ(data().GetFragment(4), 1);
    ASSERT_TRUE(Press("Content/Fragment/BtnConvertVideo"));
    EndVideo(AdOutcome::Completed);
    EXPECT_EQ(data().GetFragment(2), 0);
    EXPECT_EQ(data().GetFragment(4), 4);
    EXPECT_EQ(data().marev(), 0);
    ASSERT_NE(dynamic_cast<BuyMarevDialog*>(Top()), nullptr);
}

TEST_F(Convert, ConvertingAHeroIntoItselfCostsTwoFragmentsAndSaysSo) {
    GiveCoins(5000);
    // Six minus the five paid plus the three received leaves four, so the credit must be added to
    // the count already charged and not to the one read before the charge.
    GiveFragments(3, 6);
    PopupConvert& popup = Open();
    Choose(3, 3);
    const std::string name = ConfigDataManager::Hero(3)->name;
    EXPECT_EQ(popup.cardConvert1.txtName->text, name);
    EXPECT_EQ(popup.cardConvert2.txtName->text, name) << "both slots name the hero";
    // The first and the last occurrence differ only when the note holds the name at least twice;
    // named once or not at all, both searches return the same value.
    EXPECT_NE(popup.txtNote->text.find(name), popup.txtNote->text.rfind(name));
    ASSERT_TRUE(Press("Content/Fragment/BtnConvertGold"));
    EXPECT_EQ(data().GetFragment(3), 4);
    EXPECT_EQ(data().marev(), 5000 - 3000);
}

TEST_F(Convert, TheFirstOpeningGuidesOneFreeConversionOnce) {
    GiveCoins(0);
    // Two fragments are too few for a conversion, so a top-up to five is visible; a gift of a
    // fixed five would give seven.
    GiveFragments(0, 2);
    const int before1 = data().GetFragment(1);
    earned.clear();
    PopupConvert& popup = Open(PopupConvert::kTabFragment, /*guideDone=*/false);
    EXPECT_EQ(data().GetFragment(0), 5) << "hero 0 has the fragments of one conversion";
    EXPECT_TRUE(earned.empty()) << "a gift of the guide is no earning";
    world.StepFrames(20);
    ASSERT_TRUE(popup.TutorialRunning());
    EXPECT_TRUE(popup.IsTutorial());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PopupConvert::kTutorialKey, 0), 2) << "done once its first step shows";
    EXPECT_EQ(popup.txtCoinConvert->text, "Free");
    // Each step lifts its control above the dimming.
    for (const char* step : {"Tutorial/Layer/Card0", "Tutorial/Layer/SlotB", "Tutorial/Layer/Card1",
                             "Tutorial/Layer/BtnConvertGold"}) {
        world.StepFrames(20);
        // The path lies under the guide's layer, so the press succeeds only after the control has
        // been lifted there. The guide begins with a card and no press on slot A, since slot A
        // already takes the hero.
        ASSERT_TRUE(Press(step)) << step;
    }
    EXPECT_EQ(data().marev(), 0) << "the guided conversion is free";
    EXPECT_EQ(data().GetFragment(0), 0);
    EXPECT_EQ(data().GetFragment(1), before1 + 3);
    world.StepFrames(20);
    EXPECT_FALSE(popup.TutorialRunning());
    EXPECT_EQ(popup.txtCoinConvert->text, "4000") << "the real price (hero 1 is of rank C) once it is done";
    BaseDialog* grant = Top();
    ASSERT_NE(grant, nullptr);
    dialogs().Hide(*grant);
    dialogs().Hide(popup);
    world.Step();

    // The next opening gives nothing and guides nothing: a conversion costs coins.
    PopupConvert& again = Open(PopupConvert::kTabFragment, /*guideDone=*/false);
    world.StepFrames(20);
    EXPECT_FALSE(again.TutorialRunning());
    EXPECT_EQ(data().GetFragment(0), 0);
    // Enough fragments and both heroes are supplied, so the missing coins are the one reason left
    // for a refusal.
    GiveFragments(0, 5);
    Choose(0, 1);
    ASSERT_TRUE(Press("Content/Fragment/BtnConvertGold"));
    EXPECT_EQ(Top()->dialogID, DialogIndex::MessageWithOptionDialog) << "no coins: refused";
    EXPECT_EQ(data().GetFragment(0), 5);
}

TEST_F(Convert, AnOpeningOnAStoneTabStartsThereOnceAndLeavesTheGuideForTheFragmentTab) {
    GiveFragments(0, 0);
    PopupConvert& popup = Open(PopupConvert::kTabSplit, /*guideDone=*/false);
    EXPECT_EQ(popup.targetPanel, PopupConvert::kTabSplit);
    EXPECT_EQ(PopupConvert::idTab(), PopupConvert::kTabFragment) << "taken by the opening";
    ASSERT_NE(popup.mergeSplit, nullptr);
    // The check goes through the parents too, because the panel's own flag may be set while a
    // parent keeps it hidden.
    EXPECT_TRUE(popup.mergeSplit->gameObject().activeInHierarchy());
    EXPECT_FALSE(popup.mergeSplit->isMerge) << "the split tab shows the split";
    EXPECT_FALSE(popup.objFragment->activeSelf());
    EXPECT_EQ(popup.txtTitle->text, "SPLIT");
    world.StepFrames(20);
    EXPECT_FALSE(popup.TutorialRunning());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PopupConvert::kTutorialKey, 0), 0) << "not armed from a stone tab";
    EXPECT_EQ(data().GetFragment(0), 0);
    // Split and merge share one panel object, so switching tabs has to flip isMerge as well as the
    // title.
    ASSERT_TRUE(Press("Content/Tabs/Tab1"));
    EXPECT_TRUE(popup.mergeSplit->isMerge) << "the merge tab never opens in split mode";
    EXPECT_EQ(popup.txtTitle->text, "MERGE");
    dialogs().Hide(popup);
    world.Step();

    // The guide key is still 0 after the stone tab, so this opening is the first one that counts
    // for the guide.
    PopupConvert& next = Open(PopupConvert::kTabFragment, /*guideDone=*/false);
    EXPECT_EQ(next.targetPanel, PopupConvert::kTabFragment);
    EXPECT_TRUE(next.objFragment->activeSelf());
    EXPECT_EQ(data().GetFragment(0), 5) << "the fragment tab arms the guide";
}

TEST_F(Convert, TheBackButtonClosesThroughTheDialogManager) {
    BaseDialog* below = dialogs().Show(DialogIndex::MessageDialog, std::make_shared<MessageDialogParams>("below"));
    ASSERT_NE(below, nullptr);
    PopupConvert& popup = Open();
    bool closed = false;
    popup.onClose = [&closed] { closed = true; };
    ASSERT_TRUE(Press("BtnBack"));
    EXPECT_FALSE(popup.isShow);
    EXPECT_TRUE(closed);
    EXPECT_EQ(Top(), below) << "the dialog below is current again";
    // The dialog object outlives its hiding and can still be read here, so leaving the stack is
    // checked by address.
    for (const auto& d : dialogs().dialogStack()) EXPECT_NE(d.get(), &popup);
}

TEST_F(Convert, TheKeysReachEveryButton) {
    Open();
    // Walk moves the focus by keys and returns the paths it reached; membership is checked, so
    // extra controls do no harm.
    const std::set<std::string> reached = focus_test::Walk(world, 40);
    const std::string root = "DialogManager/PopupConvert/";
    for (const std::string part : {"BtnBack", "Content/Tabs/Tab1", "Content/Tabs/Tab2", "Content/Fragment/SlotA",
                                   "Content/Fragment/SlotB", "Content/Fragment/BtnConvertVideo",
                                   "Content/Fragment/BtnConvertGold", "Content/ScrollFragment/Viewport/Grid/Card0",
                                   "Content/ScrollFragment/Viewport/Grid/Card13"})
        EXPECT_EQ(reached.count(root + part), 1u) << part;
    ASSERT_TRUE(focus_test::FocusOn(world, root + "Content/Tabs/Tab1"));
    focus_test::PressEnter(world);
    auto* popup = dynamic_cast<PopupConvert*>(Top());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->targetPanel, PopupConvert::kTabMerge);
    const std::set<std::string> merge = focus_test::Walk(world, 20);
    for (const std::string part : {"Content/MergeSplit/Stones/Stone0", "Content/MergeSplit/Stones/Stone6",
                                   "Content/MergeSplit/Merge/BtnMerge", "Content/Tabs/Tab2"})
        EXPECT_EQ(merge.count(root + part), 1u) << part;
}
