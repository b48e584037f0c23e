/*
 * The fixture prepares everything a real fight looks up: tables first, then the data store, the
 * templates, the choice of fighters, mode and map, and last the arena. Make then builds a fighter
 * from a template, gives it its levels and places it, while MakePlayer and MakeNpc also register
 * it with the battle manager. A test links the two and starts the fight, or lets
 * StartFightAgainstADummy do both. World and singletons are shared by all these steps, so fighters
 * can be made only after SetUp.
 */
#pragma once
// A World with the design tables, a loaded data store, the fighter and effect
// templates and the battle singletons, in which the real fighters are made
// from in-code stats records and placed on a small arena.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/battle/EffectTemplates.h"
#include "game/battle/InGameGUI.h"
#include "game/battle/InGameManager.h"
#include "game/battle/TutorialScene.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/fighters/FighterTemplates.h"
#include "game/fighters/MapInfo.h"
#include "game/fighters/NpcControl.h"
#include "game/fighters/PlayerControl.h"
#include "game/flow/GameLayoutTypes.h"
#include "game/modes/SelectMapView.h"

namespace fighters_test {

// Each blow can be countered; whether it breaks a block is left at the default.
inline game::HitData Blow(game::HitDataIndexName index, int dame, game::HitType type = game::HitType::Normal) {
    game::HitData h;
    h.index = index;
    h.dame = dame;
    h.hitType = type;
    h.canCounter = true;
    return h;
}

inline game::CharacterInfo Stats(const std::string& name, int maxHP) {
    game::CharacterInfo info;
    info.fighterName = name;
    info.maxHP = maxHP;
    info.def = 3;
    info.moveSpd = {180, 120};
    // The two combo blows differ widely, 5 against 40, so lost health shows which of them landed.
    info.hitDataList = {Blow(game::HitDataIndexName::ATK_COMBO_1, 5), Blow(game::HitDataIndexName::ATK_COMBO_2, 40),
                        Blow(game::HitDataIndexName::COUNTER, 8)};
    return info;
}

// The design tables a fight reads, from the shipped assets.
inline void InstallFighterTables() {
    using game::ConfigDataManager;
    // Each table is loaded from its asset path and then installed for the whole game to read; a
    // fighter made before this would find no design data.
    ConfigDataManager::Install(ConfigDataManager::LoadTable<game::ConfigHeroData>(ConfigDataManager::kHeroDataPath));
    ConfigDataManager::Install(ConfigDataManager::LoadTable<game::ConfigFighter>(ConfigDataManager::kFighterPath));
    ConfigDataManager::Install(ConfigDataManager::LoadTable<game::ConfigTalentData>(ConfigDataManager::kTalentDataPath));
    ConfigDataManager::Install(ConfigDataManager::LoadTable<game::ConfigAI>(ConfigDataManager::kAIPath));
}

class Match : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the world already exists when the
    // two singletons below are fetched. Keep it first.
    engine::World world;
    game::GameManager& game = game::GameManager::I();
    game::DataManager& data = game::DataManager::I();
    game::MapInfo* map = nullptr;

    void SetUp() override {
        InstallFighterTables();
        data.Init(nullptr);
        game::RegisterGameLayoutTypes(world);
        game::RegisterFighterTemplates(world);
        game::RegisterFighterEffectTemplates(world);
        game.SetPlayer(0);
        game.npc = 0;
        game.gameMode = game::GameMode::VERSUS;
        game::SelectMapView::SetMapSelected(0);
        game::SelectMapView::SetLevelSelected(0);
        engine::GameObject& arena = world.CreateObject("Arena");
        // The tag is what lets other code find the arena by MapInfo::kTag.
        arena.SetTag(game::MapInfo::kTag);
        map = &arena.AddComponent<game::MapInfo>();
        // The arena is 600 wide and 300 high, centred on zero. The two start points lie 44 apart,
        // at equal distances from the middle and 26 above the ground.
        map->left = -300;
        map->right = 300;
        map->ground = 0;
        map->sky = 300;
        map->p1SpawmPoint = {-22, 26, 0};
        map->p2SpawmPoint = {22, 26, 0};
    }

    template <class T>
    T& Make(const char* path, std::vector<game::CharacterInfo> levels, engine::Vec3 at) {
        auto tmpl = world.Service<engine::Resources>().Load<engine::Template>(path);
        // EXPECT is used because ASSERT returns from the function without a value, which does not
        // compile in one that returns a reference.
        EXPECT_TRUE(tmpl);
        T* fighter = world.Instantiate(*tmpl).GetComponent<T>();
        EXPECT_NE(fighter, nullptr);
        fighter->InitFighter(std::move(levels));
        // Placed after InitFighter, so the given point is the one that counts.
        fighter->transform().SetPosition(at);
        return *fighter;
    }

    // One record means one power level; a test of transformation has to pass at least two.
    game::PlayerControl& MakePlayer(std::vector<game::CharacterInfo> levels = {Stats("Hero", 500)}) {
        auto& p = Make<game::PlayerControl>(game::kPlayerTemplatePath, std::move(levels), map->p1SpawmPoint);
        // The manager keeps a single player, so a second call replaces the one registered before.
        game::InGameManager::I().Player = engine::Ref<game::BaseCharacter>(&p);
        return p;
    }
    game::NpcControl& MakeNpc(std::vector<game::CharacterInfo> levels = {Stats("Rival", 800)}) {
        auto& n = Make<game::NpcControl>(game::kNpcTemplatePath, std::move(levels), map->p2SpawmPoint);
        game::InGameManager::I().Npc = engine::Ref<game::BaseCharacter>(&n);
        return n;
    }
    // Sets both directions at once; a fighter made later is not linked until this is called for
    // it.
    static void Link(game::BaseCharacter& a, game::BaseCharacter& b) {
        a._oppenent = engine::Ref<game::BaseCharacter>(&b);
        b._oppenent = engine::Ref<game::BaseCharacter>(&a);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
    // A still opponent that no move can finish, linked to the player; both fighting.
    void StartFightAgainstADummy(game::PlayerControl& player, game::NpcControl& npc) {
        // Taken away before any step, so the opponent cannot act during the 30 frames below.
        npc.aiControl = nullptr;
        // The maximum is raised first, since the next line fills the health up to it.
        npc.maxHP = 1000000;
        npc.SetHP(npc.maxHP);
        Link(player, npc);
        // Lets both fighters start and settle while the fight is still off; the flag goes up
        // before either is told to begin.
        Steps(30);
        game::InGameManager::I().isFighting = true;
        player.StartFight();
        npc.StartFight();
    }
};

}  // namespace fighters_test
