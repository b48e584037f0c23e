// The pack catalogue and the pack dialog: what each pack holds, and every
// item credited exactly once per showing, whether the dialog waits out its
// half second, is closed at once, is replaced by a second pack or is handed
// a record it cannot use.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameSaveData.h"
#include "game/shop/BuyPackDialog.h"
#include "game/shop/BuyPackDialogParams.h"
#include "tests/game/shop/PurchaseFixture.h"

using game::BuyPackDialog;
using game::BuyPackDialogParams;
using game::DialogIndex;
using game::PackItem;
using T = game::PackItemType;

namespace {

// Returns a copy of the list behind the record's pointer, ready to compare with the expected
// items.
std::vector<PackItem> Items(const BuyPackDialogParams& p) { return *p.listData; }

TEST(PackCatalogue, ChapterPacksFollowTheirTableAndEveryOtherChapterGetsTheLastRow) {
    struct Case {
        int chapter;
        std::vector<PackItem> items;
    };
    // An item is its kind, its amount and an id, which for stones is the tier: 25 stones of tier 6
    // here. Chapters 7 and -1 both receive this row.
    const std::vector<PackItem> last = {{T::EPIC_KEY, 50, 0}, {T::STONE, 25, 6}, {T::GEM, 20000, 0}, {T::FREE_REVIVAL, 50, 0}};
    const Case cases[] = {
        {0, {{T::EPIC_KEY, 2, 0}, {T::STONE, 20, 0}, {T::GEM, 500, 0}, {T::FREE_REVIVAL, 5, 0}}},
        {5, {{T::EPIC_KEY, 50, 0}, {T::STONE, 50, 5}, {T::GEM, 20000, 0}, {T::FREE_REVIVAL, 50, 0}}},
        {7, last},
        {-1, last},
    };
    for (const Case& c : cases) {
        BuyPackDialogParams p;
        p.OnGetPackKey("here", c.chapter);
        EXPECT_EQ(Items(p), c.items) << "chapter " << c.chapter;
        EXPECT_EQ(p.location, "here");
    }
}

TEST(PackCatalogue, ValuePacksLeaveOutZeroAmounts) {
    struct Case {
        int gem, coin;
        std::vector<PackItem> items;
    };
    // Gems come before coins when both are present. A negative amount is left out like a zero, so
    // -5 and -1 give an empty pack.
    const Case cases[] = {
        {0, 500, {{T::COIN, 500, 0}}},
        {300, 0, {{T::GEM, 300, 0}}},
        {300, 500, {{T::GEM, 300, 0}, {T::COIN, 500, 0}}},
        {0, 0, {}},
        {-5, -1, {}},
    };
    for (const Case& c : cases) {
        BuyPackDialogParams p;
        p.OnGetValue("x", c.gem, c.coin);
        EXPECT_EQ(Items(p), c.items) << c.gem << " gems, " << c.coin << " coins";
    }
}

TEST(PackCatalogue, StonePacksTakeOneItemPerPositiveAmountAndWalkTheShorterArray) {
    struct Case {
        std::vector<int> ids, values;
        std::vector<PackItem> items;
    };
    // Amounts pair with tiers by position. In the first row tier 2 has amount 0 and is skipped,
    // yet 30 still goes to tier 4. Entries beyond the end of the shorter array are dropped.
    const Case cases[] = {
        {{2, 4}, {0, 30}, {{T::STONE, 30, 4}}},
        {{0, 1, 2}, {10, 20, 30}, {{T::STONE, 10, 0}, {T::STONE, 20, 1}, {T::STONE, 30, 2}}},
        {{3, 5, 6}, {7}, {{T::STONE, 7, 3}}},  // fewer amounts than tiers
        {{3}, {7, 8, 9}, {{T::STONE, 7, 3}}},  // fewer tiers than amounts
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        BuyPackDialogParams p;
        p.OnGetValueScroll("x", c.ids, c.values);
        EXPECT_EQ(Items(p), c.items) << c.ids.size() << " tiers, " << c.values.size() << " amounts";
    }
}

TEST(PackCatalogue, FixedPacks) {
    struct Case {
        // A pointer to a builder that takes just the location, so one loop can run the four packs
        // with fixed contents.
        void (BuyPackDialogParams::*build)(const std::string&);
        std::vector<PackItem> items;
    };
    const Case cases[] = {
        {&BuyPackDialogParams::OnGetStarterPack, {{T::GEM, 1400, 0}, {T::COIN, 80000, 0}, {T::HERO, 30, 0}, {T::STONE, 20, 0}}},
        {&BuyPackDialogParams::OnGetPackGem, {{T::GEM, 1000, 0}, {T::COIN, 50000, 0}}},
        {&BuyPackDialogParams::OnGetPack10, {{T::TICKET_SPIN, 10, 0}, {T::STONE, 100, 5}, {T::GEM, 8000, 0}}},
        {&BuyPackDialogParams::OnGetPackRemoveAds, {{T::GEM, 1000, 0}, {T::REMOVE_ADS, 1, 0}}},
    };
    for (const Case& c : cases) {
        BuyPackDialogParams p;
        (p.*c.build)("x");
        EXPECT_EQ(Items(p), c.items);
    }
}

// ---------------------------------------------------------------- the dialog

class PackDialog : public purchase_test::Purchases {
protected:
    // The balances a pack can change, as one value. The defaulted comparison covers every field,
    // so a credit to the wrong one fails too.
    struct Balances {
        int coin, gem, ticket, epic, revival, stone0, stone5, fragments0;
        bool adsUnlocked;
        bool operator==(const Balances&) const = default;
    };
    // The values are listed in the order of the fields above; a new field has to be added at the
    // same place in both.
    static Balances Now() {
        auto& d = data();
        return {d.marev(), d.diamond(), d.ticket_spin(), d.epickey(), d.freeRevival(),
                d.GetStone(0), d.GetStone(5), d.GetFragment(0), d.isUnlockAds()};
    }
    // A kept pack goes through ShowBought, which also holds it among the pending packs until it is
    // credited; otherwise the dialog is shown directly. The record is shared with the dialog, so a
    // test that holds on to it can see its list emptied.
    BuyPackDialog* Show(std::shared_ptr<BuyPackDialogParams> params, bool kept = true) {
        if (kept) EXPECT_TRUE(BuyPackDialog::ShowBought(params));
        else dialogs().Show(DialogIndex::PopupBuyPacks, params);
        return dynamic_cast<BuyPackDialog*>(dialogs().Instance(DialogIndex::PopupBuyPacks));
    }
    // Builds a new record on each call. The grant empties the list it was given, so a reused
    // record would carry nothing the second time.
    static std::shared_ptr<BuyPackDialogParams> Starter() {
        auto p = std::make_shared<BuyPackDialogParams>();
        p->OnGetStarterPack("test");
        return p;
    }
    // Works on a copy, so it can be applied repeatedly: twice means 2800 gems, 160000 coins, 60
    // fragments of hero 0 and 40 stones of tier 0.
    static Balances PlusStarter(Balances b) {
        b.gem += 1400, b.coin += 80000, b.fragments0 += 30, b.stone0 += 20;
        return b;
    }
};

TEST_F(PackDialog, TheStarterPackShowsFourSlotsWithTheHeroAvatarAndCreditsHalfASecondLater) {
    const Balances before = Now();
    auto record = Starter();
    BuyPackDialog* dialog = Show(record);
    ASSERT_NE(dialog, nullptr);
    // One frame lets the slots fill while the credit is still to come.
    Frames(1);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(dialog->slots[i]->activeSelf()) << i;
    EXPECT_EQ(dialog->txtValue[0]->text, "x1400");
    // Slots follow the order of the pack's list, so index 2 is the hero item with its 30
    // fragments.
    EXPECT_EQ(dialog->txtValue[2]->text, "x30");
    EXPECT_EQ(dialog->imgIcon[2]->look, *game::ConfigDataManager::Hero(0)->OnGetAvatarRankCurrent());
    EXPECT_TRUE(dialog->imgManhghep[2]->enabled()) << "the hero item has the fragment overlay";
    EXPECT_FALSE(dialog->imgManhghep[0]->enabled());
    EXPECT_EQ(Now(), before) << "nothing before the half second";
    EXPECT_EQ(data().PendingPacks().size(), 1u) << "the pack is kept until credited";

    // Just past the half second, so the delayed credit has happened by now.
    Seconds(0.6f);
    EXPECT_EQ(Now(), PlusStarter(before));
    EXPECT_TRUE(record->listData->empty()) << "the caller's list is emptied with the grant";
    EXPECT_TRUE(data().PendingPacks().empty());
    // Waits on and then closes, the two later moments at which a second credit could slip in.
    Seconds(2);
    CloseTop("BtnCollect");
    EXPECT_FALSE(Shown(DialogIndex::PopupBuyPacks));
    EXPECT_EQ(Now(), PlusStarter(before)) << "credited once";
}

TEST_F(PackDialog, AQuickCollectTheBackKeyOrASecondPackLosesNothingAndGivesNothingTwice) {
    struct Case {
        const char* how;
        // Receives the fixture as an argument, because these lambdas capture nothing.
        std::function<void(PackDialog&)> act;
        // How many starter packs must have been credited once the action is done.
        int packs;
    };
    const Case cases[] = {
        {"collected at once", [](PackDialog& t) { t.CloseTop("BtnCollect"); }, 1},
        {"back key at once",
         [](PackDialog& t) {
             t.dialogs().HideOnBackKey();
             t.Frames(2);
         },
         1},
        {"a second pack at once",
         [](PackDialog& t) {
             // The first pack has not been credited yet, so replacing it must not drop it: the two
             // together give 2800 gems.
             ASSERT_TRUE(BuyPackDialog::ShowBought(Starter()));
             t.Seconds(1);
         },
         2},
    };
    for (const Case& c : cases) {
        // Read again for each case, since the packs of earlier cases stay in the balances.
        const Balances before = Now();
        ASSERT_NE(Show(Starter()), nullptr);
        Frames(5);  // well within the half second
        c.act(*this);
        Balances want = before;
        for (int i = 0; i < c.packs; ++i) want = PlusStarter(want);
        EXPECT_EQ(Now(), want) << c.how;
        // Runs past the half second of the first showing; a timer left over from it would credit
        // the pack again here.
        Seconds(1);
        EXPECT_EQ(Now(), want) << c.how << ": nothing more later";
        // A pack still pending would be credited once more at the next launch.
        EXPECT_TRUE(data().PendingPacks().empty()) << c.how;
        while (Shown(DialogIndex::PopupBuyPacks)) CloseTop("BtnCollect");
    }
}

TEST_F(PackDialog, AKillBeforeTheHalfSecondLeavesThePackForTheNextLaunch) {
    const Balances before = Now();
    ASSERT_NE(Show(Starter()), nullptr);
    Frames(5);
    // Takes a copy of the save while the pack is still pending; the second game starts from that
    // copy, as after a kill.
    const auto folder = KillCopy("kill");
    purchase_test::KilledAndRelaunched next(folder);
    // Now and data are static, so the relaunched world must be made current before they are read;
    // otherwise the balances would be those of the first game.
    engine::World::Scope scope(*next.world);
    EXPECT_EQ(Now(), PlusStarter(before)) << "credited on the next launch";
    EXPECT_TRUE(data().PendingPacks().empty());
}

TEST_F(PackDialog, AQuitBeforeTheHalfSecondCreditsThePackOnce) {
    const Balances before = Now();
    ASSERT_NE(Show(Starter()), nullptr);
    Frames(5);
    // Ends the game in the ordinary way and starts it again. The total must be one pack, whether
    // the credit falls on the quit or on the launch.
    launches.Relaunch(engine::TimeSpan::FromMinutes(1)).StepFrames(3);
    EXPECT_EQ(Now(), PlusStarter(before));
    EXPECT_TRUE(data().PendingPacks().empty());
}

TEST_F(PackDialog, AMissingOrWrongRecordClosesTheDialogOnceShownAndCreditsNothing) {
    const Balances before = Now();
    // No record at all, and one of the base type, which holds no pack list.
    for (std::shared_ptr<game::DialogParams> record :
         {std::shared_ptr<game::DialogParams>(), std::make_shared<game::DialogParams>()}) {
        dialogs().Show(DialogIndex::PopupBuyPacks, record);
        Frames(2);
        EXPECT_FALSE(Shown(DialogIndex::PopupBuyPacks));
        // Long enough for a delayed credit to arrive if one had been started.
        Seconds(1);
        EXPECT_EQ(Now(), before);
    }
}

TEST_F(PackDialog, MoreItemsThanSlotsAreAllCreditedAndAStrangeKindIsSkipped) {
    // Five epic key items alone outnumber the four slots. Kind 12 is no known kind, and the
    // tickets listed after it must still arrive, so skipping it may not end the grant.
    auto record = std::make_shared<BuyPackDialogParams>();
    record->location = "test";
    *record->listData = {{T::EPIC_KEY, 1, 0}, {T::EPIC_KEY, 2, 0}, {T::EPIC_KEY, 3, 0},
                         {T::EPIC_KEY, 4, 0}, {T::EPIC_KEY, 5, 0}, {static_cast<T>(12), 9, 0},
                         {T::TICKET_SPIN, 6, 0}, {T::REMOVE_ADS, 1, 0}};
    // Set beforehand so that the REMOVE_ADS item has something to change: isUnlockAds goes from
    // true to false.
    data().UnlockAds();
    const Balances before = Now();
    BuyPackDialog* dialog = Show(record);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->slots.size(), 4u);
    Seconds(0.6f);
    Balances want = before;
    // The epic keys add up over shown and unshown items: 1 + 2 + 3 + 4 + 5 = 15.
    want.epic += 15, want.ticket += 6, want.adsUnlocked = false;
    EXPECT_EQ(Now(), want);
}

TEST_F(PackDialog, APackTheStoreDoesNotKeepIsCreditedByTheDialogAlone) {
    const Balances before = Now();
    // Shown without ShowBought, so nothing is pending and the dialog must credit from its own
    // record.
    ASSERT_NE(Show(Starter(), /*kept=*/false), nullptr);
    Seconds(0.6f);
    EXPECT_EQ(Now(), PlusStarter(before));
}

}  // namespace
