/*
 * Keeps the story selection and the tutorial switches in two services of the current World, so
 * they belong to that World and not to static variables. Setters and selection reads go through
 * World::Current(), while reads of the two switches go through FlagsOrNull and give false when
 * there is no World or no flags service.
 */
#include "game/core/GameState.h"

#include "engine/core/World.h"
#include "game/core/CampaignProgress.h"

namespace game {
namespace {

struct StorySelection {
    int level = -1;
    int map = -1;
};

struct TutorialFlags {
    bool tutorial = false;
    bool tutorialUI = false;
    GameState::TutorialControls controls;
};

StorySelection& Selection() { return engine::World::Current().Service<StorySelection>(); }
TutorialFlags& Flags() { return engine::World::Current().Service<TutorialFlags>(); }

const TutorialFlags* FlagsOrNull() {
    const engine::World* world = engine::World::CurrentOrNull();
    return world != nullptr ? world->FindService<TutorialFlags>() : nullptr;
}

}  // namespace

int GameState::LevelSelected() { return Selection().level; }
void GameState::SetLevelSelected(int level) { Selection().level = level; }
int GameState::MapSelected() { return Selection().map; }
void GameState::SetMapSelected(int map) { Selection().map = map; }

void GameState::ResetSelectionToTargets(int track) {
    SetMapSelected(CampaignProgress::TargetChapter(track));
    SetLevelSelected(CampaignProgress::TargetLevel(track));
}

void GameState::EnsureSelection(int track) {
    // One missing half replaces both: map 2 with level -1 is overwritten by the track's chapter
    // and level, so a target level is not paired with a chapter picked earlier.
    if (MapSelected() >= 0 && LevelSelected() >= 0) return;
    ResetSelectionToTargets(track);
}

bool GameState::isTutorial() {
    const TutorialFlags* flags = FlagsOrNull();
    return flags != nullptr && flags->tutorial;
}
void GameState::SetTutorial(bool value) { Flags().tutorial = value; }

bool GameState::isTutorialUI() {
    const TutorialFlags* flags = FlagsOrNull();
    return flags != nullptr && flags->tutorialUI;
}
void GameState::SetTutorialUI(bool value) { Flags().tutorialUI = value; }

// The reference points into the shared flags, so writing through it changes what later callers
// read.
GameState::TutorialControls& GameState::EnabledTutorialControls() { return Flags().controls; }

}  // namespace game
