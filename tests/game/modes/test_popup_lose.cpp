// The defeat popup on its shipped layout: what it shows and arms when it
// opens (the talent gate, the upgrade badge and tutorial, the sale offer),
// where each of its buttons leads, and the back key and keyboard reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/TouchControls.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/battle/TutorialScene.h"
#include "game/ui/TutorialView1.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/GameManager.h"
#include "game/modes/BoosterDialog.h"
#include "game/modes/LoseRules.h"
#include "game/modes/PopupLose.h"
#include "game/modes/SelectMapView.h"
#include "game/ui/PopupIapParams.h"
#include "game/ui/DialogFocus.h"
#include "tests/game/ui/ScreensFixture.h"

using namespace game;
using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::SetInt;

namespace {

// A dialog that keeps the parameters it was shown with.
class KeepingDialog : public BaseDialog {
public:
    // Tests read this through TopParams to check what a button handed to the dialog it opened.
    std::shared_ptr<DialogParams> params;
    // The base class gets a copy of the pointer first and the move comes last; the other way
    // round, BaseDialog::Setup would receive an empty pointer.
    void Setup(std::shared_ptr<DialogParams> p) override {
        BaseDialog::Setup(p);
        params = std::move(p);
    }
};

// Prefix for the button paths passed to Click. A button the tutorial overlay has lifted is no
// longer under it and needs its own path.
constexpr const char* kRoot = "ViewManager/PopupLose/Content/";

class Lose : public screens_test::Screens {
protected:
    // SetUp reads this to choose the wheel's template, so a derived fixture has to change it
    // before calling Lose::SetUp.
    bool wheelBuilt = true;  // the wheel's view has a template in this world

    void SetUp() override {
        Screens::SetUp();
        if (wheelBuilt) {
            RegisterView("CasinoView");
        } else {
            // A wheel whose template shows no view: the screen is not there.
            world.Service<engine::Resources>().RegisterTemplate(
                std::string(ViewManager::kViewRoot) + "/CasinoView",
                [](engine::World& w) -> engine::GameObject& { return FullScreen(w, "CasinoView"); });
        }
        // Each of these opens as a KeepingDialog, so the tests see which dialog came up and with
        // what parameters, without running the real one.
        for (const char* d : {"BoosterDialog", "PopupRemoveAds", "PopupPackMoney", "PackCombo",
                              "MessageDialog", "PopupIAP", "PopupConvert", "PopupTalent"})
            RegisterKeeping(d);
        // The hero and upgrade tables supply the prices that the badge and tutorial cases are
        // built around.
        ConfigDataManager::Install(ConfigDataManager::LoadTable<ConfigHeroData>(ConfigDataManager::kHeroDataPath));
        ConfigDataManager::Install(ConfigDataManager::LoadTable<ConfigUpgradeHero>(ConfigDataManager::kHeroUpgradePath));
        GameManager::I().SetPlayer(0);
        GameManager::I().gameMode = GameMode::VERSUS;
        SelectMapView::SetMapSelected(0);
        SelectMapView::SetLevelSelected(3);
        world.Step();
    }
    // The prefab name is captured by value because the template runs later, when a dialog is first
    // needed, and the caller's string may be gone by then.
    void RegisterKeeping(const std::string& prefab) {
        world.Service<engine::Resources>().RegisterTemplate(
            std::string(DialogManager::kDialogRoot) + "/" + prefab, [prefab](engine::World& w) -> engine::GameObject& {
                auto& root = FullScreen(w, prefab);
                root.AddComponent<KeepingDialog>();
                return root;
            });
    }
    // Shows the popup as a new defeat and runs one frame. The checks are EXPECT, since gtest's
    // ASSERT macros can't be used in a function that returns a value.
    PopupLose& ShowLose() {
        engine::GameObject* object = views().ShowLose();
        EXPECT_NE(object, nullptr);
        auto* popup = object != nullptr ? object->GetComponent<PopupLose>() : nullptr;
        EXPECT_NE(popup, nullptr);
        world.Step();
        return *popup;
    }
    // Gives the name from DialogIndexName, which need not be spelled like the prefab. A current
    // dialog that is no longer shown counts as none and gives "".
    [[nodiscard]] std::string Top() {
        BaseDialog* top = dialogs().currentDialog();
        return top != nullptr && top->isShow ? DialogIndexName(top->dialogID) : "";
    }
    // Null when no dialog is current, when it isn't a KeepingDialog, or when its parameters are of
    // another type, so callers assert on the result before using it.
    template <class P>
    std::shared_ptr<P> TopParams() {
        auto* top = dynamic_cast<KeepingDialog*>(dialogs().currentDialog());
        return top != nullptr ? std::dynamic_pointer_cast<P>(top->params) : nullptr;
    }
    // Dialogs can be stacked, so this hides one at a time until Top reports none. Top is asked
    // again without a frame in between; the single step comes at the end.
    void CloseDialogs() {
        while (!Top().empty()) dialogs().Hide();
        world.Step();
    }
    // Press and release each get their own frame, so the game sees the button down before it sees
    // it up.
    void Press(const char* button) {
        auto& kit = world.Service<engine::TouchControls>();
        kit.PressButton(button);
        world.Step();
        kit.ReleaseButton(button);
        world.Step();
    }
};

// ---------------------------------------------------------------- on opening

TEST_F(Lose, TheTalentButtonIsGreyAndWarnsUntilTheStoryReachesLevelFive) {
    struct Case {
        int chapter, level;
        bool grey;
        const char* opens;
    };
    // The cases sit on the edge of the gate: chapter 0 level 4 is still closed and level 5 opens
    // it. Chapter 1 level 0 shows that the chapter counts too, since a bare level check would keep
    // it closed.
    for (const Case c : {Case{0, 4, true, "MessageDialog"}, Case{0, 5, false, "popupTalent"},
                         Case{1, 0, false, "popupTalent"}}) {
        DataManager::I().SetMapCurrent(c.chapter);
        DataManager::I().SetLevelCurrent(c.level);
        SetInt(LoseRules::kCounterKey, -100);  // no sale offer in the way
        PopupLose& popup = ShowLose();
        ASSERT_NE(popup.imgTalent, nullptr);
        EXPECT_EQ(popup.imgTalent->grey, c.grey) << c.chapter << "." << c.level;
        // The grey button still takes the click: grey changes what it opens, a message in place of
        // the talent dialog, and doesn't disable it.
        ASSERT_TRUE(Click(std::string(kRoot) + "Ways/BtnTalent"));
        world.Step();
        EXPECT_EQ(Top(), c.opens) << c.chapter << "." << c.level;
        CloseDialogs();
    }
}

// Six defeats in a row are recorded first and judged afterwards, because the second defeat after
// an offer may go either way.
TEST_F(Lose, TheThirdDefeatSinceAnOfferAlwaysOpensOneAndRestartsTheCount) {
    std::vector<bool> offered;
    for (int defeat = 0; defeat < 6; ++defeat) {
        PopupLose& popup = ShowLose();
        offered.push_back(!popup.saleOffer().empty());
        if (offered.back()) {
            EXPECT_EQ(Top(), popup.saleOffer());
            EXPECT_EQ(GetInt(LoseRules::kCounterKey), 0);
        }
        // An offer left open would still be on top at the next defeat and be mistaken for that
        // defeat's own.
        CloseDialogs();
    }
    // Never the first after an offer, always by the third.
    int since = 0;
    // Replays the record with its own count. For no, yes, no, no, yes, no, the count runs 1, 2
    // (offer, back to 0), 1, 2, 3 (offer, back to 0), 1, and every check holds. A count of 2 is
    // deliberately left unchecked.
    for (std::size_t i = 0; i < offered.size(); ++i) {
        ++since;
        if (since == 1) {
            EXPECT_FALSE(offered[i]) << "defeat " << i + 1;
        }
        if (since == 3) {
            EXPECT_TRUE(offered[i]) << "defeat " << i + 1;
        }
        if (offered[i]) since = 0;
    }
}

TEST_F(Lose, TheTutorialFightNeverOffersASaleButStillCountsTheDefeat) {
    TutorialScene::SetTutorial(true);
    // Three defeats are enough to force an offer in a normal fight, so silence here comes from the
    // tutorial flag and not from chance.
    for (int defeat = 0; defeat < 3; ++defeat) {
        EXPECT_TRUE(ShowLose().saleOffer().empty());
        EXPECT_EQ(Top(), "");
    }
    // With no offer to set it back to 0, the counter keeps all three defeats.
    EXPECT_EQ(GetInt(LoseRules::kCounterKey), 3);
    TutorialScene::SetTutorial(false);
}

// The hero table's first hero is unlocked; its first level costs 300 coins
// and 1 fragment. Hero 1 unlocks for 300 gems, heroes 9 and 10 for spin tickets.
TEST_F(Lose, TheUpgradeBadgeAndTheUpgradeTutorial) {
    // keyBefore and keyAfter are values of the tutorial preference: 0 is not armed, 1 is armed for
    // a later defeat, 2 is done.
    struct Case {
        const char* name;
        int coins, fragments, gems, tickets, keyBefore;
        bool badge;
        int keyAfter;
    };
    // Badge and tutorial use different limits for the hero upgrade: 300 coins and 1 fragment arm
    // the tutorial, while the badge stays dark until there is more than that. A gem unlock is
    // different, as exactly 300 gems light the badge. The rows with 5 gems and 5 tickets use the
    // same amount to show that the two currencies aren't mixed up.
    const Case cases[] = {
        {"the exact price arms the tutorial but lights no badge", 300, 1, 0, 0, 0, false, 1},
        {"more than the price lights both", 301, 2, 0, 0, 0, true, 1},
        {"one coin short: neither", 299, 5, 0, 0, 0, false, 0},
        {"a fragment short: neither", 5000, 0, 0, 0, 0, false, 0},
        {"an affordable gem unlock lights the badge only", 0, 0, 300, 0, 0, true, 0},
        {"gems do not pay a spin-ticket unlock", 0, 0, 5, 0, 0, false, 0},
        {"spin tickets do", 0, 0, 0, 5, 0, true, 0},
        {"a tutorial already done stays done", 301, 2, 0, 0, 2, true, 2},
    };
    for (const Case& c : cases) {
        DataManager& data = DataManager::I();
        // The Add calls take a difference, so each balance is brought to the row's value whatever
        // the last row left. Going from 5000 coins to a row with 0 adds -5000.
        data.AddMarev(c.coins - data.marev(), "test");
        data.AddDiamond(c.gems - data.diamond(), "test");
        data.AddTicketSpin(c.tickets - data.ticket_spin(), "test");
        data.AddFragment(0, c.fragments - data.GetFragment(0), "test");
        SetInt(PopupLose::kTutorialViewKey, c.keyBefore);
        // Every row is another defeat, so the counter is pushed far down again to keep a sale
        // offer from opening.
        SetInt(LoseRules::kCounterKey, -100);
        PopupLose& popup = ShowLose();
        ASSERT_NE(popup.noteUpgrade, nullptr);
        EXPECT_EQ(popup.noteUpgrade->activeSelf(), c.badge) << c.name;
        EXPECT_EQ(GetInt(PopupLose::kTutorialViewKey), c.keyAfter) << c.name;
    }
}

// Armed by an earlier defeat, the overlay lifts the upgrade button; pressing
// it ends the overlay for good and leaves at once for the hero screen.
TEST_F(Lose, TheUpgradeOverlayLiftsTheButtonAndItsPressLeavesForTheHeroScreen) {
    // A key of 1 stands for the earlier defeat that armed the tutorial, so this showing starts the
    // overlay straight away.
    SetInt(PopupLose::kTutorialViewKey, 1);
    SetInt(LoseRules::kCounterKey, -100);
    PopupLose& popup = ShowLose();
    ASSERT_NE(popup.tutorialOverlay, nullptr);
    EXPECT_TRUE(popup.TutorialRunning());
    // The lift isn't expected at once; the overlay gets 30 frames to raise the button before the
    // test looks.
    world.StepFrames(30);
    EXPECT_TRUE(popup.tutorialOverlay->IsLifted(0));
    // The tutorial is already marked done here, before the button is pressed, so the mark doesn't
    // depend on the press.
    EXPECT_EQ(GetInt(PopupLose::kTutorialViewKey), 2);
    GameManager::I().defaultViewIndex = ViewIndex::None;
    // Lifted above the dimming, the button is pressed where it now stands.
    ASSERT_TRUE(Click("ViewManager/PopupLose/TutorialUpgrade/Layer/BtnUpgrade"));
    world.Step();
    EXPECT_FALSE(popup.TutorialRunning());
    EXPECT_EQ(GameManager::I().defaultViewIndex, ViewIndex::ShopView);
    // Done: the next defeat shows the popup without it.
    PopupLose& again = ShowLose();
    EXPECT_FALSE(again.TutorialRunning());
}

// ---------------------------------------------------------------- ways back

TEST_F(Lose, EachWayBackLeadsWhereItSays) {
    struct Case {
        const char* button;
        ViewIndex nextView;  // the view the main scene opens next (None: the battle stays)
        const char* dialog;  // the dialog opened over the popup ("" for none)
    };
    // The first three rows leave the battle and open no dialog; the other four open a dialog and
    // leave the next view alone.
    const Case cases[] = {
        {"Buttons/BtnHome", ViewIndex::MenuView, ""},
        {"Ways/BtnSpin", ViewIndex::CasinoView, ""},
        {"Ways/BtnUpgrade", ViewIndex::ShopView, ""},
        {"Buttons/BtnReplay", ViewIndex::None, "BoosterDialog"},
        {"Ways/BtnConvert", ViewIndex::None, "PopupConvert"},
        {"Shop/BtnCoins", ViewIndex::None, "PopupIAP"},
        {"Shop/BtnGems", ViewIndex::None, "PopupIAP"},
    };
    for (const Case& c : cases) {
        // Cleared for each row, or the ShopView left by the upgrade row would still be there when
        // the replay row expects None.
        GameManager::I().defaultViewIndex = ViewIndex::None;
        SetInt(LoseRules::kCounterKey, -100);
        PopupLose& popup = ShowLose();
        ASSERT_TRUE(Click(std::string(kRoot) + c.button)) << c.button;
        world.Step();
        EXPECT_EQ(GameManager::I().defaultViewIndex, c.nextView) << c.button;
        EXPECT_EQ(Top(), c.dialog) << c.button;
        // Leaving puts the popup away; a dialog opens over it.
        EXPECT_EQ(popup.gameObject().activeSelf(), c.nextView == ViewIndex::None) << c.button;
        CloseDialogs();
    }
}

TEST_F(Lose, TheReplayFightsTheSameLevelAgain) {
    // Map 2 and level 7 differ from the fixture's 0 and 3 and from each other, so neither stale
    // defaults nor swapped fields can pass.
    SelectMapView::SetMapSelected(2);
    SelectMapView::SetLevelSelected(7);
    SetInt(LoseRules::kCounterKey, -100);
    PopupLose& popup = ShowLose();
    ASSERT_TRUE(Click(std::string(kRoot) + "Buttons/BtnReplay"));
    world.Step();
    auto params = TopParams<BoosterDialogParams>();
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->eType, BoosterDialogParams::EType::REPLAY);
    EXPECT_EQ(params->PrevLevel, 7);
    EXPECT_EQ(params->PrevMap, 2);
    EXPECT_EQ(params->objDestroy, &popup.gameObject());
}

// Both buttons open the same PopupIAP, so the dialog's name can't tell them apart; the target
// panel in its parameters does.
TEST_F(Lose, TheShopButtonsOpenTheirOwnTab) {
    for (const auto& [button, panel] : {std::pair{"Shop/BtnCoins", PopupIapParams::TypePopup::COINS},
                                        std::pair{"Shop/BtnGems", PopupIapParams::TypePopup::GEMS}}) {
        SetInt(LoseRules::kCounterKey, -100);
        ShowLose();
        ASSERT_TRUE(Click(std::string(kRoot) + button));
        world.Step();
        auto params = TopParams<PopupIapParams>();
        ASSERT_NE(params, nullptr) << button;
        EXPECT_EQ(params->targetPanel, panel) << button;
        CloseDialogs();
    }
}

TEST_F(Lose, LeavingHappensOncePerShowing) {
    SetInt(LoseRules::kCounterKey, -100);
    PopupLose& popup = ShowLose();
    // The handlers are called directly because the popup is put away after the first one, while a
    // late press could still arrive.
    popup.OnHome();
    // Clearing the view after the first leave makes a second one visible: had OnSpin been obeyed,
    // CasinoView would appear here.
    GameManager::I().defaultViewIndex = ViewIndex::None;
    popup.OnSpin();  // a late second press
    EXPECT_EQ(GameManager::I().defaultViewIndex, ViewIndex::None);
    // The next showing may leave again.
    SetInt(LoseRules::kCounterKey, -100);
    ShowLose().OnSpin();
    EXPECT_EQ(GameManager::I().defaultViewIndex, ViewIndex::CasinoView);
}

// A way to a screen that is not built yet: the popup stays up, with the
// framework's line, and the battle is not left.
class LoseWithoutWheel : public Lose {
protected:
    void SetUp() override {
        // Has to come before Lose::SetUp, which registers one of the two wheel templates according
        // to this flag.
        wheelBuilt = false;
        Lose::SetUp();
        // Made once, the pool knows the template shows no view.
        views().SwitchView(ViewIndex::CasinoView);
        for (int i = 0; i < 30; ++i) world.Step();
    }
};

TEST_F(LoseWithoutWheel, TheWheelButtonKeepsThePopupAndSaysTheScreenIsNotThere) {
    SetInt(LoseRules::kCounterKey, -100);
    PopupLose& popup = ShowLose();
    GameManager::I().defaultViewIndex = ViewIndex::None;
    // Capture starts after SetUp has already tried the wheel once, so the line found below belongs
    // to this button press.
    engine::LogCapture log;
    ASSERT_TRUE(Click(std::string(kRoot) + "Ways/BtnSpin"));
    world.Step();
    EXPECT_TRUE(log.Contains("[ViewManager] Not found CasinoView"));
    EXPECT_EQ(GameManager::I().defaultViewIndex, ViewIndex::None);
    EXPECT_TRUE(popup.gameObject().activeSelf());
    // The other ways still work afterwards.
    ASSERT_TRUE(Click(std::string(kRoot) + "Buttons/BtnHome"));
    world.Step();
    EXPECT_EQ(GameManager::I().defaultViewIndex, ViewIndex::MenuView);
}

// ---------------------------------------------------------------- keys

TEST_F(Lose, TheBackKeyClosesADialogFirstThenGoesHome) {
    SetInt(LoseRules::kCounterKey, -100);
    PopupLose& popup = ShowLose();
    ASSERT_TRUE(Click(std::string(kRoot) + "Ways/BtnConvert"));
    world.Step();
    ASSERT_EQ(Top(), "PopupConvert");
    // Cleared so that a MenuView seen after either back press can only come from that press.
    GameManager::I().defaultViewIndex = ViewIndex::None;
    PressBack();
    EXPECT_EQ(Top(), "");
    EXPECT_TRUE(popup.gameObject().activeSelf()) << "only the dialog closed";
    EXPECT_EQ(GameManager::I().defaultViewIndex, ViewIndex::None);
    // With no dialog left to take it, the second press reaches the popup and acts like its Home
    // button.
    PressBack();
    EXPECT_FALSE(popup.gameObject().activeSelf());
    EXPECT_EQ(GameManager::I().defaultViewIndex, ViewIndex::MenuView);
}

TEST_F(Lose, TheKeyboardReachesEveryButton) {
    SetInt(LoseRules::kCounterKey, -100);
    PopupLose& popup = ShowLose();
    EXPECT_EQ(DialogFocus::FocusRoot(), &popup.gameObject());
    // The focus component sits on the dialog manager's object, not on the popup; the popup is only
    // the root it currently moves within.
    auto* focus = dialogs().gameObject().GetComponent<DialogFocus>();
    ASSERT_NE(focus, nullptr);
    world.Step();
    ASSERT_NE(focus->focused(), nullptr);
    EXPECT_EQ(focus->focused(), popup.btnReplay) << "the replay is where the keys start";
    std::vector<engine::Button*> reached;
    auto& kit = world.Service<engine::TouchControls>();
    // Each turn records the focus before moving right, so the starting button is the first entry.
    // The axis goes back to 0 for a frame so that every turn is a separate push and not one long
    // hold.
    for (int i = 0; i < 8; ++i) {
        reached.push_back(focus->focused());
        kit.SetAxis(engine::TouchControls::kHorizontal, 1);
        world.Step();
        kit.SetAxis(engine::TouchControls::kHorizontal, 0);
        world.Step();
    }
    // Eight different buttons found among eight records means each was visited exactly once. The
    // order isn't checked, apart from the start and the return to the replay button.
    for (engine::Button* b : {popup.btnReplay, popup.btnHome, popup.rtfShop, popup.rtfTalent, popup.btnConvert,
                              popup.rtfSpin, popup.btnCoinPacks, popup.btnGemPacks})
        EXPECT_NE(std::find(reached.begin(), reached.end(), b), reached.end());
    EXPECT_EQ(focus->focused(), popup.btnReplay) << "eight steps go round once";
    // Enter presses the focused button: the replay's booster dialog, which then takes the keys.
    Press("SUBMIT");
    EXPECT_EQ(Top(), "BoosterDialog");
    EXPECT_EQ(DialogFocus::FocusRoot(), &dialogs().currentDialog()->gameObject());
}

}  // namespace
