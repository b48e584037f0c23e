#include <gtest/gtest.h>

#include <fstream>

#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/LookLibrary.h"
#include "engine/render/OffscreenRenderer.h"
#include "support/TempDir.h"

using namespace engine;
using rendertest::CountPixels;

namespace {

TEST(LookLibrary, ReadsLooksAndFamilies) {
    LookLibrary lib;
    LogCapture log;
    const auto doc = nlohmann::json::parse(R"({
        "_comment": "skipped",
        "coin": {"color": "#FFCC0080", "shape": "circle", "label": "$", "labelColor": "#000000"},
        "btn_*": {"color": "#0000FF", "shape": "rounded"},
        "btn_red_*": {"color": "#FF0000", "shape": "rounded"},
        "bad_shape": {"shape": "hexagon"},
        "bad_colour": {"color": "blue"},
        "glyph_without_char": {"shape": "glyph"}
    })");
    EXPECT_EQ(lib.LoadJson(doc, "test"), 3);
    EXPECT_EQ(log.Count("skipped"), 3);
    const Look* coin = lib.Find("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->shape, LookShape::Circle);
    EXPECT_EQ(coin->label, "$");
    EXPECT_EQ(coin->color, Color::FromBytes(255, 204, 0, 128));
    ASSERT_NE(lib.Find("btn_play"), nullptr);
    EXPECT_EQ(lib.Find("btn_play")->color, Color::Blue());
    EXPECT_EQ(lib.Find("btn_red_big")->color, Color::Red());  // the longest prefix wins
    EXPECT_EQ(lib.Find("bad_shape"), nullptr);
}

TEST(LookLibrary, UnknownNameGivesThePlaceholderAndLogsOnce) {
    LookLibrary lib;
    LogCapture log;
    EXPECT_TRUE(lib.Resolve("no_such_look").placeholder);
    EXPECT_TRUE(lib.Resolve("no_such_look").placeholder);
    EXPECT_EQ(log.Count("unknown look \"no_such_look\""), 1);
    (void)lib.Resolve("another_missing");
    EXPECT_EQ(log.Count("unknown look"), 2);
}

TEST(LookLibrary, MissingLookDrawsTheMagentaCheckerWithItsName) {
    OffscreenRenderer r(200, 100);
    LookLibrary lib;
    r.SetLookLibrary(&lib);
    LogCapture log;
    r.BeginFrame(Color::Black());
    SpriteDraw s;
    s.look = "hero_missing_art";
    s.rect = {0, 0, 200, 100};
    r.DrawSprite(s);
    r.DrawSprite(s);
    r.EndFrame();
    const int magenta = CountPixels(r, s.rect, [](Color c) { return c.r > 0.9f && c.g < 0.1f && c.b > 0.9f; });
    const int black = CountPixels(r, s.rect, [](Color c) { return c.r < 0.1f && c.g < 0.1f && c.b < 0.1f; });
    const int white = CountPixels(r, s.rect, [](Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; });
    EXPECT_GT(magenta, 4000);
    EXPECT_GT(black, 4000);
    EXPECT_GT(white, 30);  // the name
    EXPECT_EQ(log.Count("hero_missing_art"), 1);
}

TEST(LookLibrary, WorldServiceReadsLooksFromTheAssetRoot) {
    testsupport::TempDir dir("looks");
    {
        std::ofstream out(dir / "looks.json");
        out << R"({"only_here": {"color": "#102030"}})";
    }
    World::Config config;
    config.assetRoot = dir.path();
    World world(config);
    EXPECT_NE(world.Service<LookLibrary>().Find("only_here"), nullptr);
}

TEST(LookLibrary, MalformedFileKeepsWhatIsKnownAndLogs) {
    testsupport::TempDir dir("looks");
    {
        std::ofstream out(dir / "looks.json");
        out << "{ not json";
    }
    LookLibrary lib;
    lib.Define("kept", Look{});
    LogCapture log;
    EXPECT_FALSE(lib.LoadFile(dir / "looks.json"));
    EXPECT_TRUE(log.Contains("is not a JSON object"));
    EXPECT_TRUE(lib.Has("kept"));
}

TEST(LookLibrary, ShippedLooksFileIsValid) {
    LookLibrary lib;
    LogCapture log;
    ASSERT_TRUE(lib.LoadFile(std::filesystem::path(BRAWL_DEFAULT_ASSET_DIR) / "looks.json"));
    EXPECT_FALSE(log.Contains("skipped")) << (log.Lines().empty() ? "" : log.Lines().front().text);
    for (const char* name : {"icon_coin", "icon_gem", "icon_energy", "icon_key", "icon_ticket", "icon_stone",
                             "icon_star", "icon_lock", "avatar_frame", "bar_hp", "joystick_base", "joystick_knob",
                             "skill_wavo", "skill_ultra", "bg_battle", "btn_default", "panel"})
        EXPECT_TRUE(lib.Has(name)) << name;
}

}  // namespace
