// The developer arena played on the real executable: from the boot screen the
// developer option opens it, the two fighters land and trade the scripted
// blow, and the state dump shows both fighters, the opponent hurt.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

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
    testsupport::TempDir dir{"e2e-arena"};
    std::ofstream(dir / "script.json") << kOpenArena;
    const std::string command = "cd '" + dir.path().string() + "' && '" + std::string(BRAWL_APP_PATH) +
                                "' --headless --data-dir data --device-time 2026-01-03T17:00:00"
                                " --script script.json --dump-state dump.json 2> stderr.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(dir / "dump.json");
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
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
    EXPECT_TRUE(std::filesystem::exists(dir / "arena.png"));
}
