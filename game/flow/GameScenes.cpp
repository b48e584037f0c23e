/*
 * Connects the game to the engine: RegisterGame gives a world its scene builders, templates,
 * layout components, developer options, debug actions and state-dump sections. The boot builder
 * creates the long-lived managers and then the boot screen, while the main builder adds only a
 * canvas and relies on those managers. The dump functions read whatever is alive at the moment of
 * the dump, so they test for each manager before using it. RegisterGame has to run before the
 * first scene is loaded, because scenes are found by index and layouts by registered names.
 */
#include "game/flow/GameScenes.h"

#include "engine/core/StateDump.h"
#include "engine/core/World.h"
#include "engine/debug/DebugOptions.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/ArenaTemplates.h"
#include "game/heroes/HeroesDebug.h"
#include "game/battle/BattleScene.h"
#include "game/battle/DevArena.h"
#include "game/battle/EffectTemplates.h"
#include "game/battle/TutorialScene.h"
#include "game/core/AudioManager.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/DeveloperOptions.h"
#include "game/core/DontDestroyOnLoad.h"
#include "game/core/GameManager.h"
#include "game/core/GameTypes.h"
#include "game/core/GlobalData.h"
#include "game/core/ProfileAssistant.h"
#include "game/core/TrueTime.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/FighterTemplates.h"
#include "game/flow/BootGameManager.h"
#include "game/flow/GameLayoutTypes.h"
#include "game/flow/SaveProblemNotice.h"
#include "game/heroes/PopupTalent.h"
#include "game/modes/DailyTaskPanel.h"
#include "game/modes/SelectMapView.h"
#include "game/modes/OlderModes.h"
#include "game/modes/TounamentView.h"
#include "game/rewards/AfterFightDump.h"
#include "game/rewards/CasinoView.h"
#include "game/rewards/PopupShowCardHero.h"
#include "game/rewards/PopupShowReward.h"
#include "game/rewards/GiftsDump.h"
#include "game/rewards/TimersDump.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GameNotificationsManager.h"
#include "game/services/IAPManager.h"
#include "game/shop/BuyMarevDialog.h"
#include "game/shop/PopupConvert.h"
#include "game/shop/PopupIAP.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/SettingView.h"
#include "game/ui/ViewManager.h"

namespace game {
namespace {


// A manager on an object of its own that lives for the whole process.
template <class T>
T& KeptManager(engine::World& world, const char* name) {
    // GlobalData goes on before T, so it is already on the object when T is constructed. Each
    // manager gets its own object, named here by the caller.
    auto& object = world.CreateObject(name);
    object.AddComponent<GlobalData>();
    return object.AddComponent<T>();
}

// The managers and TrueTime are set up before the boot canvas, so they already exist when the boot
// screen's components are created. A new manager that the boot screen needs belongs above that
// last step.
void BuildBootScene(engine::World& world) {
    // The managers that start-up loads once and every later scene relies on.
    KeptManager<ProfileAssistant>(world, "ProfileAssistant");
    KeptManager<GameManager>(world, "GameManager");
    KeptManager<DataManager>(world, "DataManager");
    KeptManager<ConfigDataManager>(world, "ConfigDataManager");
    KeptManager<AudioManager>(world, "AudioManager");
    KeptManager<AnalyticsManager>(world, "AnalyticsManager");
    KeptManager<AdsManager>(world, "AdsManager");
    KeptManager<IAPManager>(world, "IAPManager");
    KeptManager<GameNotificationsManager>(world, "GameNotificationsManager");
    KeptManager<ViewManager>(world, "ViewManager");
    KeptManager<DialogManager>(world, "DialogManager");
    KeptManager<GlobalGUI>(world, "GlobalGUI");
    TrueTime::Install(world);
    world.CreateObject("AFramework").AddComponent<AFramework::DontDestroyOnLoad>();

    // The boot screen: its manager binds the version labels, the loading text and the play button.
    (void)engine::InstantiateTemplate(world, "ui/Scene/BootCanvas");
}

// Creates no managers: it uses those kept from the boot scene, so loading this scene without
// having gone through boot would leave its views without them.
void BuildMainScene(engine::World& world) { (void)engine::InstantiateTemplate(world, "ui/Scene/MainCanvas"); }

// Collects the general state of the game. The value starts as JSON null and becomes an object with
// the first key written, so a dump taken before any of these objects exist stays null. Enum values
// are written as integers, so reordering an enum changes the meaning of the output.
nlohmann::ordered_json DumpGame() {
    nlohmann::ordered_json j;
    if (GameManager::Exists()) {
        const GameManager& game = GameManager::I();
        j["pendingView"] = static_cast<int>(game.defaultViewIndex);
        j["player"] = game.player();
        j["npc"] = game.npc;
        j["gameMode"] = static_cast<int>(game.gameMode);
    }
    if (ViewManager::Exists()) j["currentView"] = static_cast<int>(ViewManager::I().CurrentView());
    if (DialogManager::Exists()) {
        // An empty array means that no dialog is open, while a missing key means there is no
        // DialogManager. The reference must be used up before another key is added to j:
        // ordered_json stores its members in a vector, and growth can move them.
        auto& dialogs = j["dialogs"] = nlohmann::ordered_json::array();
        for (const auto& d : DialogManager::I().dialogStack()) dialogs.push_back(static_cast<int>(d->dialogID));
    }
    // Existing is not enough, as the balances are read only after the data is initialised. A
    // missing key therefore means not loaded yet, which differs from balances of zero.
    if (DataManager::Exists() && DataManager::I().IsInitialised()) {
        const DataManager& data = DataManager::I();
        j["balances"] = {{"coin", data.marev()},          {"gem", data.diamond()},
                         {"common_key", data.commonkey()}, {"epic_key", data.epickey()},
                         {"ticket_spin", data.ticket_spin()}, {"freeRevival", data.freeRevival()}};
    }
    // Present only while a BootGameManager is found in the current world, so the key is absent in
    // scenes without a boot screen.
    if (auto* boot = engine::World::Current().FindObjectOfType<BootGameManager>()) j["bootReady"] = boot->IsReady();
    return j;
}

nlohmann::ordered_json DumpFighters() {
    // Starts as an array, so with no fighters the section is an empty list and not null.
    auto list = nlohmann::ordered_json::array();
    for (const BaseCharacter* fighter : engine::World::Current().FindObjectsOfType<BaseCharacter>()) {
        list.push_back(fighter->DumpLine());
    }
    return list;
}

}  // namespace

// Registers only: the scene builders are handed over as functions here and do their work when
// their scene is loaded.
void RegisterGame(engine::World& world) {
    auto& scenes = world.scenes();
    scenes.Register(SceneIndex::BootScene, "BootScene", BuildBootScene);
    // The builder adds nothing, so this scene brings no objects of its own.
    scenes.Register(SceneIndex::EmptyScene, "EmptyScene", [](engine::World&) {});
    scenes.Register(SceneIndex::MainScene, "MainScene", BuildMainScene);
    scenes.Register(SceneIndex::Battle, "Battle", BuildBattleScene);
    scenes.Register(SceneIndex::Tutorial, "Tutorial", TutorialScene::Build);
    scenes.Register(SceneIndex::DevArena, "DevArena", BuildDevArenaScene);
    // Makes this world the current one until the function returns, for the calls below that take
    // no world argument, such as DeveloperOptions::OnStartup.
    engine::World::Scope scope(world);
    // The data below the services reaches them through these from the start.
    AnalyticsManager::InstallCoreHooks(world);
    GameNotificationsManager::InstallCoreHooks(world);
    RegisterFighterTemplates(world);
    RegisterFighterEffectTemplates(world);
    RegisterArenaTemplates(world);
    // Views and dialogs are layout files spawned by template name from their
    // managers' pools; the game's components must be known before the first.
    RegisterGameLayoutTypes(world);
    TutorialScene::RegisterScriptCondition(world);
    ViewManager::RegisterScriptCondition(world);
    DeveloperOptions::OnStartup();
    AdsManager::AddDeveloperOptions();
    BuyMarevDialog::AddDeveloperOptions();
    PopupShowReward::AddDeveloperOptions();
    PopupShowCardHero::AddDeveloperOptions();
    TounamentView::AddDeveloperOptions();
    OlderModes::AddDeveloperOptions(world);
    AddHeroDeveloperOptions(world);
    (void)world.Service<SaveProblemNotice>();
    // The section callbacks capture nothing and run when a dump is made, so each dump shows the
    // state of that moment and not of registration.
    world.Service<engine::StateDump>().AddSection("game", [] { return DumpGame(); });
    world.Service<engine::StateDump>().AddSection("fighters", [] { return DumpFighters(); });
    world.Service<engine::StateDump>().AddSection("battle", [] { return DumpBattle(); });
    world.Service<engine::StateDump>().AddSection("tutorial", [] { return TutorialScene::DumpState(); });
    GameNotificationsManager::RegisterListings(world);
    world.Service<engine::StateDump>().AddSection("ads", [] { return AdsManager::DumpState(); });
    IAPManager::RegisterDumpSection(world);
    world.Service<engine::StateDump>().AddSection("tournament", [] { return TounamentView::DumpState(); });
    world.Service<engine::StateDump>().AddSection("modes", [] { return OlderModes::DumpState(); });
    RegisterTimersDump(world);
    RegisterGiftsDump(world);
    RegisterAfterFightDump(world);
    RegisterHeroesDump(world);
    PopupTalent::RegisterDumpSection(world);
    PopupConvert::RegisterDumpSection(world);
    DailyTaskPanel::RegisterDumpSection(world);
    PopupIAP::RegisterDumpSection(world);
    SettingView::RegisterDumpSection(world);
    CasinoView::RegisterDumpSection(world);
    // The action looks up the current world when it is run and does not capture the reference
    // passed to this function, so it holds nothing that could outlive its world.
    world.Service<engine::DebugOptions>().AddAction("Developer", "FighterArena", [] {
        engine::World::Current().scenes().LoadScene(SceneIndex::DevArena);
    });
    world.Service<engine::DebugOptions>().AddAction("Developer", "QuickFight",
                                                    [] { StartQuickFight(engine::World::Current()); });
    world.Service<engine::DebugOptions>().AddAction("Developer", "OpenCampaign", [] { SelectMapView::OpenCampaign(); });
}

}  // namespace game
