#pragma once
// The choices and switches of the game in play that the fight, the heroes'
// rules and the screens all read: the story chapter and level picked on the
// chapter view, and whether the guided first fight (and its menu overlays) is
// on. Kept per World; the screens that own them set them here.
namespace game {

class GameState {
public:
    // The story selection; -1 until a chapter and a level are picked.
    [[nodiscard]] static int LevelSelected();
    static void SetLevelSelected(int level);
    [[nodiscard]] static int MapSelected();
    static void SetMapSelected(int map);
    // The selection set to a track's targets (the furthest chapter and level open on it).
    static void ResetSelectionToTargets(int track);
    // A fight about to start with nothing chosen takes the track's targets.
    static void EnsureSelection(int track);

    // Reading a switch needs no World (design-data helpers run in plain tests too): false without one.
    [[nodiscard]] static bool isTutorial();
    static void SetTutorial(bool value);
    [[nodiscard]] static bool isTutorialUI();
    static void SetTutorialUI(bool value);

    // The controls the tutorial's current step has enabled (all off until it enables them).
    struct TutorialControls {
        bool move = false, attack = false, ki = false, wavo = false, teleport = false, block = false,
             charge = false, ultra = false;
    };
    [[nodiscard]] static TutorialControls& EnabledTutorialControls();
};

}  // namespace game
