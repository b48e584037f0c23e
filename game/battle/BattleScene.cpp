/*
 * Sets up the battle scene, starts a quick story fight, and reports a running battle as JSON and
 * as trace text. Setting up goes from the camera to the HUD layout, then to the HUD pieces the
 * layout did not bring, and ends with the match manager, which is marked with runsMatch. That flag
 * also gates both reports: without it the dump is null and the trace line empty, even if a manager
 * exists. The reports read the fighters from the manager's Player and Npc references, either of
 * which may be empty.
 */
#include "game/battle/BattleScene.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/serial/Format.h"
#include "game/battle/BattleLayoutTypes.h"
#include "game/battle/CameraFxHandle.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/InGameManager.h"
#include "game/battle/LoadBattle.h"
#include "game/core/CampaignTable.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/GameTypes.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/InputNote.h"
#include "game/ui/GlobalGUI.h"
#include "game/ui/ViewManager.h"

namespace game {

namespace {

constexpr float kCameraHalfHeight = 90;
constexpr float kCameraAspect = 16.0f / 9.0f;
// With half-height 90 the centre lies at y = 90 - 56 = 34, so the view spans y from -56 to 124
// and, at 16:9, 160 units to either side.
constexpr float kControlsBand = 56;  // view under the ground, for the controls (below)
// Where the framing of fighters on the ground settles.
constexpr engine::Vec2 kCameraCentre{0, kCameraHalfHeight - kControlsBand};

// There is no default case, so a compiler can point out a newly added StateID; a value that
// matches no case reads "none", as NullStateID does.
const char* StateIDName(StateID id) {
    switch (id) {
        case StateID::IdleStateID: return "idle";
        case StateID::MoveStateID: return "move";
        case StateID::BlockStateID: return "block";
        case StateID::ChargeEnergyStateID: return "charge";
        case StateID::DashStateID: return "dash";
        case StateID::AtkComboStateID: return "combo";
        case StateID::SuperMoveStateID: return "superMove";
        case StateID::NormalMoveStateID: return "normalMove";
        case StateID::CounterStateID: return "counter";
        case StateID::UltimateMoveStateID: return "ultimate";
        case StateID::HitNormalStateID: return "hitNormal";
        case StateID::HitHardStateID: return "hitHard";
        case StateID::UlTraMoveStateID: return "ultra";
        case StateID::NullStateID: break;
    }
    return "none";
}

bool InBattle() {
    // The existence of a manager proves nothing, as one can be made on demand through I();
    // runsMatch is what BuildBattleScene sets on its own.
    if (!InGameManager::Exists()) return false;
    const InGameManager& battle = InGameManager::I();
    return battle.runsMatch;
}

// The pending win record, null when there is none.
nlohmann::ordered_json DumpPendingWin() {
    // The stored text is tested before GetCacheLevelWin is called, so a missing record becomes
    // JSON null and not an object of placeholder values.
    if (!DataManager::Exists() || engine::PlayerPrefs::GetString(DataManager::kWinCacheKey, "").empty()) return nullptr;
    const WinCache win = DataManager::I().GetCacheLevelWin();
    nlohmann::ordered_json j;
    j["level"] = win.level;
    j["map"] = win.map;
    j["dif"] = win.dif;
    j["isWin"] = win.isWin;
    j["isStars"] = {win.isStars[0], win.isStars[1], win.isStars[2]};
    return j;
}

}  // namespace

std::string StateName(const BaseCharacter& fighter) {
    const BasicState* state = fighter.currentState();
    if (state == nullptr) return "none";
    // The states that share identifier 0 are told apart by the fighter's slots.
    if (state == fighter.deadState.get()) return "dead";
    if (state == fighter.winState.get()) return "win";
    if (state->ID() == StateID::AtkComboStateID) {
        // The combo states share one identifier, so the slot index tells them apart: the third
        // slot reads "combo2". A combo state found in no slot falls through to plain "combo".
        for (std::size_t i = 0; i < fighter.atkComboState.size(); ++i) {
            if (fighter.atkComboState[i].get() == state) return "combo" + std::to_string(i);
        }
    }
    return StateIDName(state->ID());
}

void BuildBattleScene(engine::World& world) {
    CameraFxHandle& camera = CameraFxHandle::BuildRig(world, {kCameraCentre.x, kCameraCentre.y, CameraFxHandle::kCameraZ});
    // The camera publishes no edges until SetP has run and the curtain is told to hide, so the
    // first fight space is placed by hand: left -160, right 160, top 124, bottom -56.
    camera.SetFightSpace(kCameraCentre, kCameraHalfHeight, kCameraAspect);
    // The HUD's controls sit in a band 150 canvas units tall (of 720) along the
    // bottom; 56 units of view under the ground keep that band below the
    // fighters' feet even at the widest framing (half-height 125: 161 units).
    camera.groundMargin = kControlsBand;
    if (auto hud = world.Service<engine::Resources>().Load<engine::Template>(kBattleHudLayout)) {
        world.Instantiate(*hud);
    } else {
        engine::LogError("[Battle] no HUD layout; the battle runs without its panels and controls");
    }
    // Adds an InGameGUI just when the layout brought none, which also covers a layout that failed
    // to load; the dereference in the next statement relies on it.
    if (world.FindObjectOfType<InGameGUI>() == nullptr) world.CreateObject("InGameGUI").AddComponent<InGameGUI>();
    world.FindObjectOfType<InGameGUI>()->AttachOffers();
    if (world.FindObjectOfType<InputNote>() == nullptr) world.CreateObject("InputNote").AddComponent<InputNote>();
    // Comes last, so that the camera and the HUD are already in the World when the manager is
    // created.
    world.CreateObject("InGameManager").AddComponent<InGameManager>().runsMatch = true;
}

void StartQuickFight(engine::World& /*world*/) {
    GameManager& game = GameManager::I();
    game.gameMode = GameMode::VERSUS;
    game.stagePicked = false;
    // Has to come before the chapter and level are read, since both the opponent lookup and the
    // log line depend on the selection.
    GameState::EnsureSelection(GameManager::I().dif());
    const int chapter = GameState::MapSelected();
    const int level = GameState::LevelSelected();
    if (auto table = CampaignTable::Load()) {
        const int enemy = table->EnemyId(chapter, level);
        // A missing table or a negative id leaves the opponent from before in place.
        if (enemy >= 0) game.npc = enemy;
    }
    engine::LogInfo(engine::Format("[Battle] quick fight: hero {0} against opponent {1}, chapter {2} level {3}",
                                   game.player(), game.npc, chapter, level));
    // Into the battle behind its loading curtain, as from the menus; the screen
    // it was started from gives way once the curtain is up.
    GlobalGUI::I().loadBattle().EnterBattle([] {
        if (ViewManager::Exists()) ViewManager::I().SwitchToEmpty(nullptr);
    });
}

nlohmann::ordered_json DumpBattle() {
    if (!InBattle()) return nullptr;
    const InGameManager& battle = InGameManager::I();
    nlohmann::ordered_json j;
    const GameManager& game = GameManager::I();
    j["mode"] = static_cast<int>(game.gameMode);
    j["chapter"] = GameState::MapSelected();
    j["level"] = GameState::LevelSelected();
    j["arena"] = battle.arenaRecord;
    // Rounded to two decimals to keep the dump short: 12.3456 becomes 1235 / 100 = 12.35.
    j["fightTime"] = std::round(battle.fightTime * 100.0f) / 100.0f;
    j["isFighting"] = battle.isFighting;
    j["pause"] = battle.pause;
    // The first test asks whether there is a result, the dereference who won; testing the optional
    // alone would report a defeat as a win.
    j["result"] = !battle.result() ? "none" : (*battle.result() ? "win" : "lose");
    j["reviveCount"] = battle.RebornCounter;
    if (InGameGUI::Exists()) {
        j["endOffer"] = InGameGUI::I().offerMade;
        j["handOver"] = InGameGUI::I().handOver;
    }
    j["pendingWin"] = DumpPendingWin();
    auto fighters = nlohmann::ordered_json::array();
    // The order must match the loop's list, player first, because side indexes this array.
    const int ids[2] = {game.player(), game.npc};
    int side = 0;
    for (const engine::Ref<BaseCharacter>& f : {battle.Player, battle.Npc}) {
        nlohmann::ordered_json one;
        one["side"] = side == 0 ? "player" : "opponent";
        one["id"] = ids[side];
        ++side;
        // An absent fighter still gets an entry with its side and id, so the array keeps two
        // entries and readers can rely on the positions.
        if (!f) {
            fighters.push_back(one);
            continue;
        }
        const engine::Vec3 p = f->transform().position();
        one["state"] = StateName(*f);
        one["hp"] = f->HP();
        one["maxHp"] = f->MaxHP();
        one["ki"] = std::round(f->KI() * 10.0f) / 10.0f;
        one["powerLevel"] = f->currentPowerLevel;
        one["position"] = {std::round(p.x * 10.0f) / 10.0f, std::round(p.y * 10.0f) / 10.0f};
        fighters.push_back(one);
    }
    j["fighters"] = fighters;
    return j;
}

std::string BattleTraceLine(engine::World& world) {
    if (!InBattle()) return {};
    const InGameManager& battle = InGameManager::I();
    std::string line = std::to_string(world.clock().frameCount);
    for (const engine::Ref<BaseCharacter>& f : {battle.Player, battle.Npc}) {
        if (!f) {
            // Writes the same five fields as for a present fighter, so the columns of a trace stay
            // aligned.
            line += " | none 0 0 0 0";
            continue;
        }
        const engine::Vec3 p = f->transform().position();
        // KI is cut to a whole number while the coordinates are rounded: a KI of 57.9 prints as
        // 57, an x of -12.6 as -13.
        line += engine::Format(" | {0} {1} {2} {3} {4}", StateName(*f), f->HP(), static_cast<int>(f->KI()),
                               static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    }
    return line;
}

}  // namespace game
