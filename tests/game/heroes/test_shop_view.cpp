// The hero screen in the running game: the story requirement's label, what
// a level-up, an unlock and a choice charge and store (in one save, kept by
// a relaunch), every refusal charging nothing, the evolve warning leading to
// the rank-up dialog, the input blocker of the effect, the carousel's start,
// the shop buttons' tabs, the guided overlay and the keyboard.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/input/TouchControls.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/serial/TimeSpan.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ConfigDailyMission.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/ConfigUpgradeHero.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/HeroDataRecord.h"
#include "game/core/Localize.h"
#include "game/heroes/HeroesDebug.h"
#include "game/heroes/ShopItem.h"
#include "game/heroes/ShopView.h"
#include "game/ui/DialogManager.h"
#include "game/shop/MessageShopViewDialog.h"
#include "game/ui/MessageDialog.h"
#include "game/ui/MessageWithOptionDialog.h"
#include "game/ui/PopupIapParams.h"
#include "game/ui/TutorialView1.h"
#include "game/ui/ViewManager.h"
#include "tests/game/rewards/GameLaunches.h"

using namespace game;
using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::SetInt;
using TypeMission = ConfigDailyMissionRecord::TypeMission;

namespace {

// Stands in for the shop popup, to read the tab it was asked for.
class ShopPopupProbe : public BaseDialog {
public:
    // Static because the popup is created from a template and the tests hold no pointer to it. The
    // list outlives each popup and game, so SetUp has to clear it.
    static inline std::vector<PopupIapParams::TypePopup> asked;
    // Parameters that are null or of another kind are noted as PACKS, so a plain opening and an
    // explicit request for the packs look the same in the list.
    void Setup(std::shared_ptr<DialogParams> params) override {
        BaseDialog::Setup(params);
        auto p = std::dynamic_pointer_cast<PopupIapParams>(params);
        asked.push_back(p ? p->targetPanel : PopupIapParams::TypePopup::PACKS);
    }
};

// Launches a game for each test and puts progress, balances and story in place before the screen
// opens. Open and StandOn then bring a hero to the front, and Relaunch in some tests shows what
// was really stored.
class HeroScreen : public launches_test::GameLaunches {
protected:
    void SetUp() override {
        Launch();
        // With the key at 2 the guided overlay counts as done and does not cover the buttons.
        // Tests about the overlay set it back to 0.
        SetInt("ShopView", 2);  // the overlay has tests of its own
        ShopPopupProbe::asked.clear();
    }
    static DataManager& data() { return DataManager::I(); }
    static const HeroDataRecord& Hero(int id) { return *ConfigDataManager::Hero(id); }
    static const ConfigUpgradeHeroRecord& Prices() { return ConfigDataManager::UpgradeRecord(); }
    // Writes the hero's stored keys directly, past all checks and charges. The suffixes must match
    // those the hero record reads, and only the last one begins with a dot. Level and rank-ups
    // count from zero.
    static void SetProgress(int id, bool unlocked, int level, int rankUps) {
        const auto& hero = Hero(id);
        SetInt(hero.saveKey + "unlock", unlocked ? 1 : 0);
        SetInt(hero.saveKey + "level", level);
        SetInt(hero.saveKey + ".rankuped", rankUps);
    }
    // Balances set to exactly these amounts.
    static void Balances(int coins, int gems, int tickets) {
        // Lives to the end of the function, so the three changes below fall under one deferred
        // save. Each passes the difference to the present balance, which may be negative.
        DataManager::DeferSave oneSave(data());
        data().AddMarev(coins - data().marev(), "cheat");
        data().AddDiamond(gems - data().diamond(), "cheat");
        data().AddTicketSpin(tickets - data().ticket_spin(), "cheat");
    }
    static void Fragments(int hero, int count) { data().AddFragment(hero, count - data().GetFragment(hero), "cheat"); }
    // Splits one running count of story levels into a chapter of 15 and a level within it, both
    // from zero. A total of 20 becomes map 1 and level 5.
    static void Story(int total) {
        data().SetMapCurrent(total / 15);
        data().SetLevelCurrent(total % 15);
    }

    // Has to be called before the shop popup is first opened, so that the resource name already
    // leads to the probe instead of the real layout.
    void RegisterShopPopup() {
        world().Service<engine::Resources>().RegisterTemplate("ui/Popup/PopupIAP", [](engine::World& w) -> engine::GameObject& {
            auto& root = w.CreateObject("PopupIAP");
            root.AddComponent<engine::RectTransform>().Stretch();
            root.AddComponent<ShopPopupProbe>();
            return root;
        });
    }
    // Waits for the view change to finish, for at most 120 frames, and then gives the new view two
    // more. If the change never ends, the caller's check of the current view fails instead of the
    // loop hanging.
    void Settle() {
        for (int i = 0; i < 120 && !ViewManager::I().IsIdle(); ++i) world().Step();
        world().StepFrames(2);
    }
    // The hero screen on screen, standing on hero `hero`.
    ShopView& Open(int hero) {
        // The fighting hero is set before the switch because the carousel takes its starting card
        // from it while the screen walks in.
        GameManager::I().SetPlayer(hero);
        ViewManager::I().SwitchView(ViewIndex::ShopView);
        Settle();
        auto* view = dynamic_cast<ShopView*>(ViewManager::I().currentView());
        EXPECT_NE(view, nullptr) << "the hero screen did not open";
        return *view;
    }
    // Stands the carousel on card `hero` and lets it settle.
    void StandOn(ShopView& view, int hero) {
        // Moves the carousel without changing the fighting hero. The 30 frames let the card
        // settle, as the buttons belong to the selected card.
        view.magnetic->SnapTo(hero);
        world().StepFrames(30);
        ASSERT_EQ(view.selected(), hero);
    }
    // An empty string stands for no dialog and also for a top dialog that is already hidden, so a
    // test can compare with a name without a null check.
    static std::string TopDialog() {
        BaseDialog* top = DialogManager::I().currentDialog();
        return top != nullptr && top->isShow ? DialogIndexName(top->dialogID) : "";
    }
    // The three message dialogs each have a msg text of their own, so each kind is tried in turn.
    // Another dialog on top, or none, gives an empty string.
    static std::string TopMessage() {
        BaseDialog* top = DialogManager::I().currentDialog();
        if (auto* m = dynamic_cast<MessageWithOptionDialog*>(top)) return m->msg->text;
        if (auto* m = dynamic_cast<MessageDialog*>(top)) return m->msg->text;
        if (auto* m = dynamic_cast<game::MessageShopViewDialog*>(top)) return m->msg->text;
        return "";
    }
    static void CloseDialogs() {
        while (DialogManager::I().currentDialog() != nullptr && DialogManager::I().currentDialog()->isShow)
            DialogManager::I().Hide();
    }
    // Steps until the effect lifts the input blocker, for at most 300 frames or five seconds at 60
    // a second. Callers check IsBlocked afterwards if the end matters.
    void PlayEffectOut(ShopView& view) {
        for (int i = 0; i < 60 * 5 && view.IsBlocked(); ++i) world().Step();
    }
    static int Missions(TypeMission type) { return data().GetDailyMission(static_cast<int>(type)).number_; }
};

// The requirement counts levels from zero across chapters of 15: chapter is n / 15 + 1 and level n
// % 15 + 1. So 29 gives 1 + 1 and 14 + 1, read as 2.15, and 30 starts chapter 3. The cases stand
// on both sides of each chapter's edge.
TEST_F(HeroScreen, TheStoryRequirementReadsChapterDotLevel) {
    const struct { int require; const char* label; } cases[] = {
        {0, "1.1"}, {14, "1.15"}, {15, "2.1"}, {29, "2.15"}, {30, "3.1"}, {44, "3.15"}};
    for (const auto& c : cases) EXPECT_EQ(ShopView::RequireLabel(c.require), c.label) << c.require;
}

// A price of zero or below gives 1 and avoids the division. Above that the quotient is not
// limited, so 4 of 2 gives 2.
TEST_F(HeroScreen, AFillDividesByThePriceAndAPriceOfNothingIsAFullBar) {
    const struct { int have, target; float fill; } cases[] = {{0, 0, 1}, {3, 0, 1}, {0, -2, 1}, {1, 2, 0.5f}, {4, 2, 2}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(ShopItem::Fill(c.have, c.target), c.fill) << c.have << "/" << c.target;
    // Hero 0's fragment unlock costs nothing: a locked hero 0 shows a full unlock bar.
    ASSERT_EQ(Prices().GetFragmentUnlock(0).value, 0);
    SetProgress(0, false, 0, 0);
    ShopView& view = Open(0);
    ASSERT_TRUE(view.objFragmentBar->activeSelf());
    EXPECT_FLOAT_EQ(view.imgFragmentBar->fillAmount, 1.0f);
    EXPECT_EQ(view.txtFragmentBar->text, "0/0");
}

TEST_F(HeroScreen, HeroZerosFirstLevelUpCostsThreeHundredCoinsAndAFragmentAndSurvivesARelaunch) {
    SetProgress(0, true, 0, 0);
    Balances(1000, 0, 0);
    Fragments(0, 3);
    // Taken before the press, since only the increase by one is expected and not a particular
    // total.
    const int upgrades = Missions(TypeMission::UPGRADE_HERO);
    ShopView& view = Open(0);
    ASSERT_TRUE(view.btnUpgrade->gameObject().activeSelf());
    EXPECT_EQ(view.txtUpgradePrice->text, "300");
    ASSERT_TRUE(view.btnUpgrade->Press());
    EXPECT_EQ(data().marev(), 700);
    EXPECT_EQ(data().GetFragment(0), 2);
    EXPECT_EQ(Hero(0).getLevel(), 1);
    EXPECT_EQ(Missions(TypeMission::UPGRADE_HERO), upgrades + 1);
    // The effect plays over what is already stored: quit in the middle of it.
    EXPECT_TRUE(view.IsBlocked());
    // Quits while the effect still runs, so the coins, the fragment, the level and the mission
    // count must all have been stored at the press. The view reference belongs to the ended game
    // and is not used after this.
    Relaunch(engine::TimeSpan::FromSeconds(5));
    EXPECT_EQ(data().marev(), 700);
    EXPECT_EQ(data().GetFragment(0), 2);
    EXPECT_EQ(Hero(0).getLevel(), 1);
    EXPECT_EQ(Missions(TypeMission::UPGRADE_HERO), upgrades + 1);
}

// One refused purchase. Each case leaves one requirement short and meets the others that apply to
// its button, so the message can be traced to that requirement.
struct Refusal {
    const char* name;
    int hero;
    bool unlocked;
    int level;
    // The story value is the running count that Story splits into chapter and level; the others
    // are exact balances.
    int coins, gems, tickets, fragments, story;
    CurrencyType press;  // MAREVE: the level-up button; else that unlock button
    const char* dialog;  // what opens instead
    const char* says;    // a part of its message
};

class HeroScreenRefusals : public HeroScreen, public ::testing::WithParamInterface<Refusal> {};

TEST_P(HeroScreenRefusals, ShowTheirMessageAndChargeNothing) {
    const Refusal& r = GetParam();
    SetProgress(r.hero, r.unlocked, r.level, 0);
    Balances(r.coins, r.gems, r.tickets);
    Fragments(r.hero, r.fragments);
    Story(r.story);
    // Read back before the press and compared afterwards, so the check covers locked heroes as
    // well.
    const int level = Hero(r.hero).getLevel();
    ShopView& view = Open(r.hero);
    ASSERT_EQ(view.selected(), r.hero);
    // The handlers are called directly, because the matching button need not be visible or
    // pressable in a refused state.
    switch (r.press) {
        case CurrencyType::MAREVE: view.OnUpgradeHero(); break;
        default: view.UnlocFighter(r.press); break;
    }
    world().StepFrames(2);
    EXPECT_EQ(TopDialog(), r.dialog);
    EXPECT_NE(TopMessage().find(r.says), std::string::npos) << TopMessage();
    EXPECT_EQ(data().marev(), r.coins);
    EXPECT_EQ(data().diamond(), r.gems);
    EXPECT_EQ(data().ticket_spin(), r.tickets);
    EXPECT_EQ(data().GetFragment(r.hero), r.fragments);
    EXPECT_EQ(Hero(r.hero).getLevel(), level);
    EXPECT_EQ(Hero(r.hero).getUnlocked(), r.unlocked);
    // The blocker comes with the effect of a successful purchase; left up after a refusal it would
    // lock the screen.
    EXPECT_FALSE(view.IsBlocked());
}

// Several cases stand one below the limit: 299 of 300 coins, 299 of 300 gems, 4 of 5 tickets and
// 19 of 20 fragments. For hero 1's fragments, story 4 is refused with the label 1.6, which is
// count 5, and story 5 passes on to the fragment check.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeroScreenRefusals,
    ::testing::Values(
        Refusal{"TooFewCoins", 0, true, 0, 299, 0, 0, 5, 0, CurrencyType::MAREVE, "MessageWithOptionDialog", "Coins"},
        Refusal{"TooFewFragments", 0, true, 0, 5000, 0, 0, 0, 0, CurrencyType::MAREVE, "MessageShopViewDialog", "Fragments"},
        Refusal{"FormCap", 0, true, 29, 99999, 0, 0, 99, 99, CurrencyType::MAREVE, "MessageWithOptionDialog", "Evolve"},
        Refusal{"StoryNotFarEnoughForTheLevel", 0, true, 11, 99999, 0, 0, 99, 0, CurrencyType::MAREVE,
                "MessageWithOptionDialog", "Story Mode"},
        Refusal{"TooFewGems", 1, false, 0, 0, 299, 0, 0, 0, CurrencyType::GEM, "MessageWithOptionDialog", "Gems"},
        Refusal{"TooFewTicketsOffersTheWheel", 9, false, 0, 0, 0, 4, 0, 0, CurrencyType::TICKET_SPIN,
                "MessageWithOptionDialog", "Spin tickets"},
        Refusal{"StoryNotFarEnoughForTheFragments", 1, false, 0, 0, 0, 0, 20, 4, CurrencyType::FRAGMENT,
                "MessageWithOptionDialog", "1.6"},
        Refusal{"TooFewFragmentsToUnlock", 1, false, 0, 0, 0, 0, 19, 5, CurrencyType::FRAGMENT, "MessageShopViewDialog",
                "Fragments"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroScreen, TheLevelNeedingMoreStoryNamesItsChapterAndLevel) {
    // Hero 0 at level 11 needs story progress for its next level in the shipped table.
    SetProgress(0, true, 11, 0);
    const int require = Prices().GetCostUpgrade(0).LevelRequire();
    // If the table asked for no story here, the refusal could not come from it and the test would
    // prove nothing. The expected label is built from this value, so it follows the table.
    ASSERT_GT(require, 0);
    Balances(99999, 0, 0);
    Fragments(0, 99);
    ShopView& view = Open(0);
    view.OnUpgradeHero();
    world().StepFrames(2);
    EXPECT_NE(TopMessage().find(ShopView::RequireLabel(require)), std::string::npos) << TopMessage();
    EXPECT_EQ(Hero(0).getLevel(), 11);
}

// One purchase by each currency, with the balances before it on one line and those expected after
// it on the next.
struct Unlock {
    const char* name;
    int hero;
    CurrencyType currency;
    int gems, tickets, fragments, story;
    int gemsAfter, ticketsAfter, fragmentsAfter;
};

class HeroScreenUnlocks : public HeroScreen, public ::testing::WithParamInterface<Unlock> {};

TEST_P(HeroScreenUnlocks, ChargeOnceAndMakeTheHeroTheFightingHero) {
    const Unlock& u = GetParam();
    SetProgress(u.hero, false, 0, 0);
    Balances(0, u.gems, u.tickets);
    Fragments(u.hero, u.fragments);
    Story(u.story);
    const int unlocks = Missions(TypeMission::UNLOCK_HERO);
    // Opens on hero 0 and then moves to the locked hero, so the change of the fighting hero
    // afterwards can only come from the unlock.
    ShopView& view = Open(0);
    StandOn(view, u.hero);
    // Each currency has a button of its own, and tickets take the last branch.
    engine::Button* button = u.currency == CurrencyType::GEM         ? view.btnUnlockGem
                             : u.currency == CurrencyType::FRAGMENT ? view.btnUnlockFragment
                                                                     : view.btnUnlockTicket;
    ASSERT_TRUE(button->gameObject().activeSelf());
    ASSERT_TRUE(button->Press());
    EXPECT_TRUE(Hero(u.hero).getUnlocked());
    EXPECT_EQ(GameManager::I().player(), u.hero);
    EXPECT_EQ(data().diamond(), u.gemsAfter);
    EXPECT_EQ(data().ticket_spin(), u.ticketsAfter);
    EXPECT_EQ(data().GetFragment(u.hero), u.fragmentsAfter);
    EXPECT_EQ(Missions(TypeMission::UNLOCK_HERO), unlocks + 1);
    EXPECT_FALSE(view.btnSelect->gameObject().activeSelf());
    EXPECT_FALSE(button->gameObject().activeSelf());
    // A second press while the effect plays changes nothing.
    EXPECT_TRUE(view.IsBlocked());
    // Calls the handler and not the button, which is already hidden, so that the handler's own
    // guard is tested during the effect.
    view.UnlocFighter(u.currency);
    EXPECT_EQ(Missions(TypeMission::UNLOCK_HERO), unlocks + 1);
    // The next launch (and so the next fight) has it as the fighting hero.
    Relaunch(engine::TimeSpan::FromSeconds(2));
    EXPECT_EQ(GameManager::I().player(), u.hero);
    EXPECT_TRUE(Hero(u.hero).getUnlocked());
    EXPECT_EQ(data().diamond(), u.gemsAfter);
}

// The prices follow from the balances: 350 - 50 = 300 gems, 17 - 2 = 15 fragments and 7 - 2 = 5
// tickets. Each case starts with more than its price, so a second charge or a cleared balance
// would not give the expected rest.
INSTANTIATE_TEST_SUITE_P(
    Currencies, HeroScreenUnlocks,
    ::testing::Values(Unlock{"Gems", 1, CurrencyType::GEM, 350, 0, 0, 0, 50, 0, 0},
                      Unlock{"Fragments", 3, CurrencyType::FRAGMENT, 0, 0, 17, 3, 0, 0, 2},
                      Unlock{"Tickets", 9, CurrencyType::TICKET_SPIN, 0, 7, 0, 0, 0, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroScreen, TheEvolveWarningLeadsToTheRankUpDialog) {
    // One below the form's maximum is the last level the hero can hold in this form, because
    // levels count from zero. The next step is then the evolution and not a level-up.
    SetProgress(0, true, Hero(0).getMaxLevel_RankCurrent() - 1, 0);
    ASSERT_TRUE(Hero(0).isShowRankup());
    // Coins and fragments are ample, so the warning is due to the form's limit and not to the
    // price.
    Balances(99999, 0, 0);
    Fragments(0, 99);
    ShopView& view = Open(0);
    view.OnUpgradeHero();
    world().StepFrames(2);
    ASSERT_EQ(TopDialog(), "MessageWithOptionDialog");
    auto* warning = dynamic_cast<MessageWithOptionDialog*>(DialogManager::I().currentDialog());
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->msg->text, game::Localize("Other.WarningEvolve"));
    // Taking the option only moves on to the rank-up dialog. Neither coins nor rank may change
    // until that dialog's own button is pressed.
    warning->OnOption();
    world().StepFrames(2);
    EXPECT_EQ(TopDialog(), "PopupRankup");
    EXPECT_EQ(data().marev(), 99999);
    EXPECT_EQ(Hero(0).getRank_Upped(), 0);
}

TEST_F(HeroScreen, ChoosingAHeroStoresItAndHidesTheButton) {
    SetProgress(2, true, 0, 0);
    ShopView& view = Open(0);
    StandOn(view, 2);
    ASSERT_TRUE(view.btnSelect->gameObject().activeSelf());
    ASSERT_TRUE(view.btnSelect->Press());
    EXPECT_EQ(GameManager::I().player(), 2);
    EXPECT_FALSE(view.btnSelect->gameObject().activeSelf());
    // The mark has to move: the new card gains it and the old one loses it, without the screen
    // being opened again.
    EXPECT_TRUE(view.shopItems[2]->objActive->activeSelf());
    EXPECT_FALSE(view.shopItems[0]->objActive->activeSelf());
    // A locked hero cannot be chosen.
    EXPECT_FALSE(data().SelectHero(13));
    EXPECT_EQ(GameManager::I().player(), 2);
}

TEST_F(HeroScreen, TheBlockerComesDownWhenTheEffectEndsAndOnEveryWalkInAndOut) {
    SetProgress(0, true, 0, 0);
    Balances(5000, 0, 0);
    Fragments(0, 5);
    ShopView& view = Open(0);
    view.OnUpgradeHero();
    ASSERT_TRUE(view.IsBlocked());
    EXPECT_EQ(DumpHeroes()["screen"]["blocked"], true);
    // The level stays at 1 here, and the fragment count of 4 out of 5 checked later confirms that
    // this press was not charged either.
    view.OnUpgradeHero();  // ignored while the effect plays
    EXPECT_EQ(Hero(0).getLevel(), 1);
    PlayEffectOut(view);
    EXPECT_FALSE(view.IsBlocked());
    EXPECT_EQ(DumpHeroes()["screen"], (nlohmann::ordered_json{{"selected", 0}, {"blocked", false}, {"overlay", false}}));
    EXPECT_EQ(DumpHeroes()["heroes"][0]["fragments"], 4);

    view.OnUpgradeHero();
    ASSERT_TRUE(view.IsBlocked());
    EXPECT_EQ(Hero(0).getLevel(), 2);
    // Leaving in the middle of the effect: the next visit takes input at once.
    ViewManager::I().SwitchView(ViewIndex::MenuView);
    Settle();
    EXPECT_FALSE(view.objBlackPanel->activeSelf());
    ShopView& again = Open(0);
    EXPECT_FALSE(again.IsBlocked());
    again.OnUpgradeHero();
    EXPECT_EQ(Hero(0).getLevel(), 3);
}

TEST_F(HeroScreen, TheCarouselStartsOnTheFightingHeroOrTheNearestCard) {
    // The cards run from 0 to 13. An index beyond either end goes to the card at that end, so 99
    // starts on 13 and -3 on 0.
    const struct { int player; int selected; } cases[] = {{5, 5}, {0, 0}, {13, 13}, {99, 13}, {-3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.player);
        ShopView& view = Open(c.player);
        EXPECT_EQ(view.selected(), c.selected);
        EXPECT_EQ(view.magnetic->selectedIndex(), c.selected);
        // Leaves the screen between cases, because the starting card is chosen on walking in.
        ViewManager::I().SwitchView(ViewIndex::MenuView);
        Settle();
    }
}

TEST_F(HeroScreen, TheShopButtonsOpenTheShopPopupOnTheirTab) {
    // Comes before the first press of a shop button, so that the requests are recorded by the
    // probe.
    RegisterShopPopup();
    SetProgress(0, true, 0, 0);
    Balances(10, 0, 0);
    Fragments(0, 5);
    ShopView& view = Open(0);
    view.btnShop->Press();
    world().StepFrames(2);
    EXPECT_EQ(ViewManager::I().CurrentView(), ViewIndex::ShopView);  // never the template-less shop view
    // The shop popup has to be gone before the next step, which expects the offer to be the top
    // dialog.
    CloseDialogs();
    view.OnUpgradeHero();  // too few coins: the offer leads to the coin packs
    world().StepFrames(2);
    auto* offer = dynamic_cast<MessageWithOptionDialog*>(DialogManager::I().currentDialog());
    ASSERT_NE(offer, nullptr);
    offer->OnOption();
    world().StepFrames(2);
    view.OnShowChest();
    view.OnShowGemPacks();
    // The list holds the requests in the order made: the shop button, the coin offer, the chest
    // and the gem packs. An extra or missing opening would fail as well as a wrong tab.
    EXPECT_EQ(ShopPopupProbe::asked, (std::vector<PopupIapParams::TypePopup>{
                                         PopupIapParams::TypePopup::PACKS, PopupIapParams::TypePopup::COINS,
                                         PopupIapParams::TypePopup::CHEST, PopupIapParams::TypePopup::GEMS}));
}

TEST_F(HeroScreen, TheGuidedOverlayShowsTheLevelUpThenLeadsToTheChapters) {
    // SetUp marked the overlay as done; 0 makes it available again and must be set before the
    // screen walks in.
    SetInt("ShopView", 0);
    SetProgress(0, true, 0, 0);
    // Exactly the price of hero 0's first level, 300 coins and one fragment, so the guided
    // level-up can be bought and leaves nothing over.
    Balances(300, 0, 0);
    Fragments(0, 1);
    ViewManager::I().SwitchView(ViewIndex::MenuView);
    Settle();
    ShopView& view = Open(0);
    world().StepFrames(60);
    ASSERT_TRUE(TutorialView1::Running(view.tutorialView));
    // The key is already 2 while the overlay is still running, so the guide counts as shown from
    // its start and not from its completion.
    EXPECT_EQ(GetInt("ShopView", 0), 2);
    EXPECT_TRUE(view.tutorialView->IsLifted(0));
    // Clicked by path through the UI system instead of calling Press, so the button has to be
    // reachable while the overlay is up. The same holds for BtnBack below.
    ASSERT_TRUE(world().Service<engine::UiSystem>().ClickPath(view.btnUpgrade->gameObject().Path()));
    EXPECT_EQ(Hero(0).getLevel(), 1);
    EXPECT_EQ(data().marev(), 0);
    // The overlay goes on to its second step only after the effect has played out, so the effect
    // is awaited before looking for it.
    PlayEffectOut(view);
    world().StepFrames(30);
    EXPECT_TRUE(view.tutorialView->IsLifted(1));
    ASSERT_TRUE(world().Service<engine::UiSystem>().ClickPath(view.btnBack->gameObject().Path()));
    Settle();
    world().StepFrames(60);
    EXPECT_EQ(ViewManager::I().CurrentView(), ViewIndex::SelectMapView);
    EXPECT_EQ(GameManager::I().gameMode, GameMode::VERSUS);
    EXPECT_FALSE(TutorialView1::Running(view.tutorialView));
}

// One coin short of the first level. The guide could not be followed, so it does not start, and
// the key stays at 0 so that this visit does not use it up.
TEST_F(HeroScreen, WithoutAnAffordableLevelTheOverlayIsNotArmed) {
    SetInt("ShopView", 0);
    SetProgress(0, true, 0, 0);
    Balances(299, 0, 0);
    Fragments(0, 1);
    ShopView& view = Open(0);
    world().StepFrames(30);
    EXPECT_FALSE(TutorialView1::Running(view.tutorialView));
    EXPECT_EQ(GetInt("ShopView", 0), 0);
}

TEST_F(HeroScreen, TheKeysMoveAlongTheCardsAndThroughTheButtonsAndEnterPresses) {
    SetProgress(0, true, 0, 0);
    Balances(1000, 0, 0);
    Fragments(0, 2);
    ShopView& view = Open(0);
    auto& kit = world().Service<engine::TouchControls>();
    // Pushes the axis for one frame and releases it for the next. Without the release, repeated
    // calls would be one long push instead of separate moves.
    auto push = [&](std::string_view axis, float value) {
        kit.SetAxis(axis, value, engine::InputSource::Keyboard);
        world().Step();
        kit.SetAxis(axis, 0, engine::InputSource::Keyboard);
        world().Step();
    };
    push(engine::TouchControls::kHorizontal, 1);
    world().StepFrames(30);
    EXPECT_EQ(view.selected(), 1);
    push(engine::TouchControls::kHorizontal, -1);
    world().StepFrames(30);
    EXPECT_EQ(view.selected(), 0);
    // Every button shown is reached by the vertical keys.
    const std::vector<engine::Button*> buttons = view.FocusableButtons();
    std::vector<engine::Button*> reached;
    // Notes the focus before each push and pushes as often as there are buttons, so each one is
    // met once if the focus walks through them all in turn, wherever it starts.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        reached.push_back(view.focusedButton());
        push(engine::TouchControls::kVertical, -1);
    }
    for (engine::Button* b : buttons) EXPECT_NE(std::find(reached.begin(), reached.end(), b), reached.end()) << b->gameObject().Path();
    while (view.focusedButton() != view.btnUpgrade) push(engine::TouchControls::kVertical, -1);
    // Enter acts on the focused button, here the level-up. The price of 300 taken from 1000 shows
    // that it bought exactly one level.
    kit.PressButton("SUBMIT", engine::InputSource::Keyboard);
    world().Step();
    kit.ReleaseButton("SUBMIT", engine::InputSource::Keyboard);
    world().Step();
    EXPECT_EQ(Hero(0).getLevel(), 1);
    EXPECT_EQ(data().marev(), 700);
}

}  // namespace
