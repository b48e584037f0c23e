// The developer arena played on the real executable: from the boot screen the
// developer option opens it, the two fighters land and trade the scripted
// blow, and the state dump shows both fighters, the opponent hurt.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/AppRun.h"

namespace {

constexpr const char* kOpenArena = R"({"steps":[
    {"waitUntil":{"object":"BootCanvas/BtnPlay"},"maxFrames":10},
    {"wait":330},
    {"debugAction":"FighterArena"},
    {"waitUntil":{"scene":"DevArena"},"maxFrames":120},
    {"wait":150},
    {"screenshot":"arena.png"}
]})";

}  // namespace

TEST(DevArenaRun, TheArenaOpensFromTheDeveloperOptionsAndABlowLands) {
    testsupport::AppRun app{"e2e-arena"};
    const testsupport::AppResult run = app.Run("arena", kOpenArena);
    ASSERT_TRUE(run.ok()) << run.Why();
    const nlohmann::json& dump = run.dump;
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"]["buildIndex"], 5);
    const nlohmann::json& fighters = dump["fighters"];
    ASSERT_TRUE(fighters.is_array());
    ASSERT_EQ(fighters.size(), 2u);
    const std::string player = fighters[0].get<std::string>();
    const std::string npc = fighters[1].get<std::string>();
    EXPECT_EQ(player.rfind("Player_", 0), 0u) << player;
    EXPECT_EQ(npc.rfind("NPC_", 0), 0u) << npc;
    // "hp <now>/<max>": the opponent took the blow (it fights back under its AI since).
    auto hp = [](const std::string& line) {
        const auto at = line.find(" hp ");
        const auto slash = line.find('/', at);
        const auto end = line.find(' ', slash);
        return std::pair{std::stoi(line.substr(at + 4, slash - at - 4)),
                         std::stoi(line.substr(slash + 1, end - slash - 1))};
    };
    const auto [npcHp, npcMax] = hp(npc);
    const auto [playerHp, playerMax] = hp(player);
    EXPECT_LT(npcHp, npcMax) << npc;
    EXPECT_GT(playerHp, 0) << player;
    EXPECT_LE(playerHp, playerMax) << player;
    EXPECT_TRUE(std::filesystem::exists(app / "arena.png"));
}
