#pragma once
// The first-launch fight tutorial (scene 4): the battle scene with a scripted
// opening that unlocks the controls one at a time, each with its hint, and
// then lets the fight run as a normal one.
//
// Its flags are read all over the game (hero level and avatar, opponent AI,
// result popups...), so they live as per-World values: a fresh World starts
// with both off.
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/routine/Routine.h"
#include "game/core/GameState.h"
#include "game/core/SingletonMono.h"

namespace engine {
class World;
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The controls the tutorial gates, in the order of their gates.
enum class TutorialControl { Move, Attack, Block, Ki, Teleport, Charge, Wavo, Ultra, None };
inline constexpr int kTutorialControlCount = 8;

// What a step waits for before it ends.
enum class TutorialWait {
    Approach,  // the direction control moved, then the player near the opponent
    Presses,   // the step's control pressed `count` times
    Block,     // the player in the block state
    KiLevel,   // the step's control pressed, then the player's KI at least `ki`
    Hold,      // the step's control held
};

// One step of the scripted opening, as authored in the tutorial data.
struct TutorialStep {
    std::string name;
    TutorialControl control = TutorialControl::None;  // unlocked at entry, locked at exit
    TutorialWait wait = TutorialWait::Presses;
    int count = 1;
    float ki = 0;
    // Controls unlocked beside the step's own (a KI source for a step that needs KI).
    std::vector<TutorialControl> also;
    bool opponentAttacks = false;  // the opponent leaves training mode for the step
    float after = 0;               // seconds waited once the step's wait is over
    std::string hint;  // a localisation key
};

struct TutorialData {
    float targetMoveDistance = 45;
    // A press this long before its step began still counts for the step.
    float earlyWindow = 0.5f;
    std::vector<TutorialStep> steps;
};

class TutorialScene : public SingletonMono<TutorialScene> {
public:
    static constexpr const char* kDataPath = "tutorial/TutorialScene";
    // The longest a step waits for the move before it to finish.
    static constexpr float kSettleSeconds = 4.0f;
    static constexpr const char* kLayoutPath = "ui/Scene/TutorialCanvas";
    // The highlight put on a control while its step lets it be used.
    static constexpr const char* kHighlightPath = "ui/Scene/TutorialHighlight";
    // The overlay keys scheduled by the fight tutorial, so each of those
    // screens shows its guided overlay once afterwards.
    static constexpr std::array<const char*, 9> kOverlayKeys = {
        "DailyGift",   "SelectModeView", "SelectLevelView", "StoryModeView",    "BoosterDialog",
        "SelectMapView", "Epickey",      "MenuView",        "tutorial_campaign"};

    // The tutorial fight runs (from the tutorial's creation until it is disabled); kept in the game state.
    [[nodiscard]] static bool isTutorial();
    static void SetTutorial(bool value);
    // The tutorial owns the battle HUD (from its routine's start to its end).
    [[nodiscard]] static bool isTutorialUI();
    static void SetTutorialUI(bool value);

    // The controls the tutorial's current step has enabled (all off until it enables them).
    using Controls = GameState::TutorialControls;
    [[nodiscard]] static Controls& EnabledControls();
    [[nodiscard]] static bool& Gate(Controls& controls, TutorialControl control);

    // Scene 4: the battle scene with the tutorial's canvas and this component.
    static void Build(engine::World& world);
    // {"waitUntil":{"tutorialStep":N}} for input scripts: step N has begun.
    static void RegisterScriptCondition(engine::World& world);

    // The authored steps; a step that needs KI it cannot gather with the
    // controls it unlocks gets the charge control added (and a log line),
    // so the tutorial can never wait for KI that cannot come.
    [[nodiscard]] static TutorialData ReadData(const nlohmann::ordered_json& json);
    [[nodiscard]] static TutorialData LoadData();

    void UnlockUIObj(TutorialControl control);
    void LockUIObj(TutorialControl control);
    void UnlockAll();
    void Localize();

    // For the tests and the state dump.
    [[nodiscard]] int currentStep() const { return step_; }
    [[nodiscard]] bool finished() const { return finished_; }
    [[nodiscard]] const TutorialData& data() const { return data_; }
    [[nodiscard]] std::string hintText() const;
    [[nodiscard]] static nlohmann::ordered_json DumpState();

    engine::GameObject* objLock = nullptr;
    engine::GameObject* objAlert = nullptr;
    engine::GameObject* objTargetNPC = nullptr;
    engine::Text* txtMoveHere = nullptr;
    engine::GameObject* objHint = nullptr;
    engine::Text* txtHint = nullptr;
    engine::Text* txtAlert = nullptr;
    // Per control: its highlight (shown while its step lets it be used) and the
    // battle HUD's picture of it (hidden until its first step shows it).
    std::array<engine::GameObject*, kTutorialControlCount> fxObj{};
    std::array<engine::GameObject*, kTutorialControlCount> tfButtons{};
    // For the tests: the control's picture is shown / its highlight is on.
    [[nodiscard]] bool IsShown(TutorialControl control) const;
    [[nodiscard]] bool IsHighlighted(TutorialControl control) const;
    static constexpr const char* kAlertKey = "Tutorial.RealFight";

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Routine();
    engine::Routine RunStep(const TutorialStep& step);
    // Until neither fighter is in the middle of a move (at most kSettleSeconds,
    // so a player who keeps a move going does not stall the tutorial).
    engine::Routine WaitForMovesToFinish();
    void ShowHint(const std::string& key);
    // Takes the HUD's control pictures and gives each its highlight.
    void BindHud();
    void ShowButton(TutorialControl control, bool shown);
    // Keeps the "MOVE HERE" marker over the opponent.
    void PlaceMarker();
    // Presses of a control counted from `since` (less the early window).
    [[nodiscard]] int PressesSince(TutorialControl control, float since) const;


    TutorialData data_;
    float clock_ = 0;
    std::array<std::vector<float>, kTutorialControlCount> pressTimes_{};
    std::string hintKey_;
    int step_ = -1;
    bool finished_ = false;
    bool disabled_ = false;
};

}  // namespace game
