/*
 * Registers developer actions that open the older mode screens, and reports the chosen fight setup
 * together with the view on show as JSON. One table pairs each action with a view and a game mode;
 * pressing an action hands its row to Open, which either switches views in place or stores the
 * view as the default and loads the main scene. DumpState reads the selection back from the
 * managers and then finds the concrete type of the current view to describe it. Nothing is cached
 * here: both paths read the live singletons when they run.
 */
#include "game/modes/OlderModes.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/debug/DebugOptions.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/modes/ArcadeView.h"
#include "game/modes/RewardView.h"
#include "game/modes/SelectModeView.h"
#include "game/modes/StoryModeView.h"
#include "game/modes/VersusView.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/LoadMainMenu.h"
#include "game/ui/ViewManager.h"

namespace game {
namespace {

struct Entry {
    const char* option;
    ViewIndex view;
    GameMode mode;
};

// Two views appear twice and differ only in the mode, so the view alone does not tell which fight
// is being set up. The table needs static storage, because the registered callbacks keep
// references to its rows.
constexpr Entry kEntries[] = {
    {"OpenModePicker", ViewIndex::SelectModeView, GameMode::VERSUS},
    {"OpenStoryPicker", ViewIndex::StoryModeView, GameMode::VERSUS},
    {"OpenArcadePicker", ViewIndex::ArcadeView, GameMode::ARCADE},
    {"OpenSurvivalPicker", ViewIndex::ArcadeView, GameMode::SURVIVAL},
    {"OpenVersusPicker", ViewIndex::VersusView, GameMode::VERSUS},
    {"OpenTrainingPicker", ViewIndex::VersusView, GameMode::TRANING},
};

void Open(const Entry& entry) {
    engine::World& world = engine::World::Current();
    GameManager& game = GameManager::I();
    const int scene = world.scenes().ActiveScene().buildIndex;
    if (scene == SceneIndex::MainScene && ViewManager::Exists()) {
        game.gameMode = entry.mode;
        ViewManager::I().SwitchViewBehindCurtain(entry.view);
        return;
    }
    // Covers a scene that is neither menu nor title, a main scene without its view manager, and a
    // title screen without its GUI. The selection is left untouched in these cases.
    if (scene != SceneIndex::BootScene || !GlobalGUI::Exists()) {
        engine::LogWarning(std::string("[Modes] ") + entry.option + " opens from the menus or the title screen only");
        return;
    }
    game.gameMode = entry.mode;
    // From the title screen there is no view to switch yet, so the target is left as the default
    // view before the main scene is asked for.
    game.defaultViewIndex = entry.view;
    GlobalGUI::I().loadMainMenu().ShowBackground(SceneIndex::MainScene);
}

const char* ModeName(GameMode mode) {
    switch (mode) {
        case GameMode::ARCADE: return "ARCADE";
        case GameMode::VERSUS: return "VERSUS";
        case GameMode::SURVIVAL: return "SURVIVAL";
        case GameMode::TRANING: return "TRANING";
        case GameMode::TOURNAMENT: return "TOURNAMENT";
    }
    // Reached only by a value outside the named enumerators.
    return "?";
}

// Holds the fields the three hero pickers share. The callers add "name" afterwards, and since the
// JSON keeps insertion order it lands behind "cells".
nlohmann::ordered_json Picker(const OlderModeView& view) {
    return {{"hero", view.currentIndex}, {"difficulty", OlderModeView::DifficultName(view.currentDifficult)},
            {"cells", view.fighterList.size()}};
}

}  // namespace

void OlderModes::AddDeveloperOptions(engine::World& world) {
    auto& panel = world.Service<engine::DebugOptions>();
    // The capture binds to the table row itself, not to the loop variable, so it stays valid after
    // the loop ends.
    for (const Entry& entry : kEntries) panel.AddAction("Developer", entry.option, [&entry] { Open(entry); });
}

nlohmann::ordered_json OlderModes::DumpState() {
    nlohmann::ordered_json j;
    // Without a game manager the result is a null JSON value, not an empty object.
    if (!GameManager::Exists()) return j;
    const GameManager& game = GameManager::I();
    j["mode"] = ModeName(game.gameMode);
    j["difficulty"] = OlderModeView::DifficultName(game.gameDifficult);
    j["hero"] = game.player();
    j["map"] = game.map;
    j["stagePicked"] = game.stagePicked;
    j["npc"] = game.npc;
    if (DataManager::Exists()) j["lastHeroChoose"] = DataManager::I().saveData.lastHeroChoose_;
    // A null pointer makes every dynamic_cast below fail, so with no view manager or no current
    // view "view" is written as null. Any other kind of view ends the same way.
    const View* shown = ViewManager::Exists() ? ViewManager::I().currentView() : nullptr;
    nlohmann::ordered_json view = nullptr;
    if (const auto* m = dynamic_cast<const SelectModeView*>(shown)) {
        view = {{"name", "SelectModeView"}, {"mode", ModeName(m->currentGameMode)},
                {"difficulty", OlderModeView::DifficultName(m->currentDifficult)},
                {"modeName", m->LBL_MODE_NAME != nullptr ? m->LBL_MODE_NAME->text : std::string()}};
    } else if (const auto* s = dynamic_cast<const StoryModeView*>(shown)) {
        view = Picker(*s);
        view["name"] = "StoryModeView";
        view["level"] = s->txtLevel != nullptr ? s->txtLevel->text : std::string();
    } else if (const auto* a = dynamic_cast<const ArcadeView*>(shown)) {
        view = Picker(*a);
        view["name"] = "ArcadeView";
        view["reward"] = a->txtReward != nullptr ? a->txtReward->text : std::string();
        view["stage"] = a->currentMap;
    } else if (const auto* v = dynamic_cast<const VersusView*>(shown)) {
        view = Picker(*v);
        view["name"] = "VersusView";
        view["p1Choose"] = v->p1Choose;
        view["p2Choose"] = v->p2Choose;
        view["stage"] = v->currentMap;
    } else if (const auto* r = dynamic_cast<const RewardView*>(shown)) {
        view = {{"name", "RewardView"}, {"win", r->showsWin}, {"reward", r->reward}, {"bonus", r->bonus},
                {"paid", r->paid}, {"left", r->changeScene}};
    }
    j["view"] = view;
    return j;
}

}  // namespace game
