/*
 * Checks how looks get from JSON into a LookLibrary and from there onto the screen. Loading takes
 * named entries one by one, so a bad entry is dropped with a log line while the good ones stay.
 * Find answers null for an unknown name, while Resolve gives a placeholder and logs the name once.
 * Messages are read from a LogCapture created before the call under test, and the drawing tests
 * count the pixels of an offscreen frame that satisfy a colour condition.
 */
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
    // The three loaded entries are coin and the two starred families. The three bad ones are
    // logged, and the key with the leading underscore is neither counted nor logged.
    EXPECT_EQ(lib.LoadJson(doc, "test"), 3);
    EXPECT_EQ(log.Count("skipped"), 3);
    const Look* coin = lib.Find("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->shape, LookShape::Circle);
    EXPECT_EQ(coin->label, "$");
    // Eight hex digits carry alpha in the last pair: 80 is 128.
    EXPECT_EQ(coin->color, Color::FromBytes(255, 204, 0, 128));
    ASSERT_NE(lib.Find("btn_play"), nullptr);
    // No entry has this exact name; it is found through the family btn_*, whose star stands for
    // the rest of the name.
    EXPECT_EQ(lib.Find("btn_play")->color, Color::Blue());
    EXPECT_EQ(lib.Find("btn_red_big")->color, Color::Red());  // the longest prefix wins
    EXPECT_EQ(lib.Find("bad_shape"), nullptr);
}

TEST(LookLibrary, AFigureIsReadOrTheLookIsSkippedWithItsReason) {
    struct Case {
        const char* figure;
        bool read;
        const char* reason;  // in the log line when skipped
    };
    // A build of 9 is a number and is still refused, so the value is held to a range as well as a
    // type.
    const Case cases[] = {
        {R"({"body": "#A65C19", "accent": "#284259", "build": 0.9, "head": 1.12, "frame": "bust"})", true, ""},
        {R"({"body": "#A65C19", "shade": true})", true, ""},
        {R"("tall")", false, "not an object"},
        {R"({"body": "brown"})", false, "figure: \"body\""},
        {R"({"build": 9})", false, "\"build\" is not a number"},
        {R"({"frame": "side"})", false, "unknown frame"},
        {R"({"shade": "yes"})", false, "\"shade\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        // The library and the log are new for each row, so a look or a message from an earlier row
        // cannot satisfy this one.
        LookLibrary lib;
        LogCapture log;
        // The figure text is pasted in unquoted, so a row can supply an object or a bare JSON
        // string. The two closing braces end the look and the root.
        const auto doc = nlohmann::json::parse(std::string(R"({"f": {"color": "#102030", "figure": )") + c.figure + "}}");
        // A bad figure costs the whole look, even though its colour is valid, so the count is 0
        // and not 1.
        EXPECT_EQ(lib.LoadJson(doc, "test"), c.read ? 1 : 0);
        if (!c.read) {
            EXPECT_TRUE(log.Contains(c.reason)) << (log.Lines().empty() ? "" : log.Lines().front().text);
            // A skipped look has nothing to find, so the checks below are for accepted rows.
            continue;
        }
        ASSERT_NE(lib.Find("f"), nullptr);
        EXPECT_TRUE(lib.Find("f")->figure.has_value());
    }
    LookLibrary lib;
    lib.LoadJson(nlohmann::json::parse(R"({"a": {"figure": {"body": "#A65C19", "accent": "#284259", "build": 0.9,
        "head": 1.12, "frame": "bust"}}, "plain": {"color": "#102030"}})"), "test");
    // This refers into the look held by lib, so lib must outlive it.
    const LookFigure& f = *lib.Find("a")->figure;
    EXPECT_EQ(f.body, Color::FromBytes(0xA6, 0x5C, 0x19));
    EXPECT_EQ(f.accent, Color::FromBytes(0x28, 0x42, 0x59));
    EXPECT_FLOAT_EQ(f.build, 0.9f);
    EXPECT_FLOAT_EQ(f.head, 1.12f);
    EXPECT_EQ(f.frame, FigureFrame::Bust);
    // The JSON leaves shade out, which has to mean false.
    EXPECT_FALSE(f.shade);
    EXPECT_FALSE(lib.Find("plain")->figure.has_value());
}

// A portrait draws the fighter in its own colours, inside its look, over the
// backdrop; a fighter not met yet is a silhouette that shows none of them.
TEST(LookLibrary, AFigureLookDrawsTheFighterInItsColoursInsideTheLook) {
    // The look will cover x 100 to 200, which leaves a strip 100 pixels wide on either side to
    // catch anything that spills.
    OffscreenRenderer r(300, 200);
    LookLibrary lib;
    lib.Define("circle", [] {
        Look l;
        l.shape = LookShape::Circle;
        return l;
    }());
    // The body is strongly red, the accent strongly blue and the backdrop dark, so no one of these
    // colours satisfies the condition meant for another.
    auto portrait = [](FigureFrame frame, bool shade) {
        Look l;
        l.color = Color::FromBytes(16, 24, 36);
        l.shape = LookShape::Rounded;
        l.figure = LookFigure{Color::FromBytes(230, 40, 40), Color::FromBytes(40, 40, 230), 1, 1, frame, shade};
        return l;
    };
    lib.Define("full", portrait(FigureFrame::Full, false));
    lib.Define("bust", portrait(FigureFrame::Bust, false));
    lib.Define("shade", portrait(FigureFrame::Full, true));
    r.SetLookLibrary(&lib);
    // The body colour has red 230 / 255, about 0.90, and green and blue near 0.16. The limits
    // leave room for shading and for blended edges.
    auto body = [](Color c) { return c.r > 0.7f && c.g < 0.4f && c.b < 0.4f; };
    auto accent = [](Color c) { return c.b > 0.7f && c.r < 0.4f && c.g < 0.4f; };
    struct Case {
        const char* look;
        int minBody;  // body-coloured pixels inside the 100x160 look
        int minAccent;
    };
    // The look has 100 x 160 = 16000 pixels, so the minimums ask for a clearly visible figure
    // without fixing its exact outline.
    const Case cases[] = {{"full", 600, 100}, {"bust", 1500, 100}, {"shade", 0, 0}};
    // These are kept across the rows because the last check compares two of them after the loop.
    int fullBody = 0, bustBody = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        r.BeginFrame(Color::Black());
        SpriteDraw s;
        s.look = c.look;
        s.rect = {100, 20, 100, 160};
        r.DrawSprite(s);
        r.EndFrame();
        const int inBody = CountPixels(r, s.rect, body);
        const int inAccent = CountPixels(r, s.rect, accent);
        // A count is at least 0 in every case, so a row with a minimum of 0 has to ask for exactly
        // none instead.
        if (c.minBody > 0) {
            EXPECT_GE(inBody, c.minBody);
            EXPECT_GE(inAccent, c.minAccent);
        } else {
            EXPECT_EQ(inBody, 0);
            EXPECT_EQ(inAccent, 0);
        }
        // Nothing of the figure spills past the look.
        EXPECT_EQ(CountPixels(r, {0, 0, 100, 200}, body), 0);
        EXPECT_EQ(CountPixels(r, {200, 0, 100, 200}, body), 0);
        if (std::string(c.look) == "full") fullBody = inBody;
        if (std::string(c.look) == "bust") bustBody = inBody;
    }
    EXPECT_GT(bustBody, fullBody) << "head and shoulders fill more of the look than the whole figure";
}

TEST(LookLibrary, UnknownNameGivesThePlaceholderAndLogsOnce) {
    LookLibrary lib;
    LogCapture log;
    EXPECT_TRUE(lib.Resolve("no_such_look").placeholder);
    EXPECT_TRUE(lib.Resolve("no_such_look").placeholder);
    EXPECT_EQ(log.Count("unknown look \"no_such_look\""), 1);
    (void)lib.Resolve("another_missing");
    // The shorter text matches the lines of both names, so a total of 2 shows that the second name
    // got its own line and the repeat got none.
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
    // The second draw is there for the log count at the end: a missing look drawn repeatedly must
    // not log on every draw.
    r.DrawSprite(s);
    r.EndFrame();
    const int magenta = CountPixels(r, s.rect, [](Color c) { return c.r > 0.9f && c.g < 0.1f && c.b > 0.9f; });
    const int black = CountPixels(r, s.rect, [](Color c) { return c.r < 0.1f && c.g < 0.1f && c.b < 0.1f; });
    const int white = CountPixels(r, s.rect, [](Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; });
    // The area has 20000 pixels, so an even checker gives each colour about 10000, less what the
    // name covers. 4000 leaves room for that and for soft edges.
    EXPECT_GT(magenta, 4000);
    EXPECT_GT(black, 4000);
    EXPECT_GT(white, 30);  // the name
    EXPECT_EQ(log.Count("hero_missing_art"), 1);
}

TEST(LookLibrary, WorldServiceReadsLooksFromTheAssetRoot) {
    testsupport::TempDir dir("looks");
    {
        // The stream lives in its own block so that it is closed, and the file is complete on
        // disk, before the library reads it.
        std::ofstream out(dir / "looks.json");
        out << R"({"only_here": {"color": "#102030"}})";
    }
    World::Config config;
    config.assetRoot = dir.path();
    World world(config);
    // The test never loads the file itself: asking the world for the service has to be enough to
    // find looks.json under the asset root.
    EXPECT_NE(world.Service<LookLibrary>().Find("only_here"), nullptr);
}

TEST(LookLibrary, MalformedFileKeepsWhatIsKnownAndLogs) {
    testsupport::TempDir dir("looks");
    {
        std::ofstream out(dir / "looks.json");
        out << "{ not json";
    }
    LookLibrary lib;
    // Defined before the failing load, to show that a broken file does not clear the library.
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
    // A successful load does not prove that every entry was good, since bad ones are dropped with
    // just a log line. The log has to be checked too.
    EXPECT_FALSE(log.Contains("skipped")) << (log.Lines().empty() ? "" : log.Lines().front().text);
    // A name renamed or removed in the shipped file without a change here fails with that name in
    // the message.
    for (const char* name : {"icon_coin", "icon_gem", "icon_energy", "icon_key", "icon_ticket", "icon_stone",
                             "icon_star", "icon_lock", "avatar_frame", "bar_hp", "joystick_base", "joystick_knob",
                             "skill_wavo", "skill_ultra", "bg_battle", "btn_default", "panel"})
        EXPECT_TRUE(lib.Has(name)) << name;
}

}  // namespace
