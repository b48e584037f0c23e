/*
 * Runs the boot screen from creation to the first scene change. Awake binds the widgets, picks the
 * language and starts the animated loading text. Start then opens a chain of Init calls, config
 * tables, then data, then game, where each callback starts the next link, so a link that does not
 * finish holds back the rest. The last link starts IEShowPlay, which builds views and dialogs
 * ahead of time and finally enables the play button. Pressing it runs InitGame, which picks the
 * tutorial, an update message or the main scene.
 */
#include "game/core/BootGameManager.h"

#include <cmath>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/input/TouchControls.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/resources/Resources.h"
#include "engine/text/UnicodeCase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/Languages.h"
#include "game/core/CurrentUser.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalGUI.h"
#include "game/core/LoadMainMenu.h"
#include "game/core/Localize.h"
#include "game/core/ProfileAssistant.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/DialogFocus.h"
#include "game/ui/DialogManager.h"
#include "game/ui/ViewManager.h"

namespace game {
namespace {

// Kept as a World service instead of in statics, so the flags belong to the current World and do
// not carry over to another.
struct BootSwitches {
    bool isTest = false;
    bool isFirstOpen = false;
};
BootSwitches& Switches() { return engine::World::Current().Service<BootSwitches>(); }

// A remote number as the boot compares it: truncated, and 0 when it is not a
// finite number that fits an integer.
int TruncatedRemote(double value) {
    // Both bounds are set on the value before truncation: 2147483647.9 passes and becomes
    // 2147483647, while 2147483648.0 gives 0. Casting a double whose truncated value does not fit
    // an int is undefined behaviour, so the test has to come before the cast.
    if (!std::isfinite(value) || value >= 2147483648.0 || value <= -2147483649.0) return 0;
    return static_cast<int>(value);
}

// Needs no BootGameManager instance, so the dialog callbacks that call it capture nothing. Without
// a Device service it does nothing.
void OpenStorePage() {
    if (auto* device = engine::World::Current().FindService<engine::Device>()) device->OpenURL(BootGameManager::StoreLink());
}

}  // namespace

bool BootGameManager::isTest() { return Switches().isTest; }
void BootGameManager::SetIsTest(bool value) { Switches().isTest = value; }
bool BootGameManager::isFirstOpen() { return Switches().isFirstOpen; }
void BootGameManager::SetIsFirstOpen(bool value) { Switches().isFirstOpen = value; }

// Goes from language code to row id to row, and returns the row's table name, which is what
// Localisation().SetLanguage expects.
const char* BootGameManager::LanguageColumn(int language) {
    return LanguageRowById(LanguageRowOfCode(language)).table;
}

// Only codes 22, 28 and 34 are kept as they are; anything else falls back to 10, so 28 gives 28
// and 15 gives 10.
int BootGameManager::DefaultLanguage(int systemLanguage) {
    return (systemLanguage == 22 || systemLanguage == 28 || systemLanguage == 34) ? systemLanguage : 10;
}

std::string BootGameManager::StoreLink() {
    // The remote configuration only hands out an id that looks like one.
    return "market://details?id=" + AnalyticsManager::instance().remote.app_id_android();
}

// ---------------------------------------------------------------- creation: steps 1 to 4

void BootGameManager::Awake() {
    // Its parts are its siblings on the boot canvas.
    engine::Bind(*this, txtVersion, "../TxtVersion");
    engine::Bind(*this, txtVersion2, "../TxtVersion2");
    engine::Bind(*this, txtLoading, "../TxtLoading");
    engine::Bind(*this, btnPlay, "../BtnPlay");
    engine::Bind(*this, objFakeLoading, "../FakeLoading");
    // The language has to be set before IEShowTxtLoading starts below, because that routine looks
    // its text up only once. It is also read before ClearCache can wipe the preferences, so this
    // run still uses the stored choice.
    ChooseLanguage();
    ApplyDeveloperSwitches();
    // Used only when the World has no Device service. With version_current at 7 the label would
    // then read "v.1.2.7".
    std::string version = "1.2";
    if (auto* device = world().FindService<engine::Device>()) version = device->Version();
    const std::string label = "v." + version + "." + std::to_string(version_current);
    // Bound parts are tested for null before each use, so a canvas that lacks one still gets
    // through the boot.
    if (txtVersion != nullptr) txtVersion->text = label;
    if (txtVersion2 != nullptr) txtVersion2->text = label;
    if (btnPlay != nullptr) {
        // Stays off until IEShowPlay has finished, since InitGame relies on managers that the Init
        // chain is still preparing.
        btnPlay->SetInteractable(false);
        btnPlay->onClick.AddListener([this] { InitGame(); });
    }
    PrepareTextAnimation();
    // The handle is kept because the routine never ends by itself; IEShowPlay stops it.
    loadingText_ = StartCoroutine(IEShowTxtLoading());
}

// Makes sure the loading text has a ClipPlayer, and adds the built-in clip only when the player
// has neither that clip nor a default one. An animation set up on the object is therefore left in
// place.
void BootGameManager::PrepareTextAnimation() {
    if (animTxtLoading == nullptr && txtLoading != nullptr) {
        animTxtLoading = txtLoading->gameObject().GetComponent<engine::ClipPlayer>();
        if (animTxtLoading == nullptr) animTxtLoading = &txtLoading->gameObject().AddComponent<engine::ClipPlayer>();
    }
    if (animTxtLoading == nullptr || animTxtLoading->HasClip(kTapToPlayClip) || !animTxtLoading->defaultClip.empty())
        return;
    // The tap-to-play text breathes: it swells a little and fades a little, once a second and a half.
    engine::ClipPlayer::Clip clip;
    clip.name = kTapToPlayClip;
    clip.length = 1.5f;
    clip.loop = true;
    // The clip holds a Ref and not a raw pointer, so each sample can check that the text still
    // exists before touching it.
    engine::Ref<engine::Text> label(txtLoading);
    clip.sample = [label](float, float normalized) {
        engine::Text* text = label.get();
        if (text == nullptr) return;
        // A cosine that starts and ends at rest: normalized 0 gives 0, 0.5 gives 1 and 1 gives 0
        // again, so the loop has no visible jump. At the midpoint the scale is 1.08 and the alpha
        // 0.65.
        const float wave = 0.5f - 0.5f * std::cos(normalized * 2.0f * 3.14159265f);
        const float scale = 1.0f + 0.08f * wave;
        text->transform().localScale = {scale, scale, 1};
        text->color.a = 1.0f - 0.35f * wave;
    };
    animTxtLoading->AddClip(std::move(clip));
    // Keeps the text moving at its normal pace even when the game's time scale is changed or zero.
    animTxtLoading->useUnscaledTime = true;
}

void BootGameManager::PlayTextAnimation() {
    if (animTxtLoading == nullptr) return;
    // The built-in clip wins when present, and is also the name used when there is no default
    // clip. The conditional yields a temporary string, which the const reference keeps alive until
    // the function returns.
    const std::string& name = animTxtLoading->HasClip(kTapToPlayClip) || animTxtLoading->defaultClip.empty()
                                  ? std::string(kTapToPlayClip)
                                  : animTxtLoading->defaultClip;
    animTxtLoading->Play(name);
}

void BootGameManager::Update() {
    // ready_ is set as the last step of IEShowPlay, so keys are ignored for as long as the button
    // is disabled.
    if (!ready_ || btnPlay == nullptr) return;
    // A dialog over the boot screen (the update message) takes the keys itself.
    if (DialogFocus::FocusRoot() != nullptr) return;
    const auto& kit = world().Service<engine::TouchControls>();
    // Goes through the button instead of calling InitGame directly, so keys and touches share one
    // path.
    if (kit.GetButtonDown("SCREEN_TAB") || kit.GetButtonDown("SUBMIT")) (void)btnPlay->Press();
}

void BootGameManager::ChooseLanguage() {
    auto& localisation = Localisation();
    if (auto text = world().Service<engine::Resources>().Load<engine::TextAsset>("Localization")) {
        localisation.Load(text->text);
    }
    int systemLanguage = 10;
    if (auto* device = world().FindService<engine::Device>()) systemLanguage = static_cast<int>(device->Language());
    // A stored choice wins over the device language, which only supplies the default.
    // LanguageColumn then turns the code into the table name.
    const int stored = engine::PlayerPrefs::GetInt(kLanguageKey, DefaultLanguage(systemLanguage));
    localisation.SetLanguage(LanguageColumn(stored));
}

void BootGameManager::ApplyDeveloperSwitches() {
    // The wipe also removes kFirstRunKey, so the next play press takes the tutorial route again
    // unless the test flag is set.
    if (ClearCache) {
        if (ProfileAssistant* assistant = ProfileAssistant::main()) assistant->ClearData();
        engine::PlayerPrefs::DeleteAll();
        // The new profile is saved after the wipe, so it is what a restart finds.
        if (auto user = CurrentUser::main()) user->Save();
        engine::PlayerPrefs::Save();
    }
    // InitGame reads this flag to decide whether the first-run tutorial is skipped.
    SetIsTest(_isTest);
    if (isUnlockLevel) {
        DataManager& data = DataManager::I();
        // Unlocks levels 0 to 14 on maps 0 to 2, 45 calls in all, each with 0 as the second
        // argument; later maps are untouched.
        for (int map = 0; map < 3; ++map)
            for (int level = 0; level < 15; ++level) data.OnUnlockedLevel(level, 0, map);
    }
}

engine::Routine BootGameManager::IEShowTxtLoading() {
    const std::string base = engine::ToUpper(Localize("Other.Loading"));
    // step cycles through 0, 1, 2, 3, so the text gains up to three dots and starts again every
    // two seconds. The loop has no exit and relies on StopCoroutine.
    for (int step = 0;; step = (step + 1) % 4) {
        if (txtLoading != nullptr) txtLoading->text = base + std::string(static_cast<std::size_t>(step), '.');
        co_await engine::WaitForSeconds{0.5f};
    }
}

// ---------------------------------------------------------------- first step: 5, then the chain

void BootGameManager::Start() {
    AudioManager::I().PlayMusic(MusicIndex::MENU);
    if (auto* device = world().FindService<engine::Device>()) {
        device->SetSleepTimeout(engine::Device::kSleepNever);
        device->SetTargetFrameRate(60);
    }
    // The callback runs only once all eight design tables are held. A missing table therefore
    // keeps the boot on the loading text, with the play button disabled.
    ConfigDataManager::I().Init([this] { EndInitConfig(); });
}

void BootGameManager::EndInitConfig() {
    DataManager::I().Init([this] { OnInitDataDone(); });
}

void BootGameManager::OnInitDataDone() {
    GameManager::I().Init([this] { OnGameDataDone(); });
}

void BootGameManager::OnGameDataDone() {
    AnalyticsManager::instance().OnStartAnalytics();
    // The minimum wait in IEShowPlay counts from this moment, not from the start of the scene.
    TimeLoad = world().clock().TimeSinceLevelLoad();
    StartCoroutine(IEShowPlay());
}

engine::Routine BootGameManager::IEShowPlay() {
    // The frame waits put the view and dialog creation into separate frames, so the loading text
    // can be drawn between the two heavy steps.
    co_await engine::EndOfFrame{};
    ViewManager::I().PreCreateViews();
    co_await engine::EndOfFrame{};
    DialogManager::I().PreCreateDialogs();
    co_await engine::EndOfFrame{};
    // Time spent creating views and dialogs counts towards the three seconds: with TimeLoad at 4.2
    // the wait ends once the clock reaches 7.2.
    co_await engine::WaitUntil{[this] { return world().clock().TimeSinceLevelLoad() - TimeLoad >= 3.0f; }};
    // One extra wait, not a loop: after two seconds the boot goes on whether or not a video is
    // ready.
    if (!AdsManager::I().IsVideoReady()) {
        engine::LogInfo("Waiting ads...");
        co_await engine::WaitForSeconds{2.0f};
    }
    // Must come before the new text is set, or the next half-second step would overwrite it with
    // the loading text.
    StopCoroutine(loadingText_);
    if (txtLoading != nullptr) txtLoading->text = engine::ToUpper(Localize("Other.TapToPlay"));
    PlayTextAnimation();
    if (btnPlay != nullptr) btnPlay->SetInteractable(true);
    ready_ = true;
}

// ---------------------------------------------------------------- step 8: the play button

void BootGameManager::InitGame() {
    // Once a scene is loading behind the curtain the boot screen is leaving:
    // a second press must not make the version check or a second route.
    if (GlobalGUI::I().loadMainMenu().IsLoading()) return;
    if (objFakeLoading != nullptr) objFakeLoading->SetActive(false);
    const int pack = AnalyticsManager::instance().remote.GetIDPackX2();
    // The key carries the pack number, so pack 3 gives "packgemx23". An existing value is left
    // alone, and a new pack number gets its own entry of 1.
    const std::string packKey = "packgemx2" + std::to_string(pack);
    if (!engine::PlayerPrefs::HasKey(packKey)) engine::PlayerPrefs::SetInt(packKey, 1);

    GameManager& game = GameManager::I();
    // On the first run the match is set up here and the tutorial loads at once, so the version
    // check below is not reached on that press.
    if (!engine::PlayerPrefs::HasKey(kFirstRunKey) && !isTest()) {
        game.SetPlayer(0);
        game.npc = 34;
        game.gameMode = GameMode::VERSUS;
        engine::PlayerPrefs::SetInt(kFirstRunKey, 1);
        GlobalGUI::I().loadMainMenu().ShowBackground(SceneIndex::Tutorial);
        return;
    }
    // Also marks test runs as started, so turning the test flag off later does not bring the
    // tutorial up.
    engine::PlayerPrefs::SetInt(kFirstRunKey, 1);

    const RemoteConfig& remote = AnalyticsManager::instance().remote;
    const int remoteVersion = TruncatedRemote(remote.GetDoubleValue(RemoteKey::VersionCurrent, RemoteValue::VersionCurrent));
    // Strictly lower: with version_current at 12, a remote 12.9 truncates to 12 and asks for
    // nothing, while 13 shows the message. An unusable remote number reads as 0.
    if (version_current < remoteVersion) {
        const int lock = TruncatedRemote(remote.GetDoubleValue(RemoteKey::LockUpdate, RemoteValue::LockUpdate));
        if (lock == 1) {
            auto params = std::make_shared<MessageDialogParams>();
            params->msg = Localize("Tutorial.UpdateGame");
            // Closing the message opens the store page and loads no scene, so the next press on
            // play runs the check and shows it again.
            DialogManager::I().ShowDialog(DialogIndex::MessageDialog, params).onClose = [] { OpenStorePage(); };
            return;  // stays on the boot screen
        }
        auto params = std::make_shared<MessageWithOptionDialogParams>();
        params->msg = Localize("Tutorial.UpdateGame");
        params->option = Localize("Tutorial.UpdateGame2");
        params->OnOptionButton = [] { OpenStorePage(); };
        // The optional update does not block: the option button opens the store, and closing the
        // dialog continues to the main scene.
        DialogManager::I().ShowDialog(DialogIndex::MessageWithOptionDialog, params).onClose = [this] { LoadMainScene(); };
        return;
    }
    LoadMainScene();
}

// Starts loading through the same object whose IsLoading guards InitGame, so later presses are
// ignored while it loads.
void BootGameManager::LoadMainScene() { GlobalGUI::I().loadMainMenu().ShowBackground(SceneIndex::MainScene); }

}  // namespace game
