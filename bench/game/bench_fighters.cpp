// One battle frame with two fighters trading blows in the developer arena:
// gravity, facing, animation, the attack box's casts, the hit road and the
// pooled hit effects, as the world steps them.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "game/battle/DevArena.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameTypes.h"
#include "game/fighters/BaseCharacter.h"
#include "game/flow/GameScenes.h"

namespace {

void BM_FightFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::World world;
    game::RegisterGame(world);
    using game::ConfigDataManager;
    ConfigDataManager::Install(ConfigDataManager::LoadTable<game::ConfigHeroData>(ConfigDataManager::kHeroDataPath));
    ConfigDataManager::Install(ConfigDataManager::LoadTable<game::ConfigFighter>(ConfigDataManager::kFighterPath));
    ConfigDataManager::Install(
        ConfigDataManager::LoadTable<game::ConfigTalentData>(ConfigDataManager::kTalentDataPath));
    ConfigDataManager::Install(ConfigDataManager::LoadTable<game::ConfigAI>(ConfigDataManager::kAIPath));
    game::DataManager::I().Init(nullptr);
    game::GameManager::I().SetPlayer(0);
    game::GameManager::I().npc = 0;
    world.scenes().LoadScene(game::SceneIndex::DevArena);
    world.Step();
    auto* arena = world.FindObjectOfType<game::DevArena>();
    for (int i = 0; i < 600 && !arena->demoDone; ++i) world.Step();
    auto& controls = world.Service<engine::TouchControls>();
    game::BaseCharacter& npc = *arena->npc;
    int frame = 0;
    for (auto _ : state) {
        // A strike every 40 frames; the opponent is kept standing.
        if (frame % 40 == 0) controls.PressButton("ATK");
        if (frame % 40 == 1) controls.ReleaseButton("ATK");
        if (npc.HP() < npc.MaxHP() / 2) npc.SetHP(npc.MaxHP());
        world.Step();
        ++frame;
    }
}
BENCHMARK(BM_FightFrame);

}  // namespace
