/*
 * Loads the arena scene into a test world and steps it frame by frame to check one scripted fight
 * and one button-driven blow. The fixture installs the config tables, resets the shared managers,
 * loads the scene and steps once before it looks up the arena and its two fighters. Each test then
 * steps until the arena raises demoDone, with a frame limit so that a stalled fight fails instead
 * of hanging. Expected damage is worked out from the same hit record and level that the fighters
 * use, so the checks follow the config data.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/pool/ObjectPool.h"
#include "game/battle/DevArena.h"
#include "game/battle/InGameManager.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameTypes.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/FighterMoveController2D.h"
#include "game/flow/GameScenes.h"

using namespace game;

namespace {

class Arena : public ::testing::Test {
protected:
    engine::World world;
    DevArena* arena = nullptr;

    // The tables and managers are in place before LoadScene. A failed ASSERT here makes gtest skip
    // the test body, so the tests may use arena, player and npc without checking them again.
    void SetUp() override {
        RegisterGame(world);
        ConfigDataManager::Install(ConfigDataManager::LoadTable<ConfigHeroData>(ConfigDataManager::kHeroDataPath));
        ConfigDataManager::Install(ConfigDataManager::LoadTable<ConfigFighter>(ConfigDataManager::kFighterPath));
        ConfigDataManager::Install(
            ConfigDataManager::LoadTable<ConfigTalentData>(ConfigDataManager::kTalentDataPath));
        ConfigDataManager::Install(ConfigDataManager::LoadTable<ConfigAI>(ConfigDataManager::kAIPath));
        DataManager::I().Init(nullptr);
        GameManager::I().SetPlayer(0);
        GameManager::I().npc = 0;
        world.scenes().LoadScene(SceneIndex::DevArena);
        world.Step();
        arena = world.FindObjectOfType<DevArena>();
        ASSERT_NE(arena, nullptr);
        ASSERT_TRUE(arena->player);
        ASSERT_TRUE(arena->npc);
    }
};

}  // namespace

TEST_F(Arena, TwoFightersFallFaceEachOtherAndTradeAScriptedBlow) {
    BaseCharacter& player = *arena->player;
    BaseCharacter& npc = *arena->npc;
    EXPECT_GT(player.transform().position().y, 30);  // made in the air

    // Health and KI are read before any blow can land, because the checks at the end compare
    // differences and not absolute values.
    const int npcHp = npc.HP();
    const float playerKi = player.KI();
    int framesToLand = 0;
    while (!(player.moveHandler->isGrounded() && npc.moveHandler->isGrounded()) && framesToLand < 300) {
        world.Step();
        ++framesToLand;
    }
    ASSERT_LT(framesToLand, 300);
    // Feet rest 1.99 units above the ground line.
    const float rest = DevArena::kGround + 24 + 1.99f;
    EXPECT_NEAR(player.transform().position().y, rest, 1e-3);
    EXPECT_NEAR(npc.transform().position().y, rest, 1e-3);

    auto& effects = world.Service<engine::ObjectPool>().Pool("InGameEffect");
    bool sawHitEffect = false;
    int frames = 0;
    while (!arena->demoDone && frames < 600) {
        world.Step();
        ++frames;
        // The result is latched at the first sighting after the health drops, since a hit effect
        // may be back in the pool by the time demoDone is set.
        if (npc.HP() < npcHp && !sawHitEffect) sawHitEffect = effects.SpawnedCount() > 0;
    }
    ASSERT_TRUE(arena->demoDone);
    EXPECT_TRUE(player.isFacingRight);
    EXPECT_FALSE(npc.isFacingRight);

    const HitData* blow = player.GetHitData(HitDataIndexName::ATK_COMBO_1);
    ASSERT_NE(blow, nullptr);
    // Damage has a floor of 1, so a record that works out at 0 or less still expects one point
    // lost.
    const int expected = std::max(blow->getDamage(player.Level, GameManager::I().player()), 1);
    EXPECT_EQ(npcHp - npc.HP(), expected);
    EXPECT_FLOAT_EQ(player.KI(), playerKi + 5);  // a landed combo step below full KI
    EXPECT_TRUE(sawHitEffect);
    EXPECT_EQ(player.stateID(), StateID::IdleStateID);
    EXPECT_TRUE(InGameManager::I().isFighting);
}

TEST_F(Arena, AfterTheScriptedBlowTheAttackButtonStrikesAgain) {
    BaseCharacter& npc = *arena->npc;
    for (int i = 0; i < 600 && !arena->demoDone; ++i) world.Step();
    ASSERT_TRUE(arena->demoDone);
    const int before = npc.HP();
    const int blow = std::max(arena->player->GetHitData(HitDataIndexName::ATK_COMBO_1)->getDamage(
                                  arena->player->Level, GameManager::I().player()),
                              1);
    auto& controls = world.Service<engine::TouchControls>();
    // The button is down for exactly one step. The 60 steps after it leave time for the strike to
    // land, and the equality below also fails if a second blow lands.
    controls.PressButton("ATK");
    world.Step();
    controls.ReleaseButton("ATK");
    for (int i = 0; i < 60; ++i) world.Step();
    EXPECT_EQ(before - npc.HP(), blow);
}
