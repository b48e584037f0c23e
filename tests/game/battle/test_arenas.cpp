// Every shipped arena, built as a battle builds it: its far layers follow the
// camera by their share, and its sky moves on its own (a flowing band, a
// turning sun, and drifting clouds where it has clouds).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/battle/ArenaTemplates.h"
#include "game/battle/FollowCamera.h"
#include "game/battle/Parallax.h"
#include "game/battle/Rotate.h"
#include "game/battle/ScrollTexture.h"

TEST(Arenas, EveryArenaGivesItsLayersTheirMotion) {
    engine::World world;
    engine::World::Scope scope(world);
    engine::LogCapture log;
    game::RegisterArenaTemplates(world);
    const std::filesystem::path folder = world.Service<engine::Resources>().AssetRoot() / game::kArenaFolder;
    int arenas = 0;
    int cloudy = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        const std::string path = std::string(game::kArenaFolder) + entry.path().stem().string();
        SCOPED_TRACE(path);
        engine::GameObject* arena = engine::InstantiateTemplate(world, path);
        ASSERT_NE(arena, nullptr);
        ++arenas;
        EXPECT_FALSE(arena->GetComponentsInChildren<game::FollowCamera>().empty()) << "far layers follow the camera";
        if (!arena->GetComponentsInChildren<game::Parallax>().empty()) ++cloudy;
        EXPECT_FALSE(arena->GetComponentsInChildren<game::ScrollTexture>().empty()) << "a flowing band";
        EXPECT_FALSE(arena->GetComponentsInChildren<game::Rotate>().empty()) << "a turning sun";
    }
    EXPECT_GT(arenas, 0);
    EXPECT_GT(cloudy, 0) << "some skies have drifting clouds";
    for (const engine::LogLine& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}
