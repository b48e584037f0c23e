// The older mode screens: the mode picker that takes only versus, the hero
// pickers whose choice is the hero that fights, the versus picker's two
// turns, the refusals of missing design data, and the end-of-match view:
// its coins credited once, its revive charged only with a fight to resume,
// a declined revive video back on the view, and its ways out acting once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AdService.h"
#include "engine/platform/ScriptedAdService.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/InGameGUI.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/GameState.h"
#include "game/fighters/Hub.h"
#include "game/modes/ArcadeView.h"
#include "game/modes/BoosterDialog.h"
#include "game/modes/OlderModes.h"
#include "game/modes/RewardView.h"
#include "game/modes/SelectModeView.h"
#include "game/modes/StoryModeView.h"
#include "game/modes/VersusView.h"
#include "game/heroes/CharacterItem.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/DialogManager.h"
#include "game/ui/MessageDialog.h"
#include "game/ui/MessageWithOptionDialog.h"
#include "game/ui/TutorialView1.h"
#include "game/ui/ViewManager.h"
#include "support/TempDir.h"
#include "tests/game/battle/BattleFixture.h"

using namespace game;

namespace {

// Fixture for the older screens on top of the battle fixture. It adds the UI, English texts,
// scripted ads and the two managers, so a test can open a picker, press its buttons and then start
// the fight with what was chosen.
class OlderModesTest : public battle_test::Battle {
protected:
    // Borrowed: the World owns the service, so the pointer is good as long as the World is.
    engine::ScriptedAdService* ads = nullptr;

    void SetUp() override {
        Battle::SetUp();
        world.Service<engine::UiSystem>();
        if (auto text = world.Service<engine::Resources>().Load<engine::TextAsset>("Localization")) {
            world.Service<engine::Localization>().Load(text->text);
            // The tests compare messages and labels with English text, so the language is fixed.
            world.Service<engine::Localization>().SetLanguage("English");
        }
        // Takes the place of the World's ad service. A video then ends when the test says so and
        // with the outcome it names, which lets a test look at the state while the video is still
        // running.
        ads = &static_cast<engine::ScriptedAdService&>(
            world.SetService<engine::AdService>(std::make_unique<engine::ScriptedAdService>(world)));
        ads->videoAvailable = true;
        ConfigDataManager::I().Init(nullptr);
        AnalyticsManager::instance().IsInit = true;
        world.CreateObject("ViewManager").AddComponent<ViewManager>();
        world.CreateObject("DialogManager").AddComponent<DialogManager>();
        (void)AdsManager::I();
        // The pickers start from the stored difficulty, and the game object is shared with the
        // battle, so it is set to a known value.
        game.gameDifficult = GameDifficult::EASY;
        world.Step();
    }

    // Switches to the view, waits for the transition and hands the view back as V. V may be a base
    // class: OlderModeView serves the tests that go through several pickers.
    template <class V>
    V& Open(ViewIndex id) {
        ViewManager::I().SwitchView(id);
        Settle();
        auto* view = dynamic_cast<V*>(ViewManager::I().currentView());
        EXPECT_NE(view, nullptr) << ViewIndexName(id);
        return *view;
    }
    // Waits until no transition runs, for at most 120 frames, so a stuck switch shows up as a
    // failed check rather than an endless loop. The three extra steps let the new view run its
    // first updates.
    void Settle() {
        for (int i = 0; i < 120 && !ViewManager::I().IsIdle(); ++i) world.Step();
        Steps(3);
    }
    // The message of the dialog on top ("" when none is up).
    std::string TopMessage() {
        BaseDialog* top = DialogManager::I().CurrentDialog();
        // A dialog can still be the current one after it was hidden, so being active decides
        // whether it counts as up.
        if (top == nullptr || !top->gameObject().activeInHierarchy()) return {};
        if (auto* m = dynamic_cast<MessageDialog*>(top)) return m->msg != nullptr ? m->msg->text : std::string();
        if (auto* o = dynamic_cast<MessageWithOptionDialog*>(top)) return o->msg != nullptr ? o->msg->text : std::string();
        return DialogIndexName(DialogIndex::None);
    }
    void CloseDialogs() {
        while (BaseDialog* top = DialogManager::I().CurrentDialog()) {
            // Without this break a dialog that is hidden but still current would keep the loop
            // running for ever.
            if (!top->gameObject().activeInHierarchy()) break;
            DialogManager::I().Hide(*top);
            Steps(30);
        }
    }
    // Finds a cell by its hero, not by its place, because the layout puts unlocked heroes first.
    // Null when no cell has that hero.
    static CharacterItem* Cell(OlderModeView& view, int hero) {
        for (CharacterItem* cell : view.fighterList)
            if (cell->fighterIndex == hero) return cell;
        return nullptr;
    }
    // Calls the click handler directly, past any overlay or greyed look. A press that is refused
    // in these tests is therefore refused by the view's own logic.
    static void Press(engine::Button* b) {
        ASSERT_NE(b, nullptr);
        b->onClick.Invoke();
    }
    // Looks at the whole parent chain, so a button inside a hidden panel counts as not shown; a
    // null component does too.
    static bool Shown(const engine::Component* c) { return c != nullptr && c->gameObject().activeInHierarchy(); }
    // A fight lost in this World's battle, the revive not offered yet.
    InGameManager& LostFight() {
        InGameManager& battle = StartBattle();
        // A battle opens with a phase in which nobody fights yet; ending it before that is over
        // would not be a lost fight. StepUntil gives a negative number when the condition never
        // came.
        EXPECT_GE(StepUntil([&] { return battle.isFighting; }), 0);
        battle.RebornCounter = 0;
        battle.BattleEnd(false);
        // The end-of-match view chooses between win and defeat by this flag, so it has to agree
        // with the battle's result.
        game.isWin = false;
        return battle;
    }
};

}  // namespace

// The picker opens on versus at easy. The other three modes answer with a message and leave both
// the mode and its highlight alone, while the difficulty goes round and is handed to the game by
// GO.
TEST_F(OlderModesTest, TheModePickerTakesOnlyVersusAndCyclesTheDifficulty) {
    SelectModeView& view = Open<SelectModeView>(ViewIndex::SelectModeView);
    EXPECT_EQ(view.LBL_MODE_NAME->text, "VERSUS EASY MODE");
    EXPECT_EQ(view.LBL_RULE->text, ConfigDataManager::configGameMode()->GetRecord(1)->rule);
    EXPECT_TRUE(view.imgActives[1]->activeSelf());
    // The indexes of the refused modes; 1 is versus.
    for (int mode : {0, 2, 3}) {
        Press(view.btnModes[static_cast<std::size_t>(mode)]);
        Steps(30);
        EXPECT_EQ(TopMessage(), "Comming Soon!") << "mode " << mode;
        EXPECT_EQ(view.currentGameMode, GameMode::VERSUS);
        EXPECT_FALSE(view.imgActives[static_cast<std::size_t>(mode)]->activeSelf());
        CloseDialogs();
    }
    Press(view.btnModes[1]);
    EXPECT_EQ(TopMessage(), "");
    EXPECT_EQ(view.currentGameMode, GameMode::VERSUS);
    // Starting from EASY, four presses go through all difficulties and end on EASY again, which
    // shows the wrap after HELL.
    const char* cycle[] = {"MEDIUM", "HARD", "HELL", "EASY"};
    for (const char* next : cycle) {
        Press(view.btnDifficult);
        EXPECT_EQ(view.txtDifficult->text, next);
        EXPECT_EQ(view.LBL_MODE_NAME->text, std::string("VERSUS ") + next + " MODE");
    }
    // One step away from the starting value, so the check on the game's difficulty proves that the
    // choice was carried over.
    Press(view.btnDifficult);
    Press(view.btnGo);
    EXPECT_EQ(game.gameMode, GameMode::VERSUS);
    EXPECT_EQ(game.gameDifficult, GameDifficult::MEDIUM);
    Steps(60);  // the curtain comes down first
    Settle();
    EXPECT_EQ(ViewManager::I().CurrentView(), ViewIndex::SelectMapView) << "GO opens the chapter view";
}

// Each picker's chosen hero is the one the fight is made with.
TEST_F(OlderModesTest, ThePickersChoiceIsTheHeroThatFights) {
    // Unlocked before a picker opens, since the order of the cells and the right to choose the
    // hero both depend on it.
    ConfigDataManager::Hero(3)->setUnlocked();
    struct Case {
        ViewIndex view;
        GameMode mode;
    };
    for (const Case& c : {Case{ViewIndex::StoryModeView, GameMode::VERSUS}, Case{ViewIndex::ArcadeView, GameMode::ARCADE}}) {
        SCOPED_TRACE(ViewIndexName(c.view));
        // The first pass leaves hero 3 chosen; without the reset the second picker would start
        // with the expected answer already in place.
        game.SetPlayer(0);
        game.gameMode = c.mode;
        OlderModeView& view = Open<OlderModeView>(c.view);
        ASSERT_EQ(view.fighterList.size(), static_cast<std::size_t>(kHeroCount));
        EXPECT_EQ(view.fighterList[0]->gameObject().GetSiblingIndex(), 0);
        EXPECT_LT(Cell(view, 3)->gameObject().GetSiblingIndex(), Cell(view, 1)->gameObject().GetSiblingIndex())
            << "unlocked heroes come first";
        Press(Cell(view, 3)->btnSelect);
        EXPECT_TRUE(Cell(view, 3)->objActive->activeSelf());
        EXPECT_FALSE(Cell(view, 0)->objActive->activeSelf());
        EXPECT_EQ(view.player.name->text, ConfigDataManager::Hero(3)->name);
        EXPECT_EQ(game.player(), 0) << "browsing changes nothing yet";
        // The two pickers keep their start button under different names, so the view's type
        // decides which one is pressed.
        Press(c.view == ViewIndex::StoryModeView ? static_cast<StoryModeView&>(view).btnStart
                                                 : static_cast<ArcadeView&>(view).btnFight);
        EXPECT_EQ(game.player(), 3);
        EXPECT_NE(dynamic_cast<BoosterDialog*>(DialogManager::I().CurrentDialog()), nullptr) << "the fight goes through the booster dialog";
        EXPECT_EQ(data.saveData.lastHeroChoose_, 3);
        CloseDialogs();
        // Leaves the picker so that the next Open sets its view up from the start.
        ViewManager::I().SwitchView(ViewIndex::EmptyView);
        Settle();
    }
    // The fight is started once, after both pickers, and the player's picture in the battle
    // display is compared with the record of hero 3.
    InGameManager& battle = StartBattle();
    ASSERT_TRUE(battle.Player);
    EXPECT_EQ(InGameGUI::I().PlayerHub().avatarLook, ConfigDataManager::Hero(3)->getSprite2(true));
}

// The stage a picker shows is the arena its fight is built in; the story
// picker leaves the arena to the battle's rule (record 0 in the first chapter)
// whatever stage an earlier picker or the chapter map left behind.
struct StageCase {
    const char* name;
    ViewIndex view;
    GameMode mode;
    // Each press moves one stage on from stage 0, so for arcade and versus the number of presses
    // equals the expected arena.
    int stagePresses;
    int arena;
};

class OlderModesStage : public OlderModesTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(OlderModesStage, ThePickersStageIsTheFightsArena) {
    const StageCase& c = GetParam();
    game.gameMode = c.mode;
    // A leftover stage that matches no expected arena, so a picker that fails to reset it is
    // caught.
    game.map = 6;
    game.stagePicked = true;  // left by an earlier arcade fight
    OlderModeView& view = Open<OlderModeView>(c.view);
    // The row names a view, and the type found here decides which buttons exist. The story picker
    // has no stage button and goes straight to its start.
    if (auto* arcade = dynamic_cast<ArcadeView*>(&view)) {
        EXPECT_EQ(game.map, 0) << "the picker starts on the first stage";
        for (int i = 0; i < c.stagePresses; ++i) Press(arcade->btnStage);
        Press(arcade->btnFight);
    } else if (auto* versus = dynamic_cast<VersusView*>(&view)) {
        EXPECT_EQ(game.map, 0) << "the picker starts on the first stage";
        for (int i = 0; i < c.stagePresses; ++i) Press(versus->btnStage);
        EXPECT_EQ(versus->txtStage->text, ConfigDataManager::BattleMap(c.arena)->name);
        Press(versus->btnP1);
        // In training player two is already in after player one's press, and a second press would
        // take them out again.
        if (!versus->p2Choose) Press(versus->btnP2);
        Press(versus->btnStart);
    } else {
        Press(static_cast<StoryModeView&>(view).btnStart);
    }
    // This flag tells the battle whether to use the picked stage; the story picker has to clear
    // the one left over.
    EXPECT_EQ(game.stagePicked, c.view != ViewIndex::StoryModeView);
    CloseDialogs();
    InGameManager& battle = StartBattle();
    EXPECT_EQ(battle.arenaRecord, c.arena);
    EXPECT_EQ(DumpBattle()["arena"], c.arena);
}

// Seven presses reach stage 7, the last one before the wrap. The story row presses nothing and
// still expects arena 0, although stage 6 was left behind.
INSTANTIATE_TEST_SUITE_P(
    Pickers, OlderModesStage,
    ::testing::Values(StageCase{"Arcade", ViewIndex::ArcadeView, GameMode::ARCADE, 3, 3},
                      StageCase{"Survival", ViewIndex::ArcadeView, GameMode::SURVIVAL, 7, 7},
                      StageCase{"Versus", ViewIndex::VersusView, GameMode::VERSUS, 5, 5},
                      StageCase{"Training", ViewIndex::VersusView, GameMode::TRANING, 2, 2},
                      StageCase{"Story", ViewIndex::StoryModeView, GameMode::VERSUS, 0, 0}),
    [](const ::testing::TestParamInfo<StageCase>& info) { return std::string(info.param.name); });

// A locked hero's cell asks the record, offers the hero screen, and leaves the choice as it was.
TEST_F(OlderModesTest, ALockedHeroOffersTheHeroScreenAndStaysUnchosen) {
    struct Case {
        ViewIndex view;
        std::string message;
        std::string option;
    };
    const std::string name = "PELTHOR";  // hero 1, locked on a new profile
    // The test needs a locked hero; stopping here gives a clearer failure than a missing dialog
    // further down.
    ASSERT_FALSE(ConfigDataManager::Hero(1)->getUnlocked());
    for (const Case& c : {Case{ViewIndex::StoryModeView, name + " hasn't unlocked!!", "UNLOCK"},
                          Case{ViewIndex::ArcadeView, "This warrior hasn't unlocked!!", "Shop"}}) {
        SCOPED_TRACE(ViewIndexName(c.view));
        OlderModeView& view = Open<OlderModeView>(c.view);
        Press(Cell(view, 1)->btnSelect);
        Steps(30);
        EXPECT_EQ(TopMessage(), c.message);
        auto* offer = dynamic_cast<MessageWithOptionDialog*>(DialogManager::I().CurrentDialog());
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->optionText->text, c.option);
        // Both the choice and the highlight must stay with hero 0, otherwise the start button
        // would take a locked hero into the fight.
        EXPECT_EQ(view.currentIndex, 0);
        EXPECT_FALSE(Cell(view, 1)->objActive->activeSelf());
        // Asked before the option is pressed, since the answer decides which of the two outcomes
        // below is right.
        const bool heroScreen = ViewManager::I().CanShow(ViewIndex::ShopView);
        // Set up before the press, so it catches the line the press may write.
        engine::LogCapture log;
        offer->OnOption();
        Steps(60);  // the curtain
        Settle();
        if (heroScreen) {
            EXPECT_EQ(ViewManager::I().CurrentView(), ViewIndex::ShopView) << "the option opens the hero screen";
            ViewManager::I().SwitchView(ViewIndex::EmptyView);
            Settle();
        } else {
            // Until the hero screen is built: the framework's line, and the player stays on the picker.
            EXPECT_TRUE(log.Contains("[ViewManager] Not found ShopView"));
            EXPECT_EQ(ViewManager::I().CurrentView(), c.view);
        }
    }
}

TEST_F(OlderModesTest, TheStoryPickerOpensOnlyTheDifficultiesWon) {
    // Both numbers count from zero while the label counts from one: chapter 0, level 2 reads
    // "Level 1.3".
    GameState::SetLevelSelected(2);
    GameState::SetMapSelected(0);
    {
        StoryModeView& view = Open<StoryModeView>(ViewIndex::StoryModeView);
        EXPECT_EQ(view.currentDifficult, GameDifficult::EASY) << "no difficulty won: easy";
        EXPECT_EQ(view.txtLevel->text, "Level 1.3");
        Press(view.btnMode);
        EXPECT_TRUE(view.isShowSelectDif);
        EXPECT_EQ(view.heroPanelClip, "moveout_selecthero");
        EXPECT_EQ(view.txtDifficults[1]->color, view.colorLock);
        // A refused difficulty closes the selection and brings the hero panel back, just as an
        // accepted one would, but keeps the old difficulty.
        view.OnSelectDifficult(1);
        Steps(30);
        EXPECT_EQ(TopMessage(), "You must win the EASY difficulty level first!");
        EXPECT_EQ(view.currentDifficult, GameDifficult::EASY);
        EXPECT_FALSE(view.isShowSelectDif);
        EXPECT_EQ(view.heroPanelClip, "movein_selecthero");
        CloseDialogs();
    }
    // The second argument is the difficulty: medium (1) and hell (3) are marked, hard (2) is left
    // out. The gap shows that each one is judged by its own key and not by the highest one won.
    engine::PlayerPrefs::SetInt(DataManager::UnlockKey(2, 1, 1), 1);
    engine::PlayerPrefs::SetInt(DataManager::UnlockKey(2, 3, 1), 1);
    // The view reads the keys while it is set up, so it has to be left and opened again to see
    // them.
    ViewManager::I().SwitchView(ViewIndex::EmptyView);
    Settle();
    StoryModeView& view = Open<StoryModeView>(ViewIndex::StoryModeView);
    EXPECT_EQ(view.currentDifficult, GameDifficult::MEDIUM) << "the first difficulty won";
    EXPECT_EQ(view.txtMode->text, "MEDIUM");
    Press(view.btnMode);
    EXPECT_EQ(view.txtDifficults[3]->color, engine::Color::White());
    EXPECT_EQ(view.txtDifficults[2]->color, view.colorLock);
    Press(view.btnDifficults[3]);
    EXPECT_EQ(view.currentDifficult, GameDifficult::HELL);
    EXPECT_EQ(view.txtMode->text, "HELL");
    Press(view.btnStart);
    EXPECT_EQ(game.gameDifficult, GameDifficult::HELL);
}

// The two players choose in turn. Player one's press opens player two's turn, and only with both
// in does the start button lose its grey look and the stage selection come up.
TEST_F(OlderModesTest, PlayerTwoWaitsForPlayerOneAndStartWaitsForBoth) {
    game.gameMode = GameMode::VERSUS;
    VersusView& view = Open<VersusView>(ViewIndex::VersusView);
    EXPECT_EQ(view.txtP1->text, "SELECT");
    EXPECT_EQ(view.txtP2->text, "WAITING");
    EXPECT_EQ(view.txtTitle->text, "VERSUS MODE");
    Press(view.btnP2);
    EXPECT_EQ(view.txtP2->text, "WAITING") << "player two cannot act before player one";
    EXPECT_FALSE(view.p2Choose);
    Press(view.btnStart);
    EXPECT_EQ(DialogManager::I().CurrentDialog(), nullptr) << "no fight before both are in";
    Press(view.btnP1);
    EXPECT_EQ(view.txtP1->text, "CANCEL");
    EXPECT_EQ(view.txtP2->text, "SELECT");
    EXPECT_EQ(view.btnP2->gameObject().GetComponent<engine::Image>()->look, view.spriteButtonSelect[1]);
    Press(view.btnP2);
    EXPECT_TRUE(view.p2Choose);
    EXPECT_EQ(view.txtP2->text, "CANCEL");
    EXPECT_EQ(view.startClip, "animation");
    EXPECT_FALSE(view.btnStart->gameObject().GetComponent<engine::Image>()->grey);
    EXPECT_EQ(view.backgroundPanelClip, "selectmap");
    Press(view.btnP2);  // player two cancels
    EXPECT_FALSE(view.p2Choose);
    // Player two's button is a toggle, and taking the choice back has to lock the start again.
    EXPECT_TRUE(view.btnStart->gameObject().GetComponent<engine::Image>()->grey);
    view.OnBack();  // back to player one
    EXPECT_TRUE(view.p1Choose);
    EXPECT_EQ(view.txtP2->text, "WAITING");

    // In training player two is in as soon as player one is.
    ViewManager::I().SwitchView(ViewIndex::EmptyView);
    // The view is left first, so that it sets itself up again for the new mode.
    Settle();
    game.gameMode = GameMode::TRANING;
    VersusView& training = Open<VersusView>(ViewIndex::VersusView);
    EXPECT_EQ(training.txtTitle->text, "TRANING MODE");
    Press(training.btnP1);
    EXPECT_TRUE(training.p2Choose);
    // A single press of player one is enough here, and no booster dialog comes in between.
    Press(training.btnStart);
    Settle();
    EXPECT_EQ(ViewManager::I().CurrentView(), ViewIndex::PrepareFightView) << "training goes straight to the fight";
}

// Missing design data is refused with a line in the log; the screen keeps what it had.
TEST_F(OlderModesTest, MissingDesignDataIsRefusedWithALogLine) {
    game.gameMode = GameMode::ARCADE;
    ArcadeView& arcade = Open<ArcadeView>(ViewIndex::ArcadeView);
    EXPECT_EQ(arcade.txtReward->text, "x 800");
    Press(arcade.btnStage);
    EXPECT_EQ(game.map, 1);
    EXPECT_EQ(arcade.txtStage->text, "Sky Temple");
    // One press has already moved to stage 1; seven more go 2, 3 and on to 7, then back to 0, so
    // the table has eight records.
    for (int i = 0; i < 7; ++i) Press(arcade.btnStage);
    EXPECT_EQ(game.map, 0) << "the stage wraps after the last record";
    {
        // A game-mode table without the record.
        auto modes = std::make_shared<ConfigGameMode>(*ConfigDataManager::configGameMode());
        // Arcade at medium uses record 4 and at hard record 8, so the id goes up by four with each
        // difficulty. The table is copied before the erase because the installed one is shared and
        // const.
        std::erase_if(modes->records, [](const ConfigGameModeRecord& r) { return r.id == 4; });
        ConfigDataManager::Install(std::shared_ptr<const ConfigGameMode>(modes));
        engine::LogCapture log;
        arcade.OnSelectDifficult(1);
        // The old reward must not stay on the screen, as it would promise the amount of another
        // difficulty.
        EXPECT_EQ(arcade.txtReward->text, "x 0");
        EXPECT_TRUE(log.Contains("no game-mode record 4"));
    }
    {
        // An empty table leaves nothing to step to or wrap around, so the press has to be refused
        // before any record is looked up.
        auto maps = std::make_shared<ConfigBattleMap>();
        ConfigDataManager::Install(std::shared_ptr<const ConfigBattleMap>(maps));
        engine::LogCapture log;
        game.map = 0;
        Press(arcade.btnStage);
        EXPECT_EQ(game.map, 0);
        EXPECT_TRUE(log.Contains("the battle-map table is empty"));
    }
    // Puts the real stages back; the versus picker below needs them.
    ConfigDataManager::Install(ConfigDataManager::LoadTable<ConfigBattleMap>(ConfigDataManager::kBattleMapPath));
    game.gameMode = GameMode::VERSUS;
    VersusView& versus = Open<VersusView>(ViewIndex::VersusView);
    versus.OnSelectBackground(5);
    EXPECT_EQ(game.map, 5);
    EXPECT_TRUE(versus.backgroundMarks[5]->activeSelf());
    // The valid stages are 0 to 7, so -1 and 8 are the nearest values outside on either side, and
    // 100 is far off.
    for (int bad : {-1, 8, 100}) {
        // A capture for each value, so a line written for one cannot satisfy the check for the
        // next.
        engine::LogCapture log;
        versus.OnSelectBackground(bad);
        EXPECT_EQ(game.map, 5) << bad;
        EXPECT_TRUE(log.Contains("no battle map " + std::to_string(bad))) << bad;
    }
}

TEST_F(OlderModesTest, AWinsCoinsAreCreditedOnceAndTheWaysOutActOnce) {
    data.saveData.ratingCounter_ = 20;  // the rating prompt has had its turns
    game.gameMode = GameMode::ARCADE;
    game.gameDifficult = GameDifficult::MEDIUM;  // record 4: 1500
    game.isWin = true;
    game.isPrefectWin = true;
    // The balance is checked as a difference, so the test does not depend on what the profile
    // starts with.
    const int before = data.marev();
    RewardView& view = Open<RewardView>(ViewIndex::RewardView);
    EXPECT_TRUE(view.showsWin);
    EXPECT_EQ(view.txtReward->text, "x1500");
    EXPECT_EQ(view.txtBonus->text, "x5");
    // 1500 from the record plus the bonus of 5. It is paid before any button is pressed, so
    // closing the game on this screen loses nothing.
    EXPECT_EQ(data.marev(), before + 1505) << "credited as the view is set up";
    // Looks in the stored save text and not in memory, which shows that the credit has already
    // been written.
    EXPECT_NE(engine::PlayerPrefs::GetString(DataManager::kSaveKey, "").find("\"marev\":" + std::to_string(before + 1505)),
              std::string::npos)
        << "and saved";
    EXPECT_TRUE(Shown(view.btnContinue));
    EXPECT_FALSE(Shown(view.btnRebornDiamond));
    Press(view.btnVideo);
    ASSERT_TRUE(ads->EndWith(engine::AdOutcome::Completed));
    Steps(3);
    EXPECT_EQ(view.txtReward->text, "x3000");
    // Twice 1505 is 3010: the video adds the same sum once more, and its button goes so that it
    // cannot be used again.
    EXPECT_EQ(data.marev(), before + 3010) << "the video doubles both, credited as it is watched";
    EXPECT_FALSE(Shown(view.btnVideo));
    // Three presses before the next step, two on one button and one on another. Just the first may
    // act; if the main-menu press counted too, the default view checked below would differ.
    Press(view.btnContinue);
    Press(view.btnContinue);
    Press(view.btnMainMenu);
    Steps(5);
    EXPECT_EQ(data.marev(), before + 3010) << "leaving pays nothing more";
    EXPECT_EQ(game.defaultViewIndex, ViewIndex::ArcadeView) << "only the first press took its road";
    // Each mode goes back to the picker it came from; with the second argument set, arcade goes to
    // the chapter map instead.
    EXPECT_EQ(RewardView::ContinueView(GameMode::VERSUS, false), ViewIndex::StoryModeView);
    EXPECT_EQ(RewardView::ContinueView(GameMode::SURVIVAL, false), ViewIndex::ArcadeView);
    EXPECT_EQ(RewardView::ContinueView(GameMode::TRANING, false), ViewIndex::VersusView);
    EXPECT_EQ(RewardView::ContinueView(GameMode::ARCADE, true), ViewIndex::SelectMapView);
}

// The order matters: the view must find a lost fight before it takes the gems, or the player would
// pay for nothing.
TEST_F(OlderModesTest, TheGemReviveChargesOnlyWithAFightToResume) {
    data.AddDiamond(500, "test");
    game.gameMode = GameMode::ARCADE;
    game.isWin = false;
    {
        // No battle: the view is refused its revive and charges nothing.
        RewardView& view = Open<RewardView>(ViewIndex::RewardView);
        engine::LogCapture log;
        // Calls the handler directly, without looking at whether the button is shown, because no
        // battle exists yet at this point.
        view.OnRebornDiamond();
        EXPECT_EQ(data.diamond(), 500);
        EXPECT_TRUE(log.Contains("no lost fight to resume"));
    }
    InGameManager& battle = LostFight();
    RewardView& view = Open<RewardView>(ViewIndex::RewardView);
    EXPECT_FALSE(view.showsWin);
    EXPECT_EQ(view.txtReward->text, "x0");
    EXPECT_TRUE(Shown(view.btnRebornDiamond));
    EXPECT_FALSE(Shown(view.btnContinue));
    Press(view.btnRebornDiamond);
    // The revive costs 200: 500 gems become 300.
    EXPECT_EQ(data.diamond(), 300);
    EXPECT_EQ(battle.RebornCounter, 1) << "the revive is this fight's one";
    Settle();
    EXPECT_EQ(ViewManager::I().CurrentView(), ViewIndex::EmptyView);
    // The result has to be withdrawn, since a fight that still holds one counts as over.
    EXPECT_FALSE(battle.result().has_value()) << "the fight is on again";
    EXPECT_GE(StepUntil([&] { return battle.isFighting; }), 0);
    EXPECT_GT(battle.Player->HP(), 0);
    // A second press (a stale button) charges nothing.
    view.OnRebornDiamond();
    EXPECT_EQ(data.diamond(), 300);
}

// The revive video takes the result screen away while it runs, so a skipped one has to bring it
// back.
TEST_F(OlderModesTest, ADeclinedReviveVideoReturnsToTheResult) {
    game.gameMode = GameMode::ARCADE;
    InGameManager& battle = LostFight();
    RewardView& view = Open<RewardView>(ViewIndex::RewardView);
    Press(view.btnReborn);
    // The transition is finished before the ad ends, so the outcome arrives while the result view
    // is gone.
    Settle();
    ASSERT_TRUE(ads->EndWith(engine::AdOutcome::Skipped));
    Settle();
    EXPECT_EQ(ViewManager::I().CurrentView(), ViewIndex::RewardView) << "back on the result, not on a blank screen";
    // The skipped video used up nothing, so the same fight can still be revived by the second try
    // below.
    EXPECT_EQ(battle.RebornCounter, 0);
    EXPECT_TRUE(battle.result().has_value());
    // Watched this time: the fight goes on.
    Press(view.btnReborn);
    Settle();
    ASSERT_TRUE(ads->EndWith(engine::AdOutcome::Completed));
    Settle();
    EXPECT_EQ(battle.RebornCounter, 1);
    EXPECT_FALSE(battle.result().has_value());
}

// A kill at any moment of the end-of-match view: the next launch has the
// result's coins once, the video's share once it was watched.
TEST(OlderModesRelaunch, AKillAtAnyMomentOfTheResultPaysItsCoinsOnce) {
    testsupport::TempDir dir{"brawl-reward-view"};
    const std::filesystem::path live = dir / "live" / "prefs.db";
    std::filesystem::create_directories(live.parent_path());
    auto killedNow = [&](const std::string& name) {
        const std::filesystem::path folder = dir / name;
        std::filesystem::create_directories(folder);
        // SQLite may hold committed changes in the "-wal" file until they are merged into the main
        // one; a copy without it could miss the latest save.
        for (const char* suffix : {"", "-wal"}) {
            std::filesystem::path from = live;
            from += suffix;
            std::filesystem::path to = folder / "prefs.db";
            to += suffix;
            if (std::filesystem::exists(from)) std::filesystem::copy_file(from, to);
        }
        // Lives only inside the call. The test goes on using the managers of the outer World
        // afterwards, so DataManager::I() must answer for that one again once this one is gone.
        engine::World next;
        engine::InstallPreferences(next, engine::PreferenceStore::OpenFile(folder / "prefs.db"));
        DataManager::I().Init(nullptr);
        return DataManager::I().marev();
    };
    engine::World world;
    // The file has to be in place before DataManager is initialised, which loads the save from it.
    engine::InstallPreferences(world, engine::PreferenceStore::OpenFile(live));
    world.Service<engine::UiSystem>();
    auto* ads = &static_cast<engine::ScriptedAdService&>(
        world.SetService<engine::AdService>(std::make_unique<engine::ScriptedAdService>(world)));
    ads->videoAvailable = true;
    RegisterGameLayoutTypes(world);
    ConfigDataManager::I().Init(nullptr);
    DataManager::I().Init(nullptr);
    DataManager::I().saveData.ratingCounter_ = 20;
    AnalyticsManager::instance().IsInit = true;
    world.CreateObject("ViewManager").AddComponent<ViewManager>();
    world.CreateObject("DialogManager").AddComponent<DialogManager>();
    (void)AdsManager::I();
    GameManager& game = GameManager::I();
    game.gameMode = GameMode::ARCADE;
    game.isWin = true;
    world.Step();
    EXPECT_EQ(killedNow("before the result"), 0);
    ViewManager::I().SwitchView(ViewIndex::RewardView);
    for (int i = 0; i < 120 && !ViewManager::I().IsIdle(); ++i) world.Step();
    auto* view = dynamic_cast<RewardView*>(ViewManager::I().currentView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(killedNow("result shown"), 800);
    // Starts the video without ending it, so the next copy is taken while it is still running.
    view->X2();
    EXPECT_EQ(killedNow("during the video"), 800);
    ASSERT_TRUE(ads->EndWith(engine::AdOutcome::Completed));
    world.StepFrames(3);
    // Easy arcade pays 800 and the watched video the same again, which makes 1600.
    EXPECT_EQ(killedNow("after the video"), 1600);
    view->OnContinue();
    world.StepFrames(3);
    EXPECT_EQ(killedNow("leaving"), 1600);
    EXPECT_EQ(DataManager::I().marev(), 1600);
}

// Each choice differs from the default, so a dump that reported starting values would fail.
TEST_F(OlderModesTest, TheDumpShowsTheChosenModeHeroAndDifficulty) {
    ConfigDataManager::Hero(3)->setUnlocked();
    game.gameMode = GameMode::ARCADE;
    ArcadeView& view = Open<ArcadeView>(ViewIndex::ArcadeView);
    Press(Cell(view, 3)->btnSelect);
    view.OnSelectDifficult(2);
    Press(view.btnFight);
    const nlohmann::ordered_json dump = OlderModes::DumpState();
    EXPECT_EQ(dump["mode"], "ARCADE");
    EXPECT_EQ(dump["difficulty"], "HARD");
    EXPECT_EQ(dump["hero"], 3);
    ASSERT_TRUE(dump["view"].is_object());
    EXPECT_EQ(dump["view"]["name"], "ArcadeView");
    // The expected reward is read from record 8, arcade at hard, so the test still holds when the
    // amounts are changed.
    EXPECT_EQ(dump["view"]["reward"], "x " + std::to_string(ConfigDataManager::configGameMode()->GetRecord(8)->reward));
}

// The overlay the fight tutorial schedules: after two blocked seconds it lifts
// the first hero, then the fight button; the keys reach only what it lifts.
TEST_F(OlderModesTest, TheStoryPickersOverlayLiftsTheFirstHeroThenTheFightButton) {
    // 1 marks the overlay as due and 2 as done. It is set before the view opens, because the
    // set-up looks at it.
    engine::PlayerPrefs::SetInt("StoryModeView", 1);
    auto& kit = world.Service<engine::TouchControls>();
    // Down for one step and up for the next, so each call is a separate key press.
    auto submit = [&] {
        kit.PressButton("SUBMIT");
        world.Step();
        kit.ReleaseButton("SUBMIT");
        world.Step();
    };
    StoryModeView& view = Open<StoryModeView>(ViewIndex::StoryModeView);
    ASSERT_NE(view.tutorialView, nullptr);
    EXPECT_TRUE(view.objBlock->activeSelf()) << "input waits for the overlay";
    submit();
    EXPECT_EQ(DialogManager::I().CurrentDialog(), nullptr) << "a blocked screen takes no key";
    // The delay is in seconds and a second has 60 frames; the extra 60 frames give the overlay
    // time to appear and lift its first target.
    Steps(static_cast<int>(StoryModeView::kTutorialDelay * 60) + 60);
    EXPECT_FALSE(view.objBlock->activeSelf());
    ASSERT_TRUE(TutorialView1::Running(view.tutorialView));
    ASSERT_FALSE(view.tutorialView->tfShowTuts.empty());
    // Compares the addresses of the two objects, so it has to be the very cell and not one that
    // looks like it.
    EXPECT_EQ(&view.tutorialView->tfShowTuts[0]->gameObject(), &Cell(view, 0)->gameObject()) << "the first hero cell";
    EXPECT_TRUE(view.tutorialView->IsLifted(0));
    submit();  // Enter presses the lifted hero, not the fight button behind the dimming
    EXPECT_EQ(DialogManager::I().CurrentDialog(), nullptr);
    Steps(60);
    EXPECT_TRUE(view.tutorialView->IsLifted(1)) << "the hero chosen, the fight button is next";
    EXPECT_FALSE(view.tutorialView->IsLifted(0));
    submit();  // Enter now presses the fight button
    Steps(60);
    EXPECT_FALSE(TutorialView1::Running(view.tutorialView));
    // The view sets this value itself once the second press is made.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("StoryModeView", 0), 2) << "done: it never shows again";
    EXPECT_NE(dynamic_cast<BoosterDialog*>(DialogManager::I().CurrentDialog()), nullptr);
}

TEST_F(OlderModesTest, TheModePickersOverlayLiftsVersusThenGo) {
    engine::PlayerPrefs::SetInt("SelectModeView", 1);
    SelectModeView& view = Open<SelectModeView>(ViewIndex::SelectModeView);
    Steps(30);
    ASSERT_TRUE(TutorialView1::Running(view.tutorialView));
    EXPECT_TRUE(view.tutorialView->IsLifted(0));
    // Versus is already the chosen mode, yet the press still counts for the overlay and moves it
    // on to GO.
    Press(view.btnModes[1]);
    Steps(30);
    EXPECT_TRUE(view.tutorialView->IsLifted(1));
    Press(view.btnGo);
    Steps(30);
    EXPECT_FALSE(TutorialView1::Running(view.tutorialView));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SelectModeView", 0), 2);
}

// The arrows (or the stick) walk through every shown button of each screen,
// and Enter presses the highlighted one.
TEST_F(OlderModesTest, TheKeysReachEveryButtonOfEachScreen) {
    auto& kit = world.Service<engine::TouchControls>();
    game.isWin = true;
    data.saveData.ratingCounter_ = 20;
    for (ViewIndex id : {ViewIndex::SelectModeView, ViewIndex::StoryModeView, ViewIndex::ArcadeView, ViewIndex::VersusView,
                         ViewIndex::RewardView}) {
        SCOPED_TRACE(ViewIndexName(id));
        // The arcade picker is opened in its own mode; the other screens are opened in versus.
        game.gameMode = id == ViewIndex::ArcadeView ? GameMode::ARCADE : GameMode::VERSUS;
        OlderModeView& view = Open<OlderModeView>(id);
        Steps(30);  // the panels' moves done
        std::vector<engine::Button*> shown;
        // Buttons that are hidden, disabled or not interactable are left out, as the keys are not
        // meant to land on them.
        for (engine::Button* b : view.gameObject().GetComponentsInChildren<engine::Button>())
            if (b->isActiveAndEnabled() && b->IsInteractable()) shown.push_back(b);
        ASSERT_FALSE(shown.empty());
        std::vector<engine::Button*> reached;
        // One pass more than there are buttons, with the highlight noted before each move. A
        // button seen twice is noted once, so going round cannot make up for a missed one.
        for (std::size_t i = 0; i <= shown.size(); ++i) {
            if (view.focused() != nullptr && std::find(reached.begin(), reached.end(), view.focused()) == reached.end())
                reached.push_back(view.focused());
            kit.SetAxis(engine::TouchControls::kHorizontal, 1);
            world.Step();
            // Back to the middle after each push, so that the next one is a new move and not a
            // held stick.
            kit.SetAxis(engine::TouchControls::kHorizontal, 0);
            world.Step();
        }
        EXPECT_EQ(reached.size(), shown.size()) << "every button is reached";
        ViewManager::I().SwitchView(ViewIndex::EmptyView);
        Settle();
    }
    // Enter on the arcade picker's first highlight: its fight button, through the booster dialog.
    game.gameMode = GameMode::ARCADE;
    ArcadeView& arcade = Open<ArcadeView>(ViewIndex::ArcadeView);
    // The highlight must start on the fight button, since the key pressed next acts on whatever is
    // highlighted.
    EXPECT_EQ(arcade.focused(), arcade.btnFight);
    kit.PressButton("SUBMIT");
    world.Step();
    kit.ReleaseButton("SUBMIT");
    Steps(5);
    EXPECT_NE(dynamic_cast<BoosterDialog*>(DialogManager::I().CurrentDialog()), nullptr);
    EXPECT_EQ(arcade.focused(), nullptr) << "the dialog on top takes the keys";
}
