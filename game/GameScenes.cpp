/*
 * Gives the engine what it needs to run the game: scene builders, fighter and effect templates,
 * layout types, developer options and sections for the state dump. RegisterGame is the entry point
 * and hands the scene builders over by index. The boot builder creates the long-lived managers and
 * the start screen, while the main and tutorial builders make just a canvas with a background. The
 * dump functions read the managers through their static accessors, checking first that each one
 * exists.
 */
#include "game/GameScenes.h"

#include "engine/core/StateDump.h"
#include "engine/debug/DebugOptions.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/DevArena.h"
#include "game/core/AudioManager.h"
#include "game/core/BootGameManager.h"
#include "game/core/DontDestroyOnLoad.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/DeveloperOptions.h"
#include "game/core/GameManager.h"
#include "game/core/GameTypes.h"
#include "game/core/GlobalData.h"
#include "game/core/GlobalGUI.h"
#include "game/core/ProfileAssistant.h"
#include "game/core/TrueTime.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/EffectTemplates.h"
#include "game/fighters/FighterTemplates.h"
#include "game/rewards/PopupShowReward.h"
#include "game/services/AdsManager.h"
#include "game/shop/BuyMarevDialog.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GameNotificationsManager.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GameLayoutTypes.h"
#include "game/ui/UiFactory.h"
#include "game/ui/ViewManager.h"

namespace game {
namespace {

using engine::Color;
using engine::TextAlign;
using engine::Vec2;

// A manager on an object of its own that lives for the whole process.
template <class T>
T& KeptManager(engine::World& world, const char* name) {
    // The object gets no parent, so it does not hang below a canvas or another manager.
    auto& object = world.CreateObject(name);
    object.AddComponent<GlobalData>();
    return object.AddComponent<T>();
}

void BuildBootScene(engine::World& world) {
    // The managers that start-up loads once and every later scene relies on.
    KeptManager<ProfileAssistant>(world, "ProfileAssistant");
    KeptManager<GameManager>(world, "GameManager");
    KeptManager<DataManager>(world, "DataManager");
    KeptManager<ConfigDataManager>(world, "ConfigDataManager");
    KeptManager<AudioManager>(world, "AudioManager");
    KeptManager<AnalyticsManager>(world, "AnalyticsManager");
    KeptManager<AdsManager>(world, "AdsManager");
    KeptManager<GameNotificationsManager>(world, "GameNotificationsManager");
    KeptManager<ViewManager>(world, "ViewManager");
    KeptManager<DialogManager>(world, "DialogManager");
    KeptManager<GlobalGUI>(world, "GlobalGUI");
    TrueTime::Install(world);
    world.CreateObject("AFramework").AddComponent<AFramework::DontDestroyOnLoad>();

    // The order of creation matters below: siblings draw in order and the last one drawn is hit
    // first. The background therefore comes first and the play button last, above everything else
    // on this canvas.
    auto& canvas = ui::CanvasRoot(world, "BootCanvas", 0);
    auto& background = ui::Stretched(world, "Background", &canvas);
    ui::AddImage(background, "bg_boot");
    auto& title = ui::Placed(world, "Title", &canvas, {0.5f, 0.5f}, {0, 150}, {900, 140});
    ui::AddText(title, "BRAWL", 110, TextAlign::MiddleCenter, Color(1.0f, 0.8f, 0.2f)).bold = true;

    auto& boot = world.CreateObject("BootGameManager", &canvas);
    // The manager gets plain pointers to the widgets built below, and each field has to be filled
    // here. The texts start empty.
    auto& manager = boot.AddComponent<BootGameManager>();
    auto& version = ui::Placed(world, "TxtVersion", &canvas, {0, 1}, {140, -24}, {260, 36});
    manager.txtVersion = &ui::AddText(version, "", 22, TextAlign::MiddleLeft, Color(0.8f, 0.8f, 0.8f));
    auto& version2 = ui::Placed(world, "TxtVersion2", &canvas, {1, 0}, {-140, 24}, {260, 36});
    manager.txtVersion2 = &ui::AddText(version2, "", 22, TextAlign::MiddleRight, Color(0.8f, 0.8f, 0.8f));
    auto& fake = ui::Placed(world, "FakeLoading", &canvas, {0.5f, 0.5f}, {0, -120}, {400, 16});
    ui::AddImage(fake, "bar_loading");
    manager.objFakeLoading = &fake;
    auto& loading = ui::Placed(world, "TxtLoading", &canvas, {0.5f, 0.5f}, {0, -190}, {800, 70});
    manager.txtLoading = &ui::AddText(loading, "", 44, TextAlign::MiddleCenter);
    // The whole screen is the play button: tap anywhere once it is ready.
    auto& play = ui::Stretched(world, "BtnPlay", &canvas);
    // The UI system hits graphics, not buttons, so the button needs an image to have any area to
    // tap. Its colour has alpha 0, which hides it without taking it out of hit testing.
    ui::AddImage(play, "", Color(0, 0, 0, 0));
    manager.btnPlay = &play.AddComponent<engine::Button>();
}

void BuildMainScene(engine::World& world) {
    auto& canvas = ui::CanvasRoot(world, "MainCanvas", 0);
    auto& background = ui::Stretched(world, "Background", &canvas);
    ui::AddImage(background, "bg_menu");
}

void BuildTutorialScene(engine::World& world) {
    auto& canvas = ui::CanvasRoot(world, "TutorialCanvas", 0);
    auto& background = ui::Stretched(world, "Background", &canvas);
    ui::AddImage(background, "bg_arena");
}

nlohmann::ordered_json DumpGame() {
    // Keys appear in the order they are written here. A manager that does not exist leaves its
    // keys out, so a dump taken early is shorter rather than an error.
    nlohmann::ordered_json j;
    if (GameManager::Exists()) {
        const GameManager& game = GameManager::I();
        // Enums are written as numbers, so renumbering one changes what a dump means.
        j["pendingView"] = static_cast<int>(game.defaultViewIndex);
        j["player"] = game.player();
        j["npc"] = game.npc;
        j["gameMode"] = static_cast<int>(game.gameMode);
    }
    if (ViewManager::Exists()) j["currentView"] = static_cast<int>(ViewManager::I().CurrentView());
    if (DialogManager::Exists()) {
        // Made an array before the loop, so no open dialogs gives [] instead of null, and a
        // missing key means there is no DialogManager.
        auto& dialogs = j["dialogs"] = nlohmann::ordered_json::array();
        for (const auto& d : DialogManager::I().dialogStack()) dialogs.push_back(static_cast<int>(d->dialogID));
    }
    // Existing is not enough here: the balances are read once the data has been initialised.
    if (DataManager::Exists() && DataManager::I().IsInitialised()) {
        const DataManager& data = DataManager::I();
        // A list of pairs that each start with a string becomes a JSON object. The keys are the
        // dump's own names: coin is read from marev() and gem from diamond().
        j["balances"] = {{"coin", data.marev()},          {"gem", data.diamond()},
                         {"common_key", data.commonkey()}, {"epic_key", data.epickey()},
                         {"ticket_spin", data.ticket_spin()}, {"freeRevival", data.freeRevival()}};
    }
    // A missing bootReady means that no BootGameManager was found; false means there is one that
    // is not ready yet.
    if (auto* boot = engine::World::Current().FindObjectOfType<BootGameManager>()) j["bootReady"] = boot->IsReady();
    return j;
}

nlohmann::ordered_json DumpFighters() {
    // Starts as an array, so a world without fighters gives [] and not null.
    auto list = nlohmann::ordered_json::array();
    for (const BaseCharacter* fighter : engine::World::Current().FindObjectsOfType<BaseCharacter>()) {
        list.push_back(fighter->DumpLine());
    }
    return list;
}

}  // namespace

void RegisterGame(engine::World& world) {
    auto& scenes = world.scenes();
    scenes.Register(SceneIndex::BootScene, "BootScene", BuildBootScene);
    // An empty builder makes the index loadable while adding no objects of its own; Battle does
    // the same.
    scenes.Register(SceneIndex::EmptyScene, "EmptyScene", [](engine::World&) {});
    scenes.Register(SceneIndex::MainScene, "MainScene", BuildMainScene);
    scenes.Register(SceneIndex::Battle, "Battle", [](engine::World&) {});
    scenes.Register(SceneIndex::Tutorial, "Tutorial", BuildTutorialScene);
    scenes.Register(SceneIndex::DevArena, "DevArena", BuildDevArenaScene);
    // Lasts to the end of the function. Several calls below, such as
    // DeveloperOptions::OnStartup(), are given no world and can find it only as the current one.
    engine::World::Scope scope(world);
    RegisterFighterTemplates(world);
    RegisterFighterEffectTemplates(world);
    // Views and dialogs are layout files spawned by template name from their
    // managers' pools; the game's components must be known before the first.
    RegisterGameLayoutTypes(world);
    DeveloperOptions::OnStartup();
    AdsManager::AddDeveloperOptions();
    BuyMarevDialog::AddDeveloperOptions();
    PopupShowReward::AddDeveloperOptions();
    // The section functions capture nothing and look up their objects when they are called, so a
    // dump shows the state of that moment and not of start-up.
    world.Service<engine::StateDump>().AddSection("game", [] { return DumpGame(); });
    world.Service<engine::StateDump>().AddSection("fighters", [] { return DumpFighters(); });
    GameNotificationsManager::RegisterListings(world);
    world.Service<engine::StateDump>().AddSection("ads", [] { return AdsManager::DumpState(); });
    world.Service<engine::DebugOptions>().AddAction("Developer", "FighterArena", [] {
        // Relies on the DevArena index registered above, and acts on the world that is current
        // when the action is chosen.
        engine::World::Current().scenes().LoadScene(SceneIndex::DevArena);
    });
}

}  // namespace game
