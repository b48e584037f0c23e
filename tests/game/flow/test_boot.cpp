/*
 * Takes the boot screen from its first step to the scene it leads to, covering the wait before
 * play is enabled, the version check, the first-launch tutorial, key presses and the language
 * choice. The Boot fixture builds a world with a configured device, loads the boot scene and
 * answers remote config from two numbers that a test can change later. A test then steps the world
 * until play is ready, calls InitGame or presses a key, and looks at the dialogs, the opened URLs
 * and the active scene. Services and stored settings are put in place before the scene loads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/AdService.h"
#include "engine/platform/Device.h"
#include "engine/platform/ScriptedAdService.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Localization.h"
#include "engine/text/UnicodeCase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameManager.h"
#include "game/flow/BootGameManager.h"
#include "game/flow/GameScenes.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/LoadMainMenu.h"
#include "game/ui/ViewManager.h"

using namespace game;

namespace {

class Boot : public ::testing::Test {
protected:
    std::unique_ptr<engine::World> world;
    BootGameManager* boot = nullptr;
    // Read anew at every request, so a test may set them after Start, as long as it does so before
    // InitGame. Left at 0 they bring up no update message.
    double remoteVersion = 0;
    double remoteLock = 0;

    // Can be called more than once in a test: world and boot are replaced, so references taken
    // from the earlier world must not be used afterwards.
    void Start(int systemLanguage = 10, bool firstRun = false, bool isTest = false) {
        world = std::make_unique<engine::World>();
        engine::Device::Config device;
        device.language = static_cast<engine::SystemLanguage>(systemLanguage);
        device.deviceId = "0123456789abcdef0123456789abcdef";
        world->SetService(std::make_unique<engine::Device>(device));
        // The mark has to be stored before the boot scene loads; leaving it out is what makes the
        // run a first launch.
        if (!firstRun) engine::PlayerPrefs::SetInt(BootGameManager::kFirstRunKey, 1);
        Prepare();
        RegisterGame(*world);
        world->scenes().LoadScene(SceneIndex::BootScene);
        boot = world->FindObjectOfType<BootGameManager>();
        ASSERT_NE(boot, nullptr);
        boot->SetIsTest(isTest);
        auto& analytics = AnalyticsManager::instance();
        analytics.IsInit = true;
        // Answers the two version keys from the fixture's fields and reports other keys as having
        // no value.
        analytics.remote.service = [this](const std::string& key) -> std::optional<RemoteConfig::Value> {
            if (key == RemoteKey::VersionCurrent) return remoteVersion;
            if (key == RemoteKey::LockUpdate) return remoteLock;
            return std::nullopt;
        };
    }
    virtual void Prepare() {}
    // Steps until the play button is enabled; returns the seconds it took.
    float StepUntilReady() {
        // Steps are counted at 60 a second, so 300 mean 5 s. The limit of 2000 returns about 33 s,
        // which breaks a test's upper bound instead of looping forever.
        int frames = 0;
        while (!boot->IsReady() && frames < 2000) {
            world->Step();
            ++frames;
        }
        return static_cast<float>(frames) / 60.0f;
    }
    void StepUntilScene(int buildIndex) {
        // Gives up quietly after 600 steps, or ten seconds, so callers check the active scene
        // themselves.
        for (int i = 0; i < 600 && world->scenes().ActiveScene().buildIndex != buildIndex; ++i) world->Step();
    }
};

}  // namespace

TEST_F(Boot, PlayIsEnabledAfterThreeSecondsAndTwoMoreWithoutAVideo) {
    Start();
    const float seconds = StepUntilReady();
    EXPECT_GE(seconds, 5.0f);
    // The slack of 0.2 s is 12 steps, far less than the two-second wait being told apart.
    EXPECT_LT(seconds, 5.2f);
    EXPECT_TRUE(boot->btnPlay->interactable());
    EXPECT_EQ(boot->txtLoading->text, engine::ToUpper(world->Service<engine::Localization>().Get("Other.TapToPlay")));
}

TEST_F(Boot, AReadyVideoSkipsTheExtraWait) {
    Start();
    auto ads = std::make_unique<engine::ScriptedAdService>(*world);
    ads->videoAvailable = true;
    // The base type is spelled out so that the scripted service is stored as the AdService, not
    // under its own type.
    world->SetService<engine::AdService>(std::move(ads));
    const float seconds = StepUntilReady();
    EXPECT_GE(seconds, 3.0f);
    EXPECT_LT(seconds, 3.2f);
}

// The advert stand-in takes its loading time: a video that loads within the
// first three seconds spares the wait, a slower one does not.
TEST_F(Boot, TheAdvertLoadingTimeDecidesTheExtraWait) {
    // With a delay of 4 s the video becomes ready during the two extra seconds, yet the wait still
    // runs to 5 s: once begun, it isn't cut short.
    for (const auto& [delay, lo, hi] : {std::tuple{1.0f, 3.0f, 3.2f}, std::tuple{4.0f, 5.0f, 5.2f}}) {
        Start();
        engine::AdSettings settings;
        settings.readyDelaySeconds = delay;
        world->SetService(std::make_unique<engine::AdService>(*world, settings));
        const float seconds = StepUntilReady();
        EXPECT_GE(seconds, lo) << "delay " << delay;
        EXPECT_LT(seconds, hi) << "delay " << delay;
    }
}

TEST_F(Boot, VersionLabelsShowAppVersionAndBuild) {
    Start();
    EXPECT_EQ(boot->txtVersion->text, "v.1.2.15");
    EXPECT_EQ(boot->txtVersion2->text, "v.1.2.15");
}

TEST_F(Boot, FirstLaunchGoesToTheTutorialFightWithoutAVersionCheck) {
    Start(10, /*firstRun=*/true);
    // High enough to bring up the update message if the version were checked, so the empty dialog
    // stack proves that the check was skipped.
    remoteVersion = 99;
    StepUntilReady();
    boot->InitGame();
    EXPECT_TRUE(DialogManager::I().dialogStack().empty());
    StepUntilScene(SceneIndex::Tutorial);
    EXPECT_EQ(world->scenes().ActiveScene().buildIndex, SceneIndex::Tutorial);
    EXPECT_EQ(GameManager::I().player(), 0);
    EXPECT_EQ(GameManager::I().npc, 34);
    EXPECT_EQ(GameManager::I().gameMode, GameMode::VERSUS);
    // Stored by the launch itself, so the next start no longer counts as the first.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(BootGameManager::kFirstRunKey), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("packgemx2" + std::to_string(RemoteValue::IDPackX2)), 1);
}

TEST_F(Boot, TestModeSkipsTheTutorialAndMakesTheVersionCheck) {
    // Both flags are set to show that test mode wins over the first launch.
    Start(10, /*firstRun=*/true, /*isTest=*/true);
    StepUntilReady();
    boot->InitGame();
    StepUntilScene(SceneIndex::MainScene);
    EXPECT_EQ(world->scenes().ActiveScene().buildIndex, SceneIndex::MainScene);
    EXPECT_EQ(ViewManager::I().CurrentView(), ViewIndex::MenuView);
}

TEST_F(Boot, ALockedUpdateKeepsThePlayerOnTheBootScreen) {
    Start();
    remoteVersion = 16.0;
    remoteLock = 1.9;  // the integer part counts
    StepUntilReady();
    boot->InitGame();
    ASSERT_EQ(DialogManager::I().dialogStack().size(), 1u);
    EXPECT_EQ(DialogManager::I().currentDialog()->dialogID, DialogIndex::MessageDialog);
    // Closing the message is what opens the store page; the boot scene stays active for the whole
    // second that follows.
    DialogManager::I().Hide();
    const auto* device = world->FindService<engine::Device>();
    ASSERT_EQ(device->OpenedUrls().size(), 1u);
    EXPECT_EQ(device->OpenedUrls()[0], "market://details?id=" + std::string(RemoteValue::APPID_ANDROID));
    world->StepFrames(60);
    EXPECT_EQ(world->scenes().ActiveScene().buildIndex, SceneIndex::BootScene);
    boot->InitGame();  // pressing again shows the message again
    EXPECT_EQ(DialogManager::I().dialogStack().size(), 1u);
}

TEST_F(Boot, AnOptionalUpdateOpensTheStoreAndStillLoadsTheMenu) {
    Start();
    // The lock value stays 0, so the newer version brings up the dialog with a choice instead of
    // the plain message.
    remoteVersion = 16.0;
    StepUntilReady();
    boot->InitGame();
    ASSERT_EQ(DialogManager::I().currentDialog()->dialogID, DialogIndex::MessageWithOptionDialog);
    ASSERT_TRUE(world->Service<engine::UiSystem>().ClickPath("DialogManager/MessageWithOptionDialog/Content/BtnOption"));
    EXPECT_EQ(world->FindService<engine::Device>()->OpenedUrls().size(), 1u);
    // The click both opened the store and let the launch go on, so no second InitGame is needed.
    StepUntilScene(SceneIndex::MainScene);
    EXPECT_EQ(world->scenes().ActiveScene().buildIndex, SceneIndex::MainScene);
}

TEST_F(Boot, ARemoteVersionIsComparedByItsIntegerPart) {
    Start();
    boot->version_current = 14;
    // Cut to 14 this equals the current version and no message appears; compared uncut, 14.9 would
    // count as newer.
    remoteVersion = 14.9;
    StepUntilReady();
    boot->InitGame();
    EXPECT_TRUE(DialogManager::I().dialogStack().empty());
    StepUntilScene(SceneIndex::MainScene);
    EXPECT_EQ(world->scenes().ActiveScene().buildIndex, SceneIndex::MainScene);
}

TEST_F(Boot, ARemoteVersionThatIsNotANumberReadsAsZero) {
    Start();
    // Infinity has no integer part; read as zero it is older than any current version and the
    // launch goes ahead.
    remoteVersion = std::numeric_limits<double>::infinity();
    StepUntilReady();
    boot->InitGame();
    EXPECT_TRUE(DialogManager::I().dialogStack().empty());
}

TEST_F(Boot, ASecondPressWhileTheSceneLoadsDoesNothing) {
    Start();
    StepUntilReady();
    int loads = 0;
    // Subscribed after the boot scene has loaded, so the count covers what the presses cause.
    world->scenes().sceneLoaded.Subscribe([&](const engine::SceneInfo&, engine::LoadSceneMode) { ++loads; });
    boot->InitGame();
    world->StepFrames(3);
    remoteVersion = 99;  // a newer version seen by a second press must not open the update message
    boot->InitGame();
    EXPECT_TRUE(DialogManager::I().dialogStack().empty());
    StepUntilScene(SceneIndex::MainScene);
    // An extra second after the menu has arrived, in which a second load would still be counted.
    world->StepFrames(60);
    EXPECT_EQ(loads, 1);
}

TEST_F(Boot, ASecondPressDuringTheFirstLaunchTutorialLoadLeavesTheTutorialAlone) {
    Start(10, /*firstRun=*/true);
    remoteVersion = 99;
    StepUntilReady();
    boot->InitGame();
    world->StepFrames(3);
    // If this press were handled as an ordinary launch it would meet version 99 and open the
    // update message over the tutorial load.
    boot->InitGame();
    EXPECT_TRUE(DialogManager::I().dialogStack().empty());
    StepUntilScene(SceneIndex::Tutorial);
    world->StepFrames(60);
    EXPECT_EQ(world->scenes().ActiveScene().buildIndex, SceneIndex::Tutorial);
    EXPECT_TRUE(DialogManager::I().dialogStack().empty());
}

TEST_F(Boot, TheTapToPlayTextAnimatesOnceTheGameIsReady) {
    Start();
    ASSERT_NE(boot->animTxtLoading, nullptr);
    // Half a second in, well before the three-second minimum, the text must still be at rest.
    world->StepFrames(30);
    EXPECT_FALSE(boot->animTxtLoading->isPlaying());
    StepUntilReady();
    EXPECT_TRUE(boot->animTxtLoading->IsPlaying(BootGameManager::kTapToPlayClip));
    const float before = boot->txtLoading->transform().localScale.x;
    world->StepFrames(20);
    EXPECT_NE(boot->txtLoading->transform().localScale.x, before);  // it moves
}

TEST_F(Boot, SpaceOrEnterPressesTapToPlay) {
    for (const char* key : {"SCREEN_TAB", "SUBMIT"}) {
        SCOPED_TRACE(key);
        // Each key gets a new world, since the first one ends in the tutorial and can't be pressed
        // from the boot screen again.
        Start(10, /*firstRun=*/true);
        auto& kit = world->Service<engine::TouchControls>();
        kit.PressButton(key, engine::InputSource::Keyboard);  // too early: nothing
        world->Step();
        kit.ReleaseButton(key, engine::InputSource::Keyboard);
        world->Step();
        EXPECT_FALSE(GlobalGUI::I().loadMainMenu().IsLoading());
        StepUntilReady();
        kit.PressButton(key, engine::InputSource::Keyboard);
        world->Step();
        kit.ReleaseButton(key, engine::InputSource::Keyboard);
        // No step follows the release, so the press itself must have started the loading.
        EXPECT_TRUE(GlobalGUI::I().loadMainMenu().IsLoading());
        StepUntilScene(SceneIndex::Tutorial);
        EXPECT_EQ(world->scenes().ActiveScene().buildIndex, SceneIndex::Tutorial);
    }
}

TEST_F(Boot, EnterOverTheUpdateMessagePressesTheMessageNotPlay) {
    Start();
    remoteVersion = 16.0;
    remoteLock = 1;
    StepUntilReady();
    boot->InitGame();
    ASSERT_EQ(DialogManager::I().dialogStack().size(), 1u);
    auto& kit = world->Service<engine::TouchControls>();
    world->Step();
    kit.PressButton("SUBMIT", engine::InputSource::Keyboard);
    world->Step();
    kit.ReleaseButton("SUBMIT", engine::InputSource::Keyboard);
    world->Step();
    EXPECT_TRUE(DialogManager::I().dialogStack().empty());  // the message's button closed it
    EXPECT_EQ(world->FindService<engine::Device>()->OpenedUrls().size(), 1u);
    // The key went to the message and stopped there; had it also reached the play button, the
    // locked update could be passed.
    EXPECT_FALSE(GlobalGUI::I().loadMainMenu().IsLoading());
}

TEST_F(Boot, TheCurtainShowsProgressAndHidesOnTheMainMenu) {
    Start();
    StepUntilReady();
    boot->InitGame();
    // The reference is used again after the scene change, so the curtain has to outlive the boot
    // scene.
    LoadMainMenu& curtain = GlobalGUI::I().loadMainMenu();
    EXPECT_TRUE(curtain.gameObject().activeSelf());
    StepUntilScene(SceneIndex::MainScene);
    world->StepFrames(30);
    EXPECT_FALSE(curtain.gameObject().activeSelf());
}

// One combination of device language and stored choice, with the localization column expected from
// it. An empty stored value means that the player hasn't chosen yet.
struct LanguageCase {
    int device;
    std::optional<int> stored;
    const char* column;
};

TEST_F(Boot, LanguageComesFromTheStoredChoiceOrTheDevice) {
    // A stored choice wins over the device: 39 gives "VietNam" when stored but "English" when it
    // is merely the device's language, and a stored 10 overrides device 22, which alone gives
    // "Japan".
    const std::vector<LanguageCase> cases = {
        {10, 39, "VietNam"}, {10, 15, "English"},  {34, std::nullopt, "TBN"},  {39, std::nullopt, "English"},
        {22, std::nullopt, "Japan"}, {28, std::nullopt, "BDN"}, {22, 10, "English"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // The old world is destroyed before the next one is built, so the two don't exist side by
        // side.
        world.reset();
        world = std::make_unique<engine::World>();
        engine::Device::Config device;
        device.language = static_cast<engine::SystemLanguage>(c.device);
        device.deviceId = "0123456789abcdef0123456789abcdef";
        world->SetService(std::make_unique<engine::Device>(device));
        // Written before the scene loads because the language is read straight afterwards, without
        // a step in between.
        if (c.stored) engine::PlayerPrefs::SetInt(BootGameManager::kLanguageKey, *c.stored);
        RegisterGame(*world);
        world->scenes().LoadScene(SceneIndex::BootScene);
        EXPECT_EQ(world->Service<engine::Localization>().CurrentLanguage(), c.column);
    }
}
