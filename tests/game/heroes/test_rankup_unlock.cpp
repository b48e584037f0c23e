// The rank-up dialog's price and its checks, and the unlock celebration's
// unlock and choice of hero, once per showing and on every road.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/heroes/PopupRankup.h"
#include "game/heroes/PopupUnlock.h"
#include "game/ui/MessageDialog.h"
#include "tests/game/heroes/HeroDialogsFixture.h"

namespace {

using heroes_test::HeroDialogs;

// Opens the dialog for a hero whose progress the test has already set. Balances are mostly added
// after opening, so the tests also rely on the open dialog following them.
class Rankup : public HeroDialogs {
protected:
    // The hero's index travels in the parameters, and one frame passes before the caller reads the
    // price labels.
    game::PopupRankup& Open(int hero) {
        auto* d = dialogs().Show(game::DialogIndex::PopupRankup, std::make_shared<game::PopupRankupParams>(hero));
        EXPECT_NE(d, nullptr);
        world.Step();
        return *static_cast<game::PopupRankup*>(d);
    }
    // Balances as the store has them saved.
    [[nodiscard]] std::string Saved() const { return engine::PlayerPrefs::GetString(game::DataManager::kSaveKey, ""); }
    // Gives None when no dialog is up, so a comparison simply fails instead of reading through a
    // null pointer.
    game::DialogIndex Current() { return dialogs().currentDialog() ? dialogs().currentDialog()->dialogID : game::DialogIndex::None; }
};

// Gems are 200 * (tier + 1), so tier 2 costs 600 and tier 4 costs 1000. Stones depend on the
// rank-ups already done, 10 * (rankUps + 1), which is why heroes 4 and 11 share a gem price but
// need 30 and 10 stones.
TEST_F(Rankup, ThePriceIsTwoHundredGemsPerStoneTierAboveTheBase) {
    // Pelthor's first rank is C (2): after one rank-up its next needs tier 2 stones.
    const struct { int hero; int rankUps; int tier; int gems; int stones; } cases[] = {
        {0, 0, 0, 200, 10}, {1, 1, 2, 600, 20}, {4, 2, 4, 1000, 30}, {11, 0, 4, 1000, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE("hero " + std::to_string(c.hero));
        // Progress has to be written before the dialog opens, since tier and price are worked out
        // from it.
        SetProgress(c.hero, true, 0, c.rankUps);
        auto& d = Open(c.hero);
        EXPECT_EQ(Hero(c.hero).IDStoneRequire(), c.tier);
        EXPECT_EQ(d.gemRequire, c.gems);
        EXPECT_EQ(d.txtGemRequire->text, std::to_string(c.gems));
        EXPECT_EQ(d.txtStoneRequire->text, std::to_string(c.stones));
        EXPECT_EQ(d.imgStoneRequire->look, "icon_stone_" + std::to_string(c.tier));
        dialogs().Hide();
    }
}

// After one rank-up hero 1 needs 600 gems and 20 tier 2 stones. With 599 and 5 both fall short,
// and the gem message coming up shows that gems are checked first.
TEST_F(Rankup, ShortOfBothTheGemMessageComesAndNothingIsCharged) {
    SetProgress(1, true, 0, 1);
    auto& d = Open(1);
    data().AddDiamond(599, "test");
    data().EarnStone(2, 5, "test");
    EXPECT_EQ(d.txtGemRequire->color.g, 0.0f);  // red while short
    d.OnRankup();
    EXPECT_EQ(Current(), game::DialogIndex::MessageWithOptionDialog);
    EXPECT_EQ(data().diamond(), 599);
    EXPECT_EQ(data().GetStone(2), 5);
    EXPECT_EQ(Hero(1).getRank_Upped(), 1);
}

// Exactly 600 gems pass the check, and 19 stones are one too few. The gems must stay untouched
// although their check succeeded, so both balances have to be checked before either is charged.
TEST_F(Rankup, EnoughGemsButShortOfStonesTheStoneMessageComesAndNothingIsCharged) {
    SetProgress(1, true, 0, 1);
    auto& d = Open(1);
    data().AddDiamond(600, "test");
    data().EarnStone(2, 19, "test");
    // The dialog was opened before the gems arrived, so this also shows that the price is coloured
    // anew when the balance changes, with no reopening.
    EXPECT_EQ(d.txtGemRequire->color.g, 1.0f);  // white once the gems are there
    d.OnRankup();
    ASSERT_EQ(Current(), game::DialogIndex::MessageDialog);
    EXPECT_EQ(static_cast<game::MessageDialog*>(dialogs().currentDialog())->msg->text, "Not enough soul stones!");
    EXPECT_EQ(data().diamond(), 600);
    EXPECT_EQ(data().GetStone(2), 19);
    EXPECT_EQ(Hero(1).getRank_Upped(), 1);
}

// The price is 600 gems and 20 stones, which leaves 50 of 650 and 5 of 25. The press goes through
// the real button, and the celebration must replace the rank-up dialog on top.
TEST_F(Rankup, TheRankUpChargesOnceStoresTheNewFormInTheSameSaveAndCelebrates) {
    SetProgress(1, true, 3, 1);
    Open(1);
    data().AddDiamond(650, "test");
    data().EarnStone(2, 25, "test");
    EXPECT_TRUE(Click("DialogManager/PopupRankup/Content/BtnRankup"));
    EXPECT_EQ(data().diamond(), 50);
    EXPECT_EQ(data().GetStone(2), 5);
    EXPECT_EQ(Hero(1).getRank_Upped(), 2);
    // The saved record holds the charge (the store flushed with the new rank key).
    EXPECT_NE(Saved().find("\"diamond\":50"), std::string::npos) << Saved();
    ASSERT_EQ(Current(), game::DialogIndex::PopupUnlock);
    auto* unlock = static_cast<game::PopupUnlock*>(dialogs().currentDialog());
    EXPECT_TRUE(unlock->isRankup);
    EXPECT_EQ(unlock->ID, 1);
    // The celebration already shows the new form.
    EXPECT_EQ(unlock->imgRank->look, "hero_rank_" + std::to_string(static_cast<int>(Hero(1).ranks[2])));
    // The stored level 3 counts from zero and is shown as 4. The maximum is taken at index 2, the
    // number of rank-ups after this one, so a celebration that still read the old form would fail
    // here.
    EXPECT_EQ(unlock->txtLevel->text, "Level 4/" + std::to_string(Hero(1).rankup.MAX_LEVELUP[2]));
    EXPECT_EQ(dialogs().Instance(game::DialogIndex::PopupRankup)->isShow, false);
}

// Gems and stones of all seven tiers are plentiful, so the refusal can only come from the hero
// having no further form. The dialog stays up and no message covers it.
TEST_F(Rankup, NoRankUpLeftIsRefusedWithoutCharge) {
    SetProgress(11, true, 0, 2);  // three forms: the last reached
    auto& d = Open(11);
    data().AddDiamond(5000, "test");
    for (int t = 0; t < 7; ++t) data().EarnStone(t, 100, "test");
    d.OnRankup();
    EXPECT_EQ(data().diamond(), 5000);
    for (int t = 0; t < 7; ++t) EXPECT_EQ(data().GetStone(t), 100);
    EXPECT_EQ(Current(), game::DialogIndex::PopupRankup);
}

// The plain DialogParams carries no hero. The first showing is hidden beforehand so that the
// second one sets the dialog up again, and the hero and the 600 gem price of the first must
// survive that.
TEST_F(Rankup, WrongParametersKeepThePreviousHero) {
    SetProgress(1, true, 0, 1);
    auto& d = Open(1);
    dialogs().Hide();
    dialogs().Show(game::DialogIndex::PopupRankup, std::make_shared<game::DialogParams>());
    EXPECT_EQ(d.IDHero, 1);
    EXPECT_EQ(d.gemRequire, 600);
}

// Here the unlock itself is under test, and it happens inside Show. The helper therefore steps no
// frame, and tests read the hero's state straight after it.
class Unlock : public HeroDialogs {
protected:
    game::PopupUnlock* Show(std::shared_ptr<game::DialogParams> p) {
        return static_cast<game::PopupUnlock*>(dialogs().Show(game::DialogIndex::PopupUnlock, std::move(p)));
    }
    static constexpr float kEffectSeconds = 2.3f;  // "uprank" and "end"
};

// The unlock belongs to the showing and not to the walk-in. A dialog closing above the celebration
// makes it walk in again, and that must not repeat the unlock or override a choice made since.
TEST_F(Unlock, UnlocksSelectsAndSavesOncePerShowingOnItsFirstWalkIn) {
    SetProgress(5, false, 0, 0);
    game::GameManager::I().SetPlayer(0);
    auto* popup = Show(std::make_shared<game::PopupUnlockParams>(5, false));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Hero(5).getUnlocked());
    EXPECT_EQ(game::GameManager::I().player(), 5);
    EXPECT_EQ(popup->txtName->text, "You unlocked SENNA");
    // A dialog over it closes: the walk-in again unlocks and chooses nothing.
    engine::PlayerPrefs::SetInt(Hero(5).saveKey + "unlock", 0);
    game::GameManager::I().SetPlayer(0);
    dialogs().Show(game::DialogIndex::MessageDialog, std::make_shared<game::MessageDialogParams>("over"));
    dialogs().Hide();
    EXPECT_EQ(dialogs().currentDialog(), popup);
    // Proves that the second walk-in really took place; without it the two checks below would pass
    // for nothing.
    EXPECT_GE(popup->walkInsThisShowing(), 2);
    EXPECT_FALSE(Hero(5).getUnlocked());
    EXPECT_EQ(game::GameManager::I().player(), 0);
}

// Choosing the hero does not depend on the unlock being new: hero 0 is already unlocked and still
// replaces hero 3.
TEST_F(Unlock, AnAlreadyUnlockedHeroIsStillChosen) {
    SetProgress(0, true, 0, 0);
    game::GameManager::I().SetPlayer(3);
    Show(std::make_shared<game::PopupUnlockParams>(0, false));
    EXPECT_EQ(game::GameManager::I().player(), 0);
}

// The second parameter marks a rank-up. Hero 2 is left locked on purpose, so that an unlock done
// by mistake would show.
TEST_F(Unlock, AnEvolveCelebrationChangesNothing) {
    SetProgress(2, false, 0, 0);
    game::GameManager::I().SetPlayer(0);
    auto* popup = Show(std::make_shared<game::PopupUnlockParams>(2, true));
    EXPECT_FALSE(Hero(2).getUnlocked());
    EXPECT_EQ(game::GameManager::I().player(), 0);
    EXPECT_EQ(popup->txtName->text, "Evolved OMBREL");
}

TEST_F(Unlock, WrongParametersChangeNothingAndItClosesItself) {
    SetProgress(5, false, 0, 0);
    game::GameManager::I().SetPlayer(0);
    // Three ways to name no usable hero: a null pointer, parameters of another dialog that do
    // carry a valid index 5, and the right kind with an index outside the table.
    const struct { const char* what; std::shared_ptr<game::DialogParams> params; } cases[] = {
        {"no record", nullptr},
        {"another kind", std::make_shared<game::PopupRankupParams>(5)},
        {"no such hero", std::make_shared<game::PopupUnlockParams>(99, false)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* popup = Show(c.params);
        ASSERT_NE(popup, nullptr);
        // The dialog is still returned by Show and closes itself afterwards, so frames have to
        // pass before the stack can be empty.
        world.StepFrames(2);
        EXPECT_FALSE(popup->isShow);
        EXPECT_TRUE(dialogs().dialogStack().empty());
        EXPECT_FALSE(Hero(5).getUnlocked());
        EXPECT_EQ(game::GameManager::I().player(), 0);
    }
}

// The back key is reported as handled both times, also when the dialog stays, so its return value
// alone does not say that something closed. OnBack must hold to the same wait as the key.
TEST_F(Unlock, TheBackKeyWaitsForTheEffectsEnd) {
    auto* popup = Show(std::make_shared<game::PopupUnlockParams>(0, false));
    world.Step();
    EXPECT_TRUE(dialogs().HideOnBackKey());
    popup->OnBack();
    EXPECT_TRUE(popup->isShow);
    EXPECT_FALSE(popup->btnBack->gameObject().activeSelf());
    Seconds(kEffectSeconds);
    EXPECT_TRUE(popup->btnBack->gameObject().activeSelf());
    EXPECT_TRUE(popup->txtName->gameObject().activeSelf());
    EXPECT_TRUE(dialogs().HideOnBackKey());
    EXPECT_FALSE(popup->isShow);
}

// A first complete showing creates the dialog, so that its skeleton can be exchanged. The second
// showing uses the same instance with a skeleton that lacks the effect's animations.
TEST_F(Unlock, AnEffectThatCannotPlayLeavesItClosableAtOnce) {
    auto* popup = Show(std::make_shared<game::PopupUnlockParams>(0, false));
    EXPECT_TRUE(dialogs().HideOnBackKey());  // not yet: the effect runs
    ASSERT_TRUE(popup->isShow);
    Seconds(kEffectSeconds);
    dialogs().Hide();
    // A skeleton without the effect's animations.
    popup->skeletonFx->Load("skeletons/ui/star_chest");
    SetProgress(6, false, 0, 0);
    Show(std::make_shared<game::PopupUnlockParams>(6, false));
    EXPECT_TRUE(Hero(6).getUnlocked());
    // Checked without stepping a frame: with no animation to play, no end of it would ever release
    // the dialog, so it has to be closable from the start.
    EXPECT_TRUE(popup->CanClose());
    EXPECT_TRUE(popup->btnBack->gameObject().activeSelf());
    EXPECT_TRUE(dialogs().HideOnBackKey());
    EXPECT_FALSE(popup->isShow);
}

}  // namespace
