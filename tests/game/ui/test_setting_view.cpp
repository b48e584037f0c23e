// The settings dialog and the small menus in the running game: every switch
// committed at once and kept across a relaunch, music and notices following
// their switches, the language shown and picked, the rating prompt, the shop
// and credits buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/platform/Device.h"
#include "engine/platform/NotificationService.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/Localize.h"
#include "game/flow/BootGameManager.h"
#include "game/services/GameNotificationsManager.h"
#include "game/shop/PopupIAP.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/LoadUIView.h"
#include "game/ui/MessageDialog.h"
#include "game/ui/PopupLanguage.h"
#include "game/ui/RatingDialog.h"
#include "game/ui/SettingView.h"
#include "game/ui/ViewManager.h"
#include "tests/game/rewards/GameLaunches.h"
#include "tests/game/ui/FocusWalk.h"

using game::DataManager;
using game::DialogIndex;
using game::DialogManager;
using game::SettingView;

namespace {

// Whole launches of the game are driven here by pressing buttons by object path, and the outcome
// is read from the stored data, the log and the objects on screen. A typical test calls Open to
// show the settings and let two frames pass, then Click, which steps one more frame before the
// checks. The dialogs, views and data are reached through their shared I() instances, so a test
// sees the same state the buttons change. After Relaunch a dialog has to be opened again to be
// inspected. A second fixture at the end starts the game on a Japanese device instead.
constexpr const char* kSettings = "DialogManager/SettingView/Content/";

// SetUp launches the game, so each test starts with it already running and calls Relaunch only to
// see what was stored.
class Settings : public launches_test::GameLaunches {
protected:
    void SetUp() override { Launch(); }

    // The ASSERT macros work only in functions that return void, so a wrong or absent dialog is
    // reported with EXPECT here.
    SettingView& Open() {
        auto* view = dynamic_cast<SettingView*>(DialogManager::I().Show(DialogIndex::SettingView));
        EXPECT_NE(view, nullptr);
        world().StepFrames(2);
        return *view;
    }
    // The frame is stepped whether or not the click landed; the result tells the caller if the
    // path could be clicked.
    bool Click(const std::string& path) {
        const bool clicked = world().Service<engine::UiSystem>().ClickPath(path);
        world().Step();
        return clicked;
    }
    // Looks through the whole stack, so a dialog lying under another one counts too, as long as it
    // is still marked as shown.
    static bool Showing(DialogIndex id) {
        for (const auto& d : DialogManager::I().dialogStack())
            if (d->dialogID == id && d->isShow) return true;
        return false;
    }
};

TEST_F(Settings, EachSwitchIsCommittedAtOnceAndKeptAcrossARelaunch) {
    // Pointers to members let one loop run the same checks on each switch: the getter for the
    // stored value, and the object that is active while the switch is on.
    struct Case {
        const char* name;
        bool (DataManager::*stored)() const;
        engine::GameObject* SettingView::*on;
    };
    const Case cases[] = {
        {"Sound", &DataManager::isSoundOn, &SettingView::objSoundOn},
        {"Music", &DataManager::isMusicOn, &SettingView::objMusicOn},
        {"Vibrate", &DataManager::isVibrateOn, &SettingView::objVibrateOn},
        {"Notification", &DataManager::isNotification, &SettingView::objNotificationOn},
    };
    // The switches go off one after another and stay off: by the time Music is tried, Sound is
    // already stored as off, yet Music must still be on.
    for (const Case& c : cases) {
        SettingView& view = Open();
        EXPECT_TRUE((DataManager::I().*c.stored)()) << c.name << " is on for a new player";
        // ClickPath is called directly, not through Click, because Click steps a frame and would
        // hide a value that is only written at the frame's end.
        ASSERT_TRUE(world().Service<engine::UiSystem>().ClickPath(std::string(kSettings) + "Switches/" + c.name + "/Switch"))
            << c.name;
        EXPECT_EQ(engine::PlayerPrefs::Store().DirtyCount(), 0u) << c.name << " waits for no frame's end";
        EXPECT_FALSE((DataManager::I().*c.stored)()) << c.name;
        EXPECT_FALSE((view.*c.on)->activeSelf()) << c.name;
        world().Step();
        Relaunch(engine::TimeSpan::FromMinutes(1));
        EXPECT_FALSE((DataManager::I().*c.stored)()) << c.name << " after a relaunch";
        // The dialog is opened anew because the earlier reference belongs to the launch that has
        // ended.
        SettingView& again = Open();
        EXPECT_FALSE((again.*c.on)->activeSelf()) << c.name;
        // Closed again so that the next switch starts from a dialog that is not showing.
        DialogManager::I().Hide(again);
    }
}

TEST_F(Settings, MusicStopsAndStartsWithItsSwitch) {
    game::AudioManager& audio = game::AudioManager::I();
    // Music has to be playing first, or the switch would have nothing to stop.
    audio.PlayMusic(game::MusicIndex::MENU);
    ASSERT_TRUE(audio.isMusicPlaying());
    Open();
    const std::string music = std::string(kSettings) + "Switches/Music/Switch";
    ASSERT_TRUE(Click(music));
    EXPECT_FALSE(audio.isMusicPlaying());
    ASSERT_TRUE(Click(music));
    EXPECT_TRUE(audio.isMusicPlaying());
    // The track survives being switched off: the second click resumes the menu music without
    // another PlayMusic call.
    EXPECT_EQ(audio.currentMusic, game::MusicIndex::MENU);
}

TEST_F(Settings, NotificationsOffCancelsEveryScheduledNotice) {
    NoticesReady();
    auto& device = *world().FindService<engine::NotificationService>();
    // Without notices scheduled beforehand, the empty list after the click would prove nothing.
    ASSERT_FALSE(device.Scheduled().empty()) << "the come-back reminders are scheduled";
    Open();
    engine::LogCapture log;
    ASSERT_TRUE(Click(std::string(kSettings) + "Switches/Notification/Switch"));
    EXPECT_TRUE(device.Scheduled().empty());
    EXPECT_TRUE(log.Contains("isNotification_False"));
    // The dump is built after the click, and its notifications and settings sections must both
    // report the new value.
    const auto dump = world().Service<engine::StateDump>().Build();
    EXPECT_EQ(dump["notifications"]["setting"], false);
    EXPECT_EQ(dump["settings"]["notification"], false);
}

TEST_F(Settings, PickingJapaneseSwitchesEveryShownTextAndTheNextLaunchStartsInIt) {
    SettingView& view = Open();
    // The title is fetched once and kept, so the later check shows that the same object changes
    // its text without the dialog being reopened.
    auto* title = world().Find(std::string(kSettings) + "Title")->GetComponent<engine::Text>();
    EXPECT_EQ(title->text, "SETTINGS");
    EXPECT_EQ(view.txtCountryCurrent->text, "English");
    ASSERT_TRUE(Click(std::string(kSettings) + "Language/BtnLanguage"));
    ASSERT_TRUE(DialogManager::I().HasPopupLanguage());
    EXPECT_EQ(DialogManager::I().popupLanguageInstance()->selectedRow(), 0);
    // Opening the picker stores nothing, which leaves a player who never chooses without a stored
    // language.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(game::BootGameManager::kLanguageKey)) << "nothing stored before a pick";
    ASSERT_TRUE(Click("DialogManager/PopupLanguage/Content/Rows/Row2"));
    EXPECT_FALSE(DialogManager::I().HasPopupLanguage()) << "the picker closes";
    // The stored number is not the row's index: picking Row2 stores 22.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::BootGameManager::kLanguageKey), 22);
    EXPECT_EQ(title->text, "設定") << "the open dialog's texts follow at once";
    EXPECT_EQ(view.txtCountryCurrent->text, "日本語");
    EXPECT_EQ(view.imgCountryCurrent->look, "flag_ja");
    EXPECT_EQ(view.txtLanguage->text, "言語");

    Relaunch(engine::TimeSpan::FromMinutes(1));
    // The localisation table calls this language "Japan", while the settings show it as 日本語.
    EXPECT_EQ(game::Localisation().CurrentLanguage(), "Japan");
}

TEST_F(Settings, ALanguageOutsideTheFiveShowsAsEnglish) {
    // Written before the relaunch because the language is taken up when the game starts; 14 is a
    // value that no row of the picker stands for.
    engine::PlayerPrefs::SetInt(game::BootGameManager::kLanguageKey, 14);
    Relaunch(engine::TimeSpan::FromMinutes(1));
    SettingView& view = Open();
    EXPECT_EQ(view.txtCountryCurrent->text, "English");
    EXPECT_EQ(view.imgCountryCurrent->look, "flag_en");
    DialogManager::I().ShowPopupLanguage(nullptr);
    EXPECT_EQ(DialogManager::I().popupLanguageInstance()->selectedRow(), 0);
}

TEST_F(Settings, RatingYesOpensTheStorePageAndEndsThePromptsForGood) {
    ASSERT_NE(DialogManager::I().Show(DialogIndex::RatingDialog), nullptr);
    world().StepFrames(2);
    ASSERT_TRUE(Click("DialogManager/RatingDialog/Content/BtnYes"));
    EXPECT_FALSE(Showing(DialogIndex::RatingDialog));
    const auto& urls = world().FindService<engine::Device>()->OpenedUrls();
    ASSERT_EQ(urls.size(), 1u);
    // Searching for the prefix at position 0 only is a starts-with test, so the id after it is
    // left open.
    EXPECT_EQ(urls[0].rfind("market://details?id=", 0), 0u) << urls[0];
    EXPECT_EQ(DataManager::I().saveData.ratingCounter_, game::RatingDialog::kRated);
    Relaunch(engine::TimeSpan::FromMinutes(1));
    // Read after the relaunch, so this proves that the value was stored and not merely held in
    // memory.
    EXPECT_GT(DataManager::I().saveData.ratingCounter_, 11) << "stored: the result screens never ask again";
}

TEST_F(Settings, RatingNoThanksThePlayer) {
    ASSERT_NE(DialogManager::I().Show(DialogIndex::RatingDialog), nullptr);
    world().StepFrames(2);
    ASSERT_TRUE(Click("DialogManager/RatingDialog/Content/BtnNo"));
    auto* thanks = dynamic_cast<game::MessageDialog*>(DialogManager::I().currentDialog());
    ASSERT_NE(thanks, nullptr);
    EXPECT_EQ(thanks->dialogID, DialogIndex::MessageDialog);
    // Unlike a yes, a no leaves the counter at 0 and does not put an end to the prompts.
    EXPECT_EQ(DataManager::I().saveData.ratingCounter_, 0);
    EXPECT_TRUE(world().FindService<engine::Device>()->OpenedUrls().empty());
}

TEST_F(Settings, TheShopButtonOpensTheShopOnItsPacksOverTheSettings) {
    SettingView& view = Open();
    ASSERT_TRUE(Click(std::string(kSettings) + "Buttons/BtnShop"));
    auto* shop = dynamic_cast<game::PopupIAP*>(DialogManager::I().currentDialog());
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->isShow);
    EXPECT_EQ(shop->targetPanel, 0);
    ASSERT_TRUE(Click("DialogManager/PopupIAP/BtnBack"));
    // Comparing addresses shows that the same settings dialog comes back to the top, still shown,
    // and not a new one.
    EXPECT_EQ(DialogManager::I().currentDialog(), &view);
    EXPECT_TRUE(view.isShow);
}

TEST_F(Settings, TheSocialButtonOpensTheMakersPageInTheBrowser) {
    Open();
    ASSERT_TRUE(Click(std::string(kSettings) + "Buttons/BtnSocial"));
    const auto& urls = world().FindService<engine::Device>()->OpenedUrls();
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], SettingView::kSocialPageUrl) << "no social app on this device";
}

TEST_F(Settings, CreditsOpenFromTheSettingsAndCloseBackToTheScreenBelow) {
    game::ViewManager& views = game::ViewManager::I();
    // The help screen goes up first so that the credits have a screen to return to.
    views.SwitchView(game::ViewIndex::HelpView);
    world().StepFrames(20);
    Open();
    ASSERT_TRUE(Click(std::string(kSettings) + "Buttons/BtnCredit"));
    // Checked after the single frame that Click steps, well before the credits appear.
    EXPECT_FALSE(Showing(DialogIndex::SettingView)) << "the settings close first";
    // The change of screen runs behind the curtain and takes many frames, so the current view is
    // read only after it has had time to finish.
    world().StepFrames(90);
    ASSERT_EQ(views.CurrentView(), game::ViewIndex::CreditView);
    ASSERT_TRUE(Click("ViewManager/CreditView/Content/BtnClose"));
    world().StepFrames(90);
    EXPECT_EQ(views.CurrentView(), game::ViewIndex::HelpView);
    EXPECT_FALSE(game::GlobalGUI::I().loadUIView().gameObject().activeSelf()) << "the curtain is lifted";
}

TEST_F(Settings, CreditsWithNothingBelowLiftTheCurtainAndStay) {
    game::ViewManager& views = game::ViewManager::I();
    views.SwitchViewBehindCurtain(game::ViewIndex::CreditView);
    world().StepFrames(90);
    ASSERT_EQ(views.CurrentView(), game::ViewIndex::CreditView);
    // The case depends on an empty stack: the credits were opened directly, with no screen beneath
    // them.
    ASSERT_TRUE(views.stackView().empty());
    engine::LogCapture log;
    ASSERT_TRUE(Click("ViewManager/CreditView/Content/BtnClose"));
    world().StepFrames(60);
    // Closing is refused with a log line; the credits stay the current view and the curtain must
    // be up again, or the player would be stuck behind it.
    EXPECT_TRUE(log.Contains("no screen to go back to"));
    EXPECT_EQ(views.CurrentView(), game::ViewIndex::CreditView);
    EXPECT_FALSE(game::GlobalGUI::I().loadUIView().gameObject().activeSelf()) << "never left behind the curtain";
}

TEST_F(Settings, TheKeysReachEveryButtonOfTheSettingsAndThePicker) {
    Open();
    // The walk returns the paths of the objects that keyboard focus landed on, and each button is
    // then looked up in that set.
    const std::set<std::string> reached = focus_test::Walk(world(), 12);
    for (const char* button : {"Switches/Sound/Switch", "Switches/Music/Switch", "Switches/Vibrate/Switch",
                               "Switches/Notification/Switch", "Language/BtnLanguage", "Buttons/BtnShop",
                               "Buttons/BtnCredit", "Buttons/BtnSocial", "BtnClose"})
        EXPECT_TRUE(reached.count(std::string(kSettings) + button)) << button;
    // Enter acts on whatever has focus, so the language button is focused before the key is
    // pressed.
    ASSERT_TRUE(focus_test::FocusOn(world(), std::string(kSettings) + "Language/BtnLanguage"));
    focus_test::PressEnter(world());
    ASSERT_TRUE(DialogManager::I().HasPopupLanguage()) << "Enter opened the picker";
    // Walked again now that the picker is open, since its five rows, Row0 to Row4, were not there
    // the first time.
    const std::set<std::string> rows = focus_test::Walk(world(), 6);
    for (int row = 0; row < 5; ++row)
        EXPECT_TRUE(rows.count("DialogManager/PopupLanguage/Content/Rows/Row" + std::to_string(row))) << row;
}

// A device in Japanese with nothing stored: the game runs in Japanese, and
// the settings and the picker say so without storing anything.
class SettingsOnAJapaneseDevice : public ::testing::Test {
protected:
    // Options is static because it is called while the fixture is still being built, to set up
    // this member.
    testsupport::Launches launches{Options()};
    static testsupport::LaunchOptions Options() {
        testsupport::LaunchOptions options;
        // The Japanese device is put in place before the game is registered and the boot scene
        // loaded, so the language is already known when the game picks one.
        options.setUp = [](engine::World& world) {
            world.SetService<engine::Device>(
                std::make_unique<engine::Device>(engine::Device::Config{.language = engine::SystemLanguage::Japanese}));
            game::RegisterGame(world);
            world.scenes().LoadScene(game::SceneIndex::BootScene);
        };
        return options;
    }
};

TEST_F(SettingsOnAJapaneseDevice, ShowTheLanguageTheGameRunsIn) {
    engine::World& world = launches.Start();
    world.StepFrames(3);
    ASSERT_EQ(game::Localisation().CurrentLanguage(), "Japan");
    auto* view = dynamic_cast<SettingView*>(DialogManager::I().Show(DialogIndex::SettingView));
    ASSERT_NE(view, nullptr);
    world.StepFrames(2);
    EXPECT_EQ(view->txtCountryCurrent->text, "日本語");
    EXPECT_EQ(view->imgCountryCurrent->look, "flag_ja");
    DialogManager::I().ShowPopupLanguage(nullptr);
    // Row 2 is the same row the picking test clicks for Japanese, here selected from the device's
    // language alone.
    EXPECT_EQ(DialogManager::I().popupLanguageInstance()->selectedRow(), 2);
    // Showing the settings and the picker must not turn the device's language into a stored
    // choice.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(game::BootGameManager::kLanguageKey));
}

}  // namespace
