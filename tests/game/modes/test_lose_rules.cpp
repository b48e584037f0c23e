/*
 * Checks when a lost fight brings up a sale offer and when the talents open. The offer rule keeps
 * its count of defeats in PlayerPrefs, so its result depends on earlier calls, and each test makes
 * its own World to start from zero.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/DataManager.h"
#include "game/modes/LoseRules.h"

using namespace game;

TEST(LoseRules, SaleOfferCounter) {
    struct Case {
        std::vector<int> rolls;
        std::vector<bool> offers;
    };
    const std::vector<Case> cases = {
        {{1, 1, 1}, {false, true, false}},  // second defeat on a roll of 1
        {{2, 2, 2}, {false, false, true}},  // the third always offers
        {{1, 2, 2, 2}, {false, false, true, false}},
    };
    for (const Case& c : cases) {
        // A new World per row; otherwise defeats left over from one row would count towards the
        // next.
        engine::World world;
        for (std::size_t i = 0; i < c.rolls.size(); ++i) {
            EXPECT_EQ(LoseRules::TakeSaleOffer(c.rolls[i], false, false), c.offers[i]) << "defeat " << i + 1;
        }
    }
}

TEST(LoseRules, NoOfferInTheTutorialOrDuringTheOverlay) {
    engine::World world;
    EXPECT_FALSE(LoseRules::TakeSaleOffer(1, true, false));
    EXPECT_FALSE(LoseRules::TakeSaleOffer(1, true, false));
    // The count has reached three here, so the overlay alone holds the offer back.
    EXPECT_FALSE(LoseRules::TakeSaleOffer(1, false, true));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LoseRules::kCounterKey), 3);  // still counted
    EXPECT_TRUE(LoseRules::TakeSaleOffer(2, false, false));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LoseRules::kCounterKey), 0);
}

TEST(LoseRules, TalentGateAtTotalLevelFive) {
    engine::World world;
    DataManager& data = DataManager::I();
    data.Init(nullptr);
    data.SetLevelCurrent(4);
    EXPECT_FALSE(LoseRules::TalentsOpen());
    data.SetLevelCurrent(5);
    EXPECT_TRUE(LoseRules::TalentsOpen());
    // Level 0 of chapter 1 still passes the gate, because the levels of chapter 0 count too.
    data.SetLevelCurrent(0);
    data.SetMapCurrent(1);
    EXPECT_TRUE(LoseRules::TalentsOpen());
}
