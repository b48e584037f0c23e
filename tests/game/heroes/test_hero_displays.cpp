// The hero displays: the forms dialog, the stat panel and the level-feature
// strip, for locked and unlocked heroes, below and at their level caps.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Layout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigUpgradeHero.h"
#include "game/core/GameManager.h"
#include "game/heroes/HeroTexts.h"
#include "game/heroes/HeroUIManager.h"
#include "game/heroes/InforHero.h"
#include "game/heroes/InforRankDialog.h"
#include "game/heroes/LevelStats.h"
#include "game/heroes/UnlockStats.h"
#include "game/ui/ToolTip.h"
#include "tests/game/heroes/HeroDialogsFixture.h"

namespace {

using heroes_test::HeroDialogs;

class FormsDialog : public HeroDialogs {
protected:
    game::InforRankDialog& Open(int hero) {
        auto* dialog = dialogs().Show(game::DialogIndex::PopupInforRank, std::make_shared<game::InforRankParams>(hero));
        // EXPECT and not ASSERT, because ASSERT returns with no value and so cannot be used in a
        // function that returns one.
        EXPECT_NE(dialog, nullptr);
        world.Step();
        return *static_cast<game::InforRankDialog*>(dialog);
    }
    static int ShownPanels(const game::InforRankDialog& d) {
        int n = 0;
        // A panel is shown or hidden through the parent of its hero picture, so it is the parent's
        // own active flag that is counted.
        for (const auto& panel : d.heroes) n += panel.heroUI->gameObject().parent()->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(FormsDialog, ShowsEveryFormOfEachShippedHero) {
    // Five, four and three forms: the last form must have its panel.
    const struct { int hero; int forms; } cases[] = {{0, 5}, {6, 5}, {7, 4}, {10, 4}, {11, 3}, {13, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE("hero " + std::to_string(c.hero));
        ASSERT_EQ(Hero(c.hero).FormCount(), c.forms);
        // Rank-ups count from 0, so a hero with five forms is fully evolved after four, and the
        // dialog opens at index 4 with no next button.
        SetProgress(c.hero, true, 0, c.forms - 1);  // fully evolved
        auto& d = Open(c.hero);
        EXPECT_EQ(d.totalRank, c.forms);
        EXPECT_EQ(ShownPanels(d), c.forms);
        EXPECT_EQ(d.index_start, c.forms - 1);  // opens on the form it has, not a blank panel
        EXPECT_EQ(d.heroes[static_cast<std::size_t>(c.forms - 1)].heroUI->shownSkin(), Hero(c.hero).skin_name.back());
        EXPECT_FALSE(d.btnNext->gameObject().activeSelf());
        EXPECT_TRUE(d.btnPrev->gameObject().activeSelf());
        // Closed before the next round, so that each hero gets the dialog through a new Show with
        // its own parameters.
        dialogs().Hide();
    }
}

TEST_F(FormsDialog, FormsNotReachedCarryTheLockAndNavigationStaysWithinTheForms) {
    // One rank-up means forms 0 and 1 are reached and forms 2 to 4 carry the lock.
    SetProgress(0, true, 0, 1);
    auto& d = Open(0);
    EXPECT_EQ(d.txtName->text, "KAIRO");
    EXPECT_EQ(d.index_start, 1);
    for (int i = 0; i < d.totalRank; ++i)
        EXPECT_EQ(d.heroes[static_cast<std::size_t>(i)].imgLock->gameObject().activeSelf(), i > 1) << "form " << i;
    // Requests outside the range are pulled to the nearest form: with five forms, 99 becomes 4 and
    // -3 becomes 0. The button that would lead past the end is hidden.
    d.OnGoTo(99);
    EXPECT_EQ(d.index_start, 4);
    EXPECT_FALSE(d.btnNext->gameObject().activeSelf());
    d.OnGoTo(-3);
    EXPECT_EQ(d.index_start, 0);
    EXPECT_FALSE(d.btnPrev->gameObject().activeSelf());
    EXPECT_TRUE(d.btnNext->gameObject().activeSelf());
    // The strip slides to its place over time, so its position is read only after the movement has
    // ended. Each form lies 420 units further left: index 0 rests at 0 and index 1 at -420.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(d.rectTf->anchoredPosition().x, 0.0f);
    EXPECT_TRUE(Click("DialogManager/InforRankDialog/Content/BtnNext"));
    Seconds(0.6f);
    EXPECT_EQ(d.index_start, 1);
    EXPECT_FLOAT_EQ(d.rectTf->anchoredPosition().x, -420.0f);
    EXPECT_TRUE(Click("DialogManager/InforRankDialog/Content/BtnBack"));
    EXPECT_FALSE(d.isShow);
}

TEST_F(FormsDialog, ALockedHeroStartsAtItsFirstFormAllLocked) {
    SetProgress(0, true, 0, 3);
    // Another hero's dialog is first moved to form 3 and closed, to show that its position does
    // not carry over to the locked hero opened next. There even the first form has the lock.
    Open(0).OnGoTo(3);
    dialogs().Hide();
    SetProgress(1, false, 0, 0);
    auto& d = Open(1);
    EXPECT_EQ(d.index_start, 0);
    for (int i = 0; i < d.totalRank; ++i) EXPECT_TRUE(d.heroes[static_cast<std::size_t>(i)].imgLock->gameObject().activeSelf());
}

// A stat panel and a level-feature strip built from an inline layout.
class HeroPanels : public HeroDialogs {
protected:
    void SetUp() override {
        // The base setup comes first because the strip is placed under the dialog manager's
        // object, which has to exist by then.
        HeroDialogs::SetUp();
        std::string rows;
        // Eight rows, Row0 to Row7, each 40 high and 50 below the one before, so they do not
        // overlap and a click meets one row only. The comma is left out before the first row to
        // keep the JSON valid.
        for (int i = 0; i < 8; ++i) {
            rows += std::string(i ? "," : "") + R"({"name":"Row)" + std::to_string(i) +
                    R"(","rect":{"position":[0,)" + std::to_string(-50 * i) + R"(],"size":[100,40]},"components":[{"type":"Image"},{"type":"Button"},{"type":"LevelStats"}],
                "children":[{"name":"TxtDesc","rect":{},"components":[{"type":"Text"}]},{"name":"Lock","rect":{}},
                            {"name":"Unlock","rect":{}},{"name":"Icon","rect":{},"components":[{"type":"Image"}]}]})";
        }
        const std::string text = R"({"name":"Strip","rect":{"stretch":true},"components":[{"type":"UnlockStats"}],"children":[
            {"name":"Progress","rect":{},"children":[{"name":"Fill","rect":{},"components":[{"type":"Image"}]},
                                              {"name":"TxtProgress","rect":{},"components":[{"type":"Text"}]}]},)" + rows + "]}";
        auto layout = engine::Layout::Parse("test/UnlockStats", text);
        ASSERT_TRUE(layout);
        // The parent matters: it gives the rows paths such as DialogManager/Strip/Row2, which the
        // click test uses.
        strip = world.Instantiate(*engine::Layout::AsTemplate(layout), &dialogs().gameObject()).GetComponent<game::UnlockStats>();
        ASSERT_NE(strip, nullptr);
        // InforHero is a plain member here and not loaded from a layout, so its widgets are
        // connected by hand. The loop takes the address of each pointer field in order to fill it
        // in.
        for (auto** t : {&info.txtHp, &info.txtSpeed, &info.txtAttack, &info.txtLevel, &info.txtRank, &info.txtKI,
                         &info.txtHpTitle, &info.txtSpeedTitle, &info.txtAttackTitle, &info.txtKITitle, &info.txt_progress})
            *t = &world.CreateObject("T").AddComponent<engine::Text>();
        info.imgRank = &world.CreateObject("I").AddComponent<engine::Image>();
        info.img_progressFragment = &world.CreateObject("P").AddComponent<engine::Image>();
        // The first entry is the look of a bar with enough fragments, the second that of one still
        // short.
        info.sprite_progress = {"full", "part"};
        info.objEffect = {&world.CreateObject("Fx")};
        world.Step();
    }
    game::UnlockStats* strip = nullptr;
    game::InforHero info;
};

TEST_F(HeroPanels, BelowTheCapTheNextLevelsGainsShow) {
    SetProgress(0, true, 4, 0);
    const int need = game::ConfigDataManager::UpgradeRecord().GetCostUpgrade(0).GetFragment().value;
    ASSERT_GT(need, 0);
    // One fragment short of the cost keeps the bar at "part". The single fragment added later
    // reaches the cost exactly, which must already count as enough.
    data().AddFragment(0, need - 1, "test");
    info.OnShowInfor(0);
    EXPECT_EQ(info.txtHpTitle->text, "HP");
    EXPECT_EQ(info.txtKITitle->text, "CHAKRA");
    EXPECT_NE(info.txtHp->text.find("<color=#75FA59>+"), std::string::npos) << info.txtHp->text;
    EXPECT_NE(info.txtAttack->text.find("<color=#75FA59>+"), std::string::npos);
    EXPECT_EQ(info.txtLevel->text, "Level 5/30");  // the first form's cap
    EXPECT_EQ(info.txtRank->text, "<color=#00e4fe>Rank</color> <color=#" +
                                      game::HexRGBA(game::GameManager::color_Rank(game::ERank::D)) + ">D</color>");
    EXPECT_EQ(info.imgRank->look, "hero_rank_1");
    EXPECT_EQ(info.txt_progress->text, std::to_string(need - 1) + "/" + std::to_string(need));
    EXPECT_EQ(info.img_progressFragment->look, "part");
    data().AddFragment(0, 1, "test");
    // Shown again because the panel takes its figures when OnShowInfor runs, and the new fragment
    // was added after the first call.
    info.OnShowInfor(0);
    EXPECT_EQ(info.img_progressFragment->look, "full");
    EXPECT_TRUE(info.objEffect[0]->activeSelf());
}

TEST_F(HeroPanels, AtTheMaximumLevelNoGainShows) {
    SetProgress(0, true, Hero(0).MaxLevel, 4);
    info.OnShowInfor(0);
    // With no gain to show, the colour tags stay but have nothing between them, so the test looks
    // for the empty pair.
    EXPECT_NE(info.txtHp->text.find("<color=#75FA59></color>"), std::string::npos) << info.txtHp->text;
    EXPECT_NE(info.txtSpeed->text.find("<color=#75FA59></color>"), std::string::npos);
    EXPECT_FALSE(info.objEffect[0]->activeSelf());
}

// A locked hero has no progress to show, so the titles change to "Max". KI is the first form's
// limit, while the rank is the highest the hero can ever reach. Stored level 0 reads as level 1.
TEST_F(HeroPanels, ALockedHeroShowsTheBestOfItsFirstFormAndItsHighestRank) {
    SetProgress(4, false, 0, 0);
    info.OnShowInfor(4);
    EXPECT_EQ(info.txtHpTitle->text, "Max HP");
    EXPECT_EQ(info.txtKITitle->text, "Max KI");
    EXPECT_EQ(info.txtKI->text, std::to_string(Hero(4).rankup.MAX_KI[0]));
    EXPECT_NE(info.txtRank->text.find("Max rank"), std::string::npos);
    EXPECT_NE(info.txtRank->text.find(">SS</color>"), std::string::npos) << info.txtRank->text;  // ranks end at SS
    EXPECT_EQ(info.txtLevel->text, "Level 1/30");
    EXPECT_EQ(info.imgRank->look, "hero_rank_7");
    EXPECT_FALSE(info.objEffect[0]->activeSelf());
}

TEST_F(HeroPanels, LevelFeaturesUnlockByLevelAndAllAtTheFormsCap) {
    const auto& features = Hero(0).feature_atlevel;
    SetProgress(0, true, 9, 0);  // shown level 10, below the cap of 30
    strip->OnShow(0);
    EXPECT_EQ(strip->txtProgress->text, "10/60");
    for (std::size_t i = 0; i < features.size(); ++i) {
        // The comparison uses the shown level, one more than the stored 9, so a feature that
        // requires level 10 is already open.
        const bool locked = 10 < features[i].Level_Require;
        EXPECT_EQ(strip->levelStats[i]->objLock->activeSelf(), locked) << i;
        if (locked) {
            EXPECT_EQ(strip->levelStats[i]->txtDesc->text, "Lv" + std::to_string(features[i].Level_Require));
        }
    }
    EXPECT_EQ(strip->levelStats[0]->txtDesc->text, "");
    // At the form's cap the features open even where the required level is higher than the hero's,
    // and their rows show a percentage in place of "Lv" and a number.
    SetProgress(0, true, Hero(0).getMaxLevel_RankCurrent(), 0);  // at the form's cap
    strip->OnShow(0);
    for (std::size_t i = 1; i < features.size(); ++i) {
        EXPECT_FALSE(strip->levelStats[i]->objLock->activeSelf()) << i;
        EXPECT_NE(strip->levelStats[i]->txtDesc->text.find("%</color>"), std::string::npos);
    }
    // This is the first row after the hero's own features. The strip has eight rows, so the check
    // needs a hero with fewer features than that.
    EXPECT_EQ(strip->levelStats[features.size()]->txtDesc->text, "");  // rows past the features stay empty
}

// Row 7 exists in the layout but has no feature behind it, and -1 is no row at all; neither may
// open the tool tip. The tip may not have been created yet, so null counts as hidden. A click on a
// row with a feature does open it, and it closes by itself within 2.2 seconds.
TEST_F(HeroPanels, AFeatureButtonPastTheHerosRowsDoesNothing) {
    SetProgress(0, true, 0, 0);
    strip->OnShow(0);
    strip->OnBtnFeature(7);
    strip->OnBtnFeature(-1);
    EXPECT_TRUE(dialogs().toolTip() == nullptr || !dialogs().toolTip()->gameObject().activeSelf());
    EXPECT_TRUE(Click("DialogManager/Strip/Row2"));
    ASSERT_NE(dialogs().toolTip(), nullptr);
    EXPECT_TRUE(dialogs().toolTip()->gameObject().activeSelf());
    Seconds(2.2f);
    EXPECT_FALSE(dialogs().toolTip()->gameObject().activeSelf());
}

}  // namespace
