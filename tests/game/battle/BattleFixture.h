/*
 * Prepares all that a battle reads before its scene exists, then drives it frame by frame. SetUp
 * installs the tables, registers the templates in this test's world and picks player, opponent,
 * map and level 0 in versus mode. A test may change those choices, then calls StartBattle, and
 * steps on with StepUntil or Steps.
 */
#pragma once
// A World with the design tables, a loaded data store and every template the
// battle scene uses, in which the battle scene itself is built and run.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/battle/ArenaTemplates.h"
#include "game/battle/BattleScene.h"
#include "game/battle/EffectTemplates.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/InGameManager.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/fighters/FighterTemplates.h"
#include "game/fighters/InputNote.h"
#include "game/fighters/NpcControl.h"
#include "game/fighters/PlayerControl.h"
#include "game/flow/GameLayoutTypes.h"
#include "game/modes/SelectMapView.h"
#include "tests/game/fighters/MatchFixture.h"

namespace battle_test {

class Battle : public ::testing::Test {
protected:
    engine::World world;
    game::GameManager& game = game::GameManager::I();
    game::DataManager& data = game::DataManager::I();
    engine::TouchControls* controls = nullptr;

    void SetUp() override {
        using game::ConfigDataManager;
        fighters_test::InstallFighterTables();
        ConfigDataManager::Install(
            ConfigDataManager::LoadTable<game::ConfigBattleMap>(ConfigDataManager::kBattleMapPath));
        data.Init(nullptr);
        controls = &world.Service<engine::TouchControls>();
        game::RegisterGameLayoutTypes(world);
        game::RegisterFighterTemplates(world);
        game::RegisterFighterEffectTemplates(world);
        game::RegisterArenaTemplates(world);
        game.SetPlayer(0);
        game.npc = 0;
        game.gameMode = game::GameMode::VERSUS;
        game::SelectMapView::SetMapSelected(0);
        game::SelectMapView::SetLevelSelected(0);
    }

    // Acts on the currently selected player, so select that first. Reading the value back through
    // the record proves that the key written here is the one the game reads.
    void SetRankUps(int rankUps) {
        const game::HeroDataRecord* hero = game::ConfigDataManager::Hero(game.player());
        ASSERT_NE(hero, nullptr);
        engine::PlayerPrefs::SetInt(hero->saveKey + ".rankuped", rankUps);
        ASSERT_EQ(hero->getRank_Upped(), rankUps);
    }

    // The choices must be final before this call; the manager is handed out one frame into the
    // scene.
    game::InGameManager& StartBattle() {
        game::BuildBattleScene(world);
        world.Step();
        return game::InGameManager::I();
    }
    // Frames stepped until `done` holds (at most `limit`); -1 when it never did.
    template <class F>
    int StepUntil(F done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            // Tested before each step, so 0 means it held already. The state after the last step
            // is not tested: with a limit of 1, a condition that this one step makes true still
            // gives -1.
            if (done()) return i;
            world.Step();
        }
        return -1;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
};

}  // namespace battle_test
