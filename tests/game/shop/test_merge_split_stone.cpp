// The soul-stone panel of the conversion dialog's merge and split tabs: the
// price by tier, a trade charged and credited in one save before the grant
// shows it, the slots after the grant closes, every refusal charging
// nothing, selections outside the tiers ignored, and the cells following the
// balances.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigDailyMission.h"
#include "game/shop/BuyMarevDialog.h"
#include "game/shop/ItemStone.h"
#include "game/shop/MergeSplitStone.h"
#include "game/shop/PopupConvert.h"
#include "game/ui/MessageDialog.h"
#include "tests/game/shop/RewardDialogFixture.h"

using namespace game;

namespace {

// The trailing slash matters, because Press and the direct clicks append the rest of the path as
// it is: "Stones/Stone0" or "Merge/BtnMerge".
constexpr const char* kPanel = "DialogManager/PopupConvert/Content/MergeSplit/";
using Mission = ConfigDailyMissionRecord::TypeMission;

// Tests set the balances with Give, open one tab with Open, then press cells and buttons by path.
// The popup and its panel stay reachable through popup_ and the reference Open returns.
class Stones : public reward_test::RewardDialogs {
protected:
    // The tutorial value and the static tab are written before Show, so the dialog comes up on the
    // wanted tab. The tab outlives the popup, so a later Open has to set it again. Two frames pass
    // before the panel is read.
    MergeSplitStone& Open(bool merge) {
        engine::PlayerPrefs::SetInt(PopupConvert::kTutorialKey, 2);
        PopupConvert::idTab() = merge ? PopupConvert::kTabMerge : PopupConvert::kTabSplit;
        popup_ = dynamic_cast<PopupConvert*>(dialogs().Show(DialogIndex::PopupConvert));
        EXPECT_NE(popup_, nullptr);
        world.StepFrames(2);
        EXPECT_NE(popup_->mergeSplit, nullptr);
        return *popup_->mergeSplit;
    }
    // Steps one frame after the click, so the caller sees the settled panel. A test that must look
    // before a frame passes calls Click itself.
    bool Press(const std::string& part) {
        const bool clicked = Click(kPanel + part);
        world.Step();
        return clicked;
    }
    // Brings both balances to exact figures by adding the difference, which may be negative: from
    // 5 stones to 2 it earns -3. Tiers other than the given one keep their count, so tests read
    // those as a baseline.
    void Give(int tier, int stones, int gems) {
        data().EarnStone(tier, stones - data().GetStone(tier), "cheat");
        data().AddDiamond(gems - data().diamond(), "cheat");
    }
    // A current dialog that is no longer marked as shown counts as none, so null means nothing is
    // open on screen.
    BaseDialog* Top() {
        BaseDialog* top = dialogs().currentDialog();
        return top != nullptr && top->isShow ? top : nullptr;
    }
    // Gives an empty string when the top dialog is not a message, which lets the refusal table use
    // "" for "no message appeared".
    std::string Message() {
        auto* message = dynamic_cast<MessageDialog*>(Top());
        return message != nullptr && message->msg != nullptr ? message->msg->text : std::string();
    }
    // Closes the reward-grant dialog on top by its claim button.
    void Claim() {
        // The assertion returns from this helper alone; the calling test runs on and fails at its
        // own checks.
        auto* grant = dynamic_cast<BuyMarevDialog*>(Top());
        ASSERT_NE(grant, nullptr);
        grant->OnClaim();
        world.Step();
    }
    // Writes a slot as "tier:count", so "3:0" is a tier 3 slot lacking its stone. A missing slot
    // becomes "?", which fails the comparison with a readable value instead of dereferencing null.
    static std::string Shows(const ItemStone* slot) {
        return slot == nullptr ? "?" : std::to_string(slot->ID) + ":" + (slot->txtValue ? slot->txtValue->text : "");
    }
    int Missions(Mission m) { return data().GetDailyMission(static_cast<int>(m)).number_; }
    // Set by Open and null before it. Comparing it with Top() shows that no message lies over the
    // popup.
    PopupConvert* popup_ = nullptr;
};

}  // namespace

TEST_F(Stones, TheTradeOfATierCostsThirtyGemsAndTenMorePerTier) {
    MergeSplitStone& panel = Open(true);
    // The range runs to tier 6 because a split is priced by the tier given up: 30 + 10 * 6 = 90
    // gems.
    for (int t = 0; t <= 6; ++t) EXPECT_EQ(panel.Price(t), 30 + 10 * t) << "tier " << t;
}

TEST_F(Stones, MergingTierZeroWithTwoStonesPaysThirtyGemsAndClearsTheSlots) {
    // Two stones are exactly what one merge uses, so the trade empties the tier, and 100 gems less
    // the price of 30 leave 70.
    Give(0, 2, 100);
    // Give touched tier 0 alone, so the tier 1 count is read here and the result is checked as a
    // gain of one.
    const int tier1 = data().GetStone(1);
    MergeSplitStone& panel = Open(true);
    ASSERT_TRUE(Press("Stones/Stone0"));
    EXPECT_EQ(Shows(panel.mergeItems[0]), "0:1");
    EXPECT_EQ(Shows(panel.mergeItems[1]), "0:1");
    EXPECT_EQ(Shows(panel.mergeItemTarget), "1:1");
    EXPECT_EQ(panel.txtGemMerge->text, "30");
    EXPECT_EQ(panel.effectPlaying(true), MergeSplitStone::kUpdate);
    // Emptied just before the trade, so the comparison below sees entries from the trade and none
    // from the set-up.
    earned.clear();
    // Click rather than Press: a stepped frame could hide a charge or credit that arrives late.
    ASSERT_TRUE(Click(std::string(kPanel) + "Merge/BtnMerge"));
    // Gems and stones charged, the new stone credited, all in one commit before a frame passes.
    EXPECT_EQ(data().diamond(), 70);
    EXPECT_EQ(data().GetStone(0), 0);
    EXPECT_EQ(data().GetStone(1), tier1 + 1);
    EXPECT_EQ(Missions(Mission::MERGE), 1);
    EXPECT_EQ(engine::PlayerPrefs::Store().DirtyCount(), 0u);
    // Compares the whole list, so a second credit of the stone would fail here even if the balance
    // were put right afterwards.
    EXPECT_EQ(earned, (std::vector<std::string>{"stone_1 1 Merge_Stone_1"}));
    auto* grant = dynamic_cast<BuyMarevDialog*>(Top());
    ASSERT_NE(grant, nullptr);
    EXPECT_EQ(grant->typeItem, BuyMarevDialog::TypeItem::STONE);
    EXPECT_EQ(grant->ID, 1);
    EXPECT_EQ(grant->value, 1);
    Claim();
    EXPECT_EQ(data().GetStone(1), tier1 + 1) << "the grant's close credits nothing more";
    EXPECT_EQ(panel.chosenTier(), -1) << "no stones left for another merge";
    EXPECT_EQ(panel.effectPlaying(true), MergeSplitStone::kOff);
    EXPECT_EQ(panel.itemStones[0]->txtValue->text, "0");
}

TEST_F(Stones, WithFourStonesTheTierStaysChosenForAnotherMerge) {
    // Four stones cover two merges at 30 + 10 * 2 = 50 gems: stones go 4, 2, 0 and gems 500, 450,
    // 400.
    Give(2, 4, 500);
    MergeSplitStone& panel = Open(true);
    ASSERT_TRUE(Press("Stones/Stone2"));
    ASSERT_TRUE(Press("Merge/BtnMerge"));
    EXPECT_EQ(data().diamond(), 450);
    Claim();
    EXPECT_EQ(panel.chosenTier(), 2);
    EXPECT_EQ(Shows(panel.mergeItems[1]), "2:1");
    EXPECT_EQ(panel.effectPlaying(true), MergeSplitStone::kUpdate);
    // Pressed without choosing a cell again, which proves that the kept tier can really be traded
    // and is not just still drawn.
    ASSERT_TRUE(Press("Merge/BtnMerge"));
    EXPECT_EQ(data().GetStone(2), 0);
    EXPECT_EQ(data().diamond(), 400);
}

TEST_F(Stones, SplittingTierSixPaysNinetyGemsForTwoStonesOfTierFive) {
    // A split uses one stone, so this one is the last. The price of 90 leaves 10 of the 100 gems.
    Give(6, 1, 100);
    const int tier5 = data().GetStone(5);
    MergeSplitStone& panel = Open(false);
    ASSERT_TRUE(Press("Stones/Stone6"));
    EXPECT_EQ(Shows(panel.splitItem), "6:1");
    EXPECT_EQ(Shows(panel.splitItemsTarget[0]), "5:1");
    EXPECT_EQ(Shows(panel.splitItemsTarget[1]), "5:1");
    EXPECT_EQ(panel.txtGemSplit->text, "90");
    // No frame is stepped before the checks, as in the merge test, so they see what the click
    // itself did.
    ASSERT_TRUE(Click(std::string(kPanel) + "Split/BtnSplit"));
    EXPECT_EQ(data().diamond(), 10);
    EXPECT_EQ(data().GetStone(6), 0);
    EXPECT_EQ(data().GetStone(5), tier5 + 2);
    EXPECT_EQ(Missions(Mission::SPLIT), 1);
    EXPECT_EQ(engine::PlayerPrefs::Store().DirtyCount(), 0u);
    Claim();
    // The tier has no stone left for another split, so closing the grant clears the choice.
    EXPECT_EQ(panel.chosenTier(), -1);
    EXPECT_EQ(panel.effectPlaying(false), MergeSplitStone::kOff);
}

TEST_F(Stones, ARefusedTradeChargesNothing) {
    struct Case {
        const char* name;
        bool merge;
        int tier;  // the cell pressed; -1: none
        int stones;
        int gems;
        std::string whenChosen;  // the message choosing the tier shows ("" none)
        std::string whenTraded;  // the message of the trade button
    };
    // The short amounts sit one below the need: 59 gems against 60 for tier 3, 69 against 70 for
    // tier 4, one stone against the two of a merge, none against the one of a split. Tiers with no
    // trade in that direction are refused on choosing, so the button then finds nothing chosen.
    const std::vector<Case> cases = {
        {"merge, no tier chosen", true, -1, 5, 500, "", "Choose a soul stone first."},
        {"merge, one stone", true, 3, 1, 500, "", "Not enough soul stones!"},
        {"merge, too few gems", true, 3, 2, 59, "", "Not enough gems!"},
        {"merge of the top tier", true, 6, 4, 500, "This is the highest soul stone: it cannot be merged.",
         "Choose a soul stone first."},
        {"split, no tier chosen", false, -1, 5, 500, "", "Choose a soul stone first."},
        {"split, no stone", false, 4, 0, 500, "", "Not enough soul stones!"},
        {"split, too few gems", false, 4, 1, 69, "", "Not enough gems!"},
        {"split of the lowest tier", false, 0, 4, 500, "This is the lowest soul stone: it cannot be split.",
         "Choose a soul stone first."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With no cell pressed, tier 3 still gets ample stones and gems, so the missing choice is
        // the one reason left to refuse.
        const int tier = c.tier < 0 ? 3 : c.tier;
        Give(tier, c.stones, c.gems);
        MergeSplitStone& panel = Open(c.merge);
        if (c.tier >= 0) {
            ASSERT_TRUE(Press("Stones/Stone" + std::to_string(c.tier)));
            EXPECT_EQ(Message(), c.whenChosen);
            if (!c.whenChosen.empty()) {
                // The message is closed before the trade button is pressed, so the text read later
                // is the answer to the trade and not this one.
                dialogs().Hide(*Top());
                EXPECT_EQ(panel.chosenTier(), -1) << "the slots stay empty";
            }
        }
        if (c.tier == 3 && c.merge && c.stones == 1) {
            EXPECT_EQ(Shows(panel.mergeItems[1]), "3:0") << "the second source shows the stone missing";
        }
        // Counted anew in each case and compared for equality, since a refused trade must not
        // advance the daily mission either.
        const int missions = Missions(c.merge ? Mission::MERGE : Mission::SPLIT);
        ASSERT_TRUE(Press(c.merge ? "Merge/BtnMerge" : "Split/BtnSplit"));
        EXPECT_EQ(Message(), c.whenTraded);
        EXPECT_EQ(data().GetStone(tier), c.stones);
        EXPECT_EQ(data().diamond(), c.gems);
        EXPECT_EQ(Missions(c.merge ? Mission::MERGE : Mission::SPLIT), missions);
        // Message first, then the popup, so the next case opens its tab with nothing left on top.
        if (BaseDialog* top = Top()) dialogs().Hide(*top);
        dialogs().Hide(*popup_);
        world.Step();
    }
}

TEST_F(Stones, ASelectionOutsideTheTiersIsIgnored) {
    Give(2, 3, 500);
    MergeSplitStone& panel = Open(true);
    ASSERT_TRUE(Press("Stones/Stone2"));
    ASSERT_EQ(panel.chosenTier(), 2);
    ASSERT_TRUE(Press("Merge/Target"));  // a slot reports its tier; here 3, which is a tier
    EXPECT_EQ(panel.chosenTier(), 3);
    // Puts the choice back on tier 2, a known value that the ignored selections must leave alone.
    ASSERT_TRUE(Press("Stones/Stone2"));
    // One below the lowest tier, one above the highest (6), and one far outside.
    for (int outside : {-1, 7, 100}) {
        // Raises the selection event directly, because no stone cell stands for tiers such as 7 or
        // 100.
        MergeSplitStone::OnSelected().Raise(outside);
        world.Step();
        EXPECT_EQ(panel.chosenTier(), 2) << outside;
        EXPECT_EQ(Top(), popup_) << "no message for " << outside;
    }
    // An empty slot raises -1.
    panel.OnShow(true);
    ASSERT_TRUE(Press("Merge/Source0"));
    EXPECT_EQ(panel.chosenTier(), -1);
    EXPECT_EQ(Top(), popup_);
}

TEST_F(Stones, TheCellsFollowEveryBalanceChangeWhileShown) {
    Give(4, 1, 0);
    MergeSplitStone& panel = Open(false);
    EXPECT_EQ(panel.itemStones[4]->txtValue->text, "1");
    EXPECT_EQ(panel.itemStones[4]->txtName->text, "Soul S");
    // No frame is stepped before the next check, so the cell must change with the balance itself:
    // 1 + 5 = 6.
    data().EarnStone(4, 5, "cheat");
    EXPECT_EQ(panel.itemStones[4]->txtValue->text, "6");
}
