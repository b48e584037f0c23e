#include "game/battle/TutorialScene.h"

#include "engine/core/World.h"

namespace game {

TutorialScene::Flags& TutorialScene::CurrentFlags() { return engine::World::Current().Service<Flags>(); }

bool TutorialScene::isTutorial() {
    // Reading a flag must not need a World (design-data helpers are used in plain tests too).
    const engine::World* world = engine::World::CurrentOrNull();
    if (world == nullptr) return false;
    const Flags* flags = world->FindService<Flags>();
    return flags != nullptr && flags->tutorial;
}

void TutorialScene::SetTutorial(bool value) { CurrentFlags().tutorial = value; }

bool TutorialScene::isTutorialUI() {
    const engine::World* world = engine::World::CurrentOrNull();
    if (world == nullptr) return false;
    const Flags* flags = world->FindService<Flags>();
    return flags != nullptr && flags->tutorialUI;
}

void TutorialScene::SetTutorialUI(bool value) { CurrentFlags().tutorialUI = value; }

TutorialScene::Controls& TutorialScene::EnabledControls() { return CurrentFlags().controls; }

}  // namespace game
