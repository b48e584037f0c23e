#pragma once
// A whole story fight without a screen, for tests and benchmarks: the design
// tables, an arena, the battle camera, both fighters made from their shipped
// records exactly as a battle makes them, a short charge-up, then the fight
// under the opponent's AI. A simple player bot drives the touch controls.
//
// Header only: it uses the game, which the engine-only support library does not link.
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/render/RenderSystem.h"
#include "engine/serial/Format.h"
#include "game/battle/CameraFxHandle.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/InGameManager.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/MapInfo.h"
#include "game/flow/GameScenes.h"
#include "game/modes/SelectMapView.h"

namespace fight_support {

// Plays the hero: walks in, strikes in rhythm so the combo chains, fires its
// KI skill from afar.
class FightBot {
public:
    static constexpr std::uint64_t kRhythm = 150;
    static constexpr std::uint64_t kBurst = 50;

    explicit FightBot(engine::World& world) : controls_(world.Service<engine::TouchControls>()) {}

    // Sets this frame's controls from where the fighters stand.
    void Drive(const game::BaseCharacter& hero, const game::BaseCharacter& rival, std::uint64_t frame) {
        for (const char* b : {"ATK", "KI"}) controls_.ReleaseButton(b);
        const float dx = rival.transform().position().x - hero.transform().position().x;
        const float d = std::fabs(dx);
        if (d > 90 && hero.KI() >= 40 && frame % 50 == 0) {
            controls_.SetAxis("Horizontal", 0);
            controls_.PressButton("KI");
            return;
        }
        if (d > 34) {
            controls_.SetAxis("Horizontal", dx > 0 ? 1.0f : -1.0f);
            return;
        }
        // Close: a burst of strikes (every other frame, so each step chains as
        // soon as it may), then a breath that leaves the opponent its turn.
        controls_.SetAxis("Horizontal", 0);
        if (frame % kRhythm < kBurst && frame % 2 == 0) controls_.PressButton("ATK");
    }

private:
    engine::TouchControls& controls_;
};

struct FightOptions {
    std::uint64_t seed = 1;
    int aiLevel = 5;
    int hero = 0;
    // A mid-campaign story fight (the first levels fix the opponent's health low).
    int opponent = 6;
    int chapter = 1;
    int level = 3;
};

class StoryFight {
public:
    static constexpr float kArenaHalfWidth = 400;
    static constexpr int kChargeFrames = 120;

    explicit StoryFight(const FightOptions& options) : world_(Config(options)), scope_(world_), bot_(world_) {
        game::RegisterGame(world_);
        using game::ConfigDataManager;
        ConfigDataManager::Install(ConfigDataManager::LoadTable<game::ConfigHeroData>(ConfigDataManager::kHeroDataPath));
        ConfigDataManager::Install(ConfigDataManager::LoadTable<game::ConfigFighter>(ConfigDataManager::kFighterPath));
        ConfigDataManager::Install(
            ConfigDataManager::LoadTable<game::ConfigTalentData>(ConfigDataManager::kTalentDataPath));
        ConfigDataManager::Install(ConfigDataManager::LoadTable<game::ConfigAI>(ConfigDataManager::kAIPath));
        game::DataManager::I().Init(nullptr);
        game::GameManager& game = game::GameManager::I();
        game.SetPlayer(options.hero);
        game.npc = options.opponent;
        game.gameMode = game::GameMode::VERSUS;
        game.enemyAILv = options.aiLevel;
        game::SelectMapView::SetMapSelected(options.chapter);
        game::SelectMapView::SetLevelSelected(options.level);
        world_.Service<engine::RenderSystem>().SetScreenSize(1280, 720);

        engine::GameObject& arena = world_.CreateObject("Arena");
        arena.SetTag(game::MapInfo::kTag);
        auto& map = arena.AddComponent<game::MapInfo>();
        map.left = -kArenaHalfWidth;
        map.right = kArenaHalfWidth;
        map.ground = 0;
        map.sky = 300;
        map.p1SpawmPoint = {-60, 26, 0};
        map.p2SpawmPoint = {60, 26, 0};
        camera_ = &game::CameraFxHandle::BuildRig(world_, {0, 70, -30});
        game::InGameManager& battle = game::InGameManager::I();
        (void)game::InGameGUI::I();
        battle.hideLoading = true;
        battle.RebornCounter = game::InGameManager::sMaxReborn;  // the bot takes no revive
        player_ = battle.CreatePlayer(map);
        npc_ = battle.CreateNPC(map);
        battle.LinkFighters();
        camera_->SetP(player_->gameObject(), npc_->gameObject());
        // The charge-up before the fight: both fighters gather, the opponent's KI rises.
        npc_->ChangeState(npc_->chargeEnergyState.get());
        player_->ChangeState(player_->chargeEnergyState.get());
        world_.StepFrames(kChargeFrames);
        player_->StartFight();
        npc_->StartFight();
        battle.isFighting = true;
    }

    // One frame: the bot reads the fighters, then the world steps.
    void Step() {
        bot_.Drive(*player_, *npc_, world_.clock().frameCount);
        world_.Step();
        ++frames_;
    }
    // Steps until the match has a result (or a fighter is down), at most `maxFrames`; true when it ended.
    bool RunToResult(int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (Over()) return true;
            Step();
        }
        return Over();
    }
    [[nodiscard]] bool Over() const {
        return game::InGameManager::I().result().has_value() || player_->isDead() || npc_->isDead();
    }
    [[nodiscard]] bool PlayerWon() const { return npc_->HP() < 1; }

    // One line per frame: frame, then each fighter's state, health, KI and position.
    [[nodiscard]] std::string TraceLine() const {
        auto side = [](const game::BaseCharacter& f) {
            const engine::Vec3 p = f.transform().position();
            return engine::Format("{0} {1} {2} {3} {4}", static_cast<int>(f.stateID()), f.HP(),
                                  static_cast<int>(std::floor(f.KI())), std::lround(p.x * 100), std::lround(p.y * 100));
        };
        return engine::Format("{0} | {1} | {2}", world_.clock().frameCount, side(*player_), side(*npc_));
    }

    [[nodiscard]] engine::World& world() { return world_; }
    [[nodiscard]] game::BaseCharacter& player() { return *player_; }
    [[nodiscard]] game::BaseCharacter& npc() { return *npc_; }
    [[nodiscard]] int frames() const { return frames_; }

private:
    static engine::World::Config Config(const FightOptions& options) {
        engine::World::Config c;
        c.seed = options.seed;
        return c;
    }
    engine::World world_;
    engine::World::Scope scope_;
    FightBot bot_;
    game::CameraFxHandle* camera_ = nullptr;
    game::BaseCharacter* player_ = nullptr;
    game::BaseCharacter* npc_ = nullptr;
    int frames_ = 0;
};

}  // namespace fight_support
