// Both fighters show their rank aura as the battle makes them.
#include <gtest/gtest.h>

#include "game/battle/InGameManager.h"
#include "game/core/ConfigDataManager.h"
#include "game/ui/FxHero.h"
#include "tests/game/fighters/MatchFixture.h"

using namespace game;
using fighters_test::Match;

// Makes the player and then the NPC through InGameManager and checks that the rank aura found
// among each fighter's objects shows the rank held in that fighter's own configuration record.
TEST_F(Match, BothFightersShowTheirRankAuraWhenMade) {
    BaseCharacter* player = InGameManager::I().CreatePlayer(*map);
    BaseCharacter* npc = InGameManager::I().CreateNPC(*map);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(npc, nullptr);
    auto* playerAura = player->gameObject().GetComponentInChildren<FxHero>();
    auto* npcAura = npc->gameObject().GetComponentInChildren<FxHero>();
    ASSERT_NE(playerAura, nullptr);
    ASSERT_NE(npcAura, nullptr);
    // The player's rank comes from a getRank() call on hero 0, the NPC's from a plain field of
    // fighter 0.
    EXPECT_EQ(playerAura->shownRank(), ConfigDataManager::Hero(0)->getRank());
    EXPECT_EQ(npcAura->shownRank(), ConfigDataManager::Fighter(0)->rank);
    EXPECT_TRUE(playerAura->gameObject().activeInHierarchy());
}
