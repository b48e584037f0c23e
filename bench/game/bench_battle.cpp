// One logic frame of a story fight in the battle scene: both fighters under
// control, the HUD's panels and controls, the player's input read from the
// touch kit (moving, striking and charging in turn), headless. Goal: 50 us.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "game/battle/InGameManager.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameTypes.h"
#include "game/fighters/BaseCharacter.h"
#include "game/flow/GameScenes.h"

namespace {

void BM_BattleFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::World world;
    game::RegisterGame(world);
    using game::ConfigDataManager;
    ConfigDataManager::Install(ConfigDataManager::LoadTable<game::ConfigHeroData>(ConfigDataManager::kHeroDataPath));
    ConfigDataManager::Install(ConfigDataManager::LoadTable<game::ConfigFighter>(ConfigDataManager::kFighterPath));
    ConfigDataManager::Install(
        ConfigDataManager::LoadTable<game::ConfigTalentData>(ConfigDataManager::kTalentDataPath));
    ConfigDataManager::Install(ConfigDataManager::LoadTable<game::ConfigAI>(ConfigDataManager::kAIPath));
    ConfigDataManager::Install(ConfigDataManager::LoadTable<game::ConfigBattleMap>(ConfigDataManager::kBattleMapPath));
    game::DataManager::I().Init(nullptr);
    game::GameManager::I().SetPlayer(0);
    game::GameManager::I().npc = 0;
    game::GameManager::I().gameMode = game::GameMode::VERSUS;
    world.scenes().LoadScene(game::SceneIndex::Battle);
    world.Step();
    game::InGameManager& battle = game::InGameManager::I();
    for (int i = 0; i < 600 && !battle.isFighting; ++i) world.Step();
    auto& controls = world.Service<engine::TouchControls>();
    int frame = 0;
    for (auto _ : state) {
        const int phase = frame % 120;
        controls.SetAxis("Horizontal", phase < 30 ? 1.0f : (phase < 60 ? -1.0f : 0.0f));
        if (phase % 20 == 0) controls.PressButton("ATK");
        if (phase % 20 == 1) controls.ReleaseButton("ATK");
        if (battle.Npc && battle.Npc->HP() < battle.Npc->MaxHP() / 2) battle.Npc->SetHP(battle.Npc->MaxHP());
        if (battle.Player && battle.Player->HP() < battle.Player->MaxHP() / 2) {
            battle.Player->SetHP(battle.Player->MaxHP());
        }
        world.Step();
        ++frame;
    }
}
BENCHMARK(BM_BattleFrame);

}  // namespace
