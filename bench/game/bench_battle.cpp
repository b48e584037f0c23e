// A story fight in the battle scene: both fighters under control, the HUD's
// panels and controls, the player's input read from the touch kit (moving,
// striking and charging in turn).
// BM_BattleFrame: one logic frame, headless. Goal: 50 us.
// BM_FightFrameDraw: drawing one frame in software at 1280x720 (the arena's
// layers, both fighters' figures and the HUD, as the window draws them) in
// each arena of the battle-map table (the argument); only the drawing is
// timed, the fight moving on by one logic step between frames. The window's
// CPU goal (half a core at 60 frames a second) leaves about 8 ms a frame for
// everything; the drawing should take well under that.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/battle/InGameManager.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameTypes.h"
#include "game/fighters/BaseCharacter.h"
#include "game/flow/GameScenes.h"

namespace {

// The battle scene with its fight under way; `arena`: a battle-map record, or
// -1 for the battle's own choice. With `draws`, frames go to a 1280x720
// offscreen renderer when asked.
class Battle {
public:
    Battle(int arena, bool draws) {
        game::RegisterGame(world_);
        using game::ConfigDataManager;
        ConfigDataManager::Install(ConfigDataManager::LoadTable<game::ConfigHeroData>(ConfigDataManager::kHeroDataPath));
        ConfigDataManager::Install(ConfigDataManager::LoadTable<game::ConfigFighter>(ConfigDataManager::kFighterPath));
        ConfigDataManager::Install(
            ConfigDataManager::LoadTable<game::ConfigTalentData>(ConfigDataManager::kTalentDataPath));
        ConfigDataManager::Install(ConfigDataManager::LoadTable<game::ConfigAI>(ConfigDataManager::kAIPath));
        ConfigDataManager::Install(
            ConfigDataManager::LoadTable<game::ConfigBattleMap>(ConfigDataManager::kBattleMapPath));
        game::DataManager::I().Init(nullptr);
        game::GameManager& manager = game::GameManager::I();
        manager.SetPlayer(0);
        manager.npc = 0;
        manager.gameMode = game::GameMode::VERSUS;
        manager.stagePicked = arena >= 0;
        manager.map = arena;
        if (draws) {
            render().SetRenderer(std::make_unique<engine::OffscreenRenderer>(1280, 720));
            render().SetDrawEveryStep(false);
        }
        world_.scenes().LoadScene(game::SceneIndex::Battle);
        world_.Step();
        for (int i = 0; i < 600 && !battle().isFighting; ++i) world_.Step();
    }

    [[nodiscard]] game::InGameManager& battle() const { return game::InGameManager::I(); }
    [[nodiscard]] engine::RenderSystem& render() { return world_.Service<engine::RenderSystem>(); }

    // One logic step: the hero walks one way, then the other, striking now and
    // then; neither fighter is let fall below half its health.
    void Step() {
        auto& controls = world_.Service<engine::TouchControls>();
        const int phase = frame_ % 120;
        controls.SetAxis("Horizontal", phase < 30 ? 1.0f : (phase < 60 ? -1.0f : 0.0f));
        if (phase % 20 == 0) controls.PressButton("ATK");
        if (phase % 20 == 1) controls.ReleaseButton("ATK");
        for (game::BaseCharacter* fighter : {battle().Npc.get(), battle().Player.get()}) {
            if (fighter != nullptr && fighter->HP() < fighter->MaxHP() / 2) fighter->SetHP(fighter->MaxHP());
        }
        world_.Step();
        ++frame_;
    }

private:
    engine::World world_;
    int frame_ = 0;
};

void BM_BattleFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    Battle battle(-1, false);
    for (auto _ : state) battle.Step();
}
BENCHMARK(BM_BattleFrame);

void BM_FightFrameDraw(benchmark::State& state) {
    engine::LogCapture quiet;
    Battle battle(static_cast<int>(state.range(0)), true);
    if (!battle.battle().isFighting) {
        state.SkipWithError("the fight did not start");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        battle.Step();
        state.ResumeTiming();
        battle.render().RenderFrame();
    }
}
BENCHMARK(BM_FightFrameDraw)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace
