#pragma once
// The boot screen: chooses the language, loads the design tables and the saved
// data through a chain of completion callbacks, enables "tap to play" once the
// game is ready, and takes a first launch into the tutorial fight and every
// later one (after the version check) into the main menu.
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/core/Localize.h"

namespace engine {
class Button;
class ClipPlayer;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class BootGameManager : public engine::Component {
public:
    static constexpr const char* kFirstRunKey = "plova.first";
    static constexpr const char* kLanguageKey = kLanguagePrefKey;

    // Editor data of the boot scene.
    int version_current = 15;
    bool ClearCache = false;
    bool _isTest = false;
    bool isUnlockLevel = false;
    engine::Text* txtVersion = nullptr;
    engine::Text* txtVersion2 = nullptr;
    engine::Text* txtLoading = nullptr;
    // Played on txtLoading once the game is ready. Left empty, the label's
    // own clip player is used, or one is made with a gentle breathing clip.
    engine::ClipPlayer* animTxtLoading = nullptr;
    static constexpr const char* kTapToPlayClip = "TapToPlay";
    engine::Button* btnPlay = nullptr;
    engine::GameObject* objFakeLoading = nullptr;

    // Process-wide switches, kept per World.
    [[nodiscard]] static bool isTest();
    static void SetIsTest(bool value);
    [[nodiscard]] static bool isFirstOpen();
    static void SetIsFirstOpen(bool value);

    // Seconds since the boot scene loaded, taken when the start-up chain finished.
    float TimeLoad = 0;
    [[nodiscard]] bool IsReady() const { return ready_; }

    // The play button.
    void InitGame();

    // The localisation column for a stored "language" value.
    [[nodiscard]] static const char* LanguageColumn(int language);
    // The default "language" value for the device's system language.
    [[nodiscard]] static int DefaultLanguage(int systemLanguage);
    // The store page of the game (the remote application id when it looks like one).
    [[nodiscard]] static std::string StoreLink();

protected:
    void Awake() override;
    void Start() override;
    // Space, Enter or the gamepad's A press "tap to play" like a tap on the screen.
    void Update() override;

private:
    void ChooseLanguage();
    void ApplyDeveloperSwitches();
    void EndInitConfig();
    void OnInitDataDone();
    void OnGameDataDone();
    engine::Routine IEShowTxtLoading();
    engine::Routine IEShowPlay();
    void LoadMainScene();
    void PrepareTextAnimation();
    void PlayTextAnimation();

    engine::RoutineHandle loadingText_;
    bool ready_ = false;
};

}  // namespace game
