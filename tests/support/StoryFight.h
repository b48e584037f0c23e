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
#include "game/core/HeroDataRecord.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/MapInfo.h"
#include "game/fighters/StateID.h"
#include "game/flow/GameScenes.h"
#include "game/modes/SelectMapView.h"

namespace fight_support {

// How the bot plays. Rhythm: bursts of strikes with a breath between them
// (the opponent gets its turn), KI blasts from afar. Masher: the one-key
// player, walking in and striking as fast as the combo chains. Guarded: the
// whole kit: blocks the opponent's blows, charges KI out of reach, spends it
// on the ultra and the ultimate, strikes in between.
enum class BotStyle { Rhythm, Masher, Guarded };

// Plays the hero through the touch controls, reading where the fighters stand.
class FightBot {
public:
    static constexpr std::uint64_t kRhythm = 150;
    static constexpr std::uint64_t kBurst = 50;

    FightBot(engine::World& world, BotStyle style)
        : controls_(world.Service<engine::TouchControls>()), style_(style) {}

    // Sets this frame's controls from where the fighters stand.
    void Drive(const game::BaseCharacter& hero, const game::BaseCharacter& rival, std::uint64_t frame) {
        for (const char* b : {"ATK", "KI", "WAVO", "ULTRA"}) controls_.ReleaseButton(b);
        const float dx = rival.transform().position().x - hero.transform().position().x;
        const float d = std::fabs(dx);
        if (style_ == BotStyle::Guarded && Guard(hero, rival, d, frame)) return;
        Hold("BLOCK", false);
        Hold("CHARGE", false);
        if (style_ == BotStyle::Rhythm && d > 90 && hero.KI() >= 40 && frame % 50 == 0) {
            controls_.SetAxis("Horizontal", 0);
            controls_.PressButton("KI");
            return;
        }
        if (d > 34) {
            controls_.SetAxis("Horizontal", dx > 0 ? 1.0f : -1.0f);
            return;
        }
        // Close: strikes every other frame, so each step chains as soon as it
        // may; the rhythm bot breathes between bursts.
        controls_.SetAxis("Horizontal", 0);
        const bool burst = style_ != BotStyle::Rhythm || frame % kRhythm < kBurst;
        if (burst && frame % 2 == 0) controls_.PressButton("ATK");
    }

private:
    static bool Attacking(game::StateID s) {
        using game::StateID;
        return s == StateID::AtkComboStateID || s == StateID::DashStateID || s == StateID::SuperMoveStateID ||
               s == StateID::NormalMoveStateID;
    }
    void Hold(const char* button, bool on) {
        if (on) {
            controls_.PressButton(button);
        } else {
            controls_.ReleaseButton(button);
        }
    }
    // The guarded player's choices before it strikes; true when it made one.
    bool Guard(const game::BaseCharacter& hero, const game::BaseCharacter& rival, float d, std::uint64_t frame) {
        const bool busy = hero.stateID() != game::StateID::IdleStateID && hero.stateID() != game::StateID::MoveStateID &&
                          hero.stateID() != game::StateID::BlockStateID &&
                          hero.stateID() != game::StateID::ChargeEnergyStateID;
        if (!busy && Attacking(rival.stateID()) && d < 70) {
            controls_.SetAxis("Horizontal", 0);
            Hold("CHARGE", false);
            Hold("BLOCK", true);
            return true;
        }
        Hold("BLOCK", false);
        if (busy) {
            Hold("CHARGE", false);
            return false;
        }
        if (frame % 20 == 0 && d < 200) {
            if (hero.KI() >= 140) {
                controls_.PressButton("ULTRA");
                return true;
            }
            if (hero.KI() >= 100) {
                controls_.PressButton("WAVO");
                return true;
            }
        }
        // Out of reach with little KI: charge while the opponent keeps away.
        const bool charging = hero.stateID() == game::StateID::ChargeEnergyStateID;
        if (d > 110 && hero.KI() < 140 && (charging || hero.KI() < 100)) {
            controls_.SetAxis("Horizontal", 0);
            Hold("CHARGE", true);
            return true;
        }
        Hold("CHARGE", false);
        return false;
    }

    engine::TouchControls& controls_;
    BotStyle style_;
};

struct FightOptions {
    std::uint64_t seed = 1;
    // The opponent's AI level; kGameRule leaves it to the game's own rule
    // (the chapter in the story, the round in the tournament).
    static constexpr int kGameRule = -1;
    int aiLevel = 5;
    int hero = 0;
    // A mid-campaign story fight (the first levels fix the opponent's health low).
    int opponent = 6;
    int chapter = 1;
    int level = 3;
    // The hero's stored upgrade level and rank-ups (a fresh player has none).
    int heroLevel = 0;
    int rankUps = 0;
    // A tournament round (0 round of sixteen .. 3 final) in place of the story.
    int tournamentRound = -1;
    BotStyle bot = BotStyle::Rhythm;
};

class StoryFight {
public:
    static constexpr float kArenaHalfWidth = 400;
    static constexpr int kChargeFrames = 120;

    explicit StoryFight(const FightOptions& options) : world_(Config(options)), scope_(world_), bot_(world_, options.bot) {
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
        const game::HeroDataRecord& hero = game::ConfigDataManager::configHeroData()->records.at(
            static_cast<std::size_t>(options.hero));
        for (int i = 0; i < options.heroLevel; ++i) hero.AddLevel();
        for (int i = 0; i < options.rankUps; ++i) hero.OnUpRank();
        game.npc = options.opponent;
        game.gameMode = options.tournamentRound < 0 ? game::GameMode::VERSUS : game::GameMode::TOURNAMENT;
        if (options.tournamentRound >= 0) game::DataManager::I().tournamentData.roundCurrent = options.tournamentRound;
        game::SelectMapView::SetMapSelected(options.chapter);
        game::SelectMapView::SetLevelSelected(options.level);
        game.enemyAILv = options.aiLevel;
        if (options.aiLevel == FightOptions::kGameRule) game.SetEnemyAI();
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
        const int heroHp = player_->HP();
        const int npcHp = npc_->HP();
        world_.Step();
        ++frames_;
        if (npc_->HP() < npcHp) ++blowsLanded_;
        if (player_->HP() < heroHp) ++blowsTaken_;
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
    // Frames in which the opponent's (the hero's) health fell: the blows that landed.
    [[nodiscard]] int blowsLanded() const { return blowsLanded_; }
    [[nodiscard]] int blowsTaken() const { return blowsTaken_; }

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
    int blowsLanded_ = 0;
    int blowsTaken_ = 0;
};

}  // namespace fight_support
