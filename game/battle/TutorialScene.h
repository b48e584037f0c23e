#pragma once
// The first-launch fight tutorial. Its two flags are read all over the game
// (hero level and avatar, opponent AI, result popups...), so they live here as
// per-World values: a fresh World starts with both off.
//
// Only the flags exist so far; the scripted tutorial itself is built with the
// battle scene.
namespace game {

class TutorialScene {
public:
    // The tutorial fight runs (from the tutorial's creation until it is disabled).
    [[nodiscard]] static bool isTutorial();
    static void SetTutorial(bool value);
    // The tutorial owns the battle HUD (from its routine's start to its end).
    [[nodiscard]] static bool isTutorialUI();
    static void SetTutorialUI(bool value);

    // The controls the tutorial's current step has enabled (all off until it enables them).
    struct Controls {
        bool move = false, attack = false, ki = false, wavo = false, teleport = false, block = false,
             charge = false, ultra = false;
    };
    [[nodiscard]] static Controls& EnabledControls();

private:
    struct Flags {
        bool tutorial = false;
        bool tutorialUI = false;
        Controls controls;
    };
    static Flags& CurrentFlags();
};

}  // namespace game
