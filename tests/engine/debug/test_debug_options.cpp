/*
 * Checks the registry of debug options: fields, actions and info lines filed under categories and
 * found by name. The fixture's entries reach its own members through callbacks, so a test calls
 * the registry and then looks at the member that should have changed. The last test takes the
 * registry from a World instead, since deferred work runs only when frames do.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/debug/DebugOptions.h"

using namespace engine;

namespace {

class Options : public ::testing::Test {
protected:
    Options() {
        // The last two arguments are the lowest and highest value the setter is given.
        options.AddInt("Cheat", "UnlockToLevel", [this] { return level; }, [this](int v) { level = v; }, 0, 99);
        options.AddAction("Cheat", "CheatCoin", [this] { coins += 99999999; });
        options.AddAction("In game", "WinGame", [this] { ++wins; });
        options.AddInfo("Device", "Language", [] { return std::string("English"); });
    }
    DebugOptions options;
    int level = 10;
    long long coins = 0;
    int wins = 0;
};

TEST_F(Options, FieldsReadAndWriteThroughTheirFunctionsWithinRange) {
    EXPECT_EQ(options.GetInt("UnlockToLevel"), 10);
    struct Case {
        int set, stored;
    };
    // Values out of range are clamped, not refused: 150 is stored as 99 and -3 as 0, and SetInt
    // still returns true.
    for (Case c : std::vector<Case>{{25, 25}, {150, 99}, {-3, 0}, {99, 99}}) {
        EXPECT_TRUE(options.SetInt("UnlockToLevel", c.set));
        EXPECT_EQ(level, c.stored) << c.set;
        EXPECT_EQ(options.GetInt("Cheat/UnlockToLevel"), c.stored);
    }
    EXPECT_FALSE(options.SetInt("Nope", 1));
    EXPECT_FALSE(options.GetInt("CheatCoin").has_value());  // an action is not a field
}

TEST_F(Options, ActionsRunByNameOrByCategoryPath) {
    EXPECT_TRUE(options.RunAction("CheatCoin"));
    EXPECT_TRUE(options.RunAction("Cheat/CheatCoin"));
    EXPECT_EQ(coins, 2 * 99999999LL);
    // The action exists, but under "Cheat"; a path has to match the category as well as the name.
    EXPECT_FALSE(options.RunAction("In game/CheatCoin"));
    EXPECT_FALSE(options.RunAction("UnlockToLevel"));  // a field is not an action
    EXPECT_FALSE(options.RunAction(""));
}

TEST_F(Options, CategoriesKeepTheirFirstOrderAndSameNamesReplace) {
    options.AddAction("Cheat", "ClearData", [] {});
    options.AddAction("Cheat", "CheatCoin", [this] { coins = -1; });  // replaces
    EXPECT_EQ(options.Categories(), (std::vector<std::string>{"Cheat", "In game", "Device"}));
    const auto cheat = options.EntriesIn("Cheat");
    ASSERT_EQ(cheat.size(), 3u);
    // The replacement was added after ClearData but keeps the old slot, so the order stays stable.
    EXPECT_EQ(cheat[1]->name, "CheatCoin");
    EXPECT_EQ(cheat[2]->name, "ClearData");
    options.RunAction("CheatCoin");
    EXPECT_EQ(coins, -1);
    EXPECT_EQ(options.Find("Language")->text(), "English");
}

TEST_F(Options, AnActionMayChangeTheRegistry) {
    // The action deletes its own entry while it runs, so its callable has to survive until it
    // returns.
    options.AddAction("Cheat", "SelfRemove", [this] { options.Remove("SelfRemove"); options.AddAction("X", "New", [] {}); });
    EXPECT_TRUE(options.RunAction("SelfRemove"));
    EXPECT_EQ(options.Find("SelfRemove"), nullptr);
    EXPECT_NE(options.Find("X/New"), nullptr);
}

TEST(OptionsInAWorld, PanelWorkWaitsForTheNextInputPhase) {
    World world;
    DebugOptions& options = world.Service<DebugOptions>();
    int wins = 0;
    options.AddAction("In game", "WinGame", [&] { ++wins; });
    // Only queued here, which is why the count is still zero below. The second Step shows that the
    // work runs once and is then dropped.
    options.Defer([&] { options.RunAction("WinGame"); });
    EXPECT_EQ(wins, 0);
    world.Step();
    EXPECT_EQ(wins, 1);
    world.Step();
    EXPECT_EQ(wins, 1);
}

}  // namespace
