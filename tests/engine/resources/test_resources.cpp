/*
 * Loads small JSON files through Resources and checks by the cache count that unused assets are
 * dropped, a held one stays the same object, and a dropped one can be read again.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "tests/support/TempDir.h"

using namespace engine;
using testsupport::TempDir;

TEST(ResourcesRelease, UnusedDataAssetsAreForgottenAndUsedOnesKept) {
    TempDir dir;
    for (const char* name : {"a", "b", "c"}) std::ofstream(dir / (std::string(name) + ".json")) << R"({"v":1})";
    World world;
    Resources& resources = world.Service<Resources>();
    resources.SetAssetRoot(dir.path());
    auto held = resources.Load<JsonAsset>("a");
    ASSERT_NE(held, nullptr);
    (void)resources.Load<JsonAsset>("b");
    (void)resources.Load<TextAsset>("c");
    // "a" and "b" count two each and "c", loaded as text, one: 2 + 2 + 1 = 5.
    ASSERT_EQ(resources.cachedCount(), 5u);  // each JSON asset came with its text
    // Only the held JsonAsset survives; even its own text entry goes.
    EXPECT_EQ(resources.UnloadUnusedAssets(), 4u);
    EXPECT_EQ(resources.cachedCount(), 1u);
    EXPECT_EQ(resources.Load<JsonAsset>("a"), held);  // the one still in use is the same
    // Gives up the last use in this test, so the next unload can empty the cache.
    held.reset();
    resources.UnloadUnusedAssets();
    EXPECT_EQ(resources.cachedCount(), 0u);
    EXPECT_NE(resources.Load<JsonAsset>("b"), nullptr);  // read again on demand
}
