// Skeleton files: what is read, what a broken file gives, and the shipped sample.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Makes the missing folders first, since opening a file does not create them. The temporary stream
// closes at the end of the statement, so the text is on disk when the library reads it.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}  // namespace

TEST(SkeletonData, ReadsAnimationsSkinsAndSetup) {
    // The ordered JSON type keeps keys in file order, and with it the order of animations and
    // skins as written.
    auto json = nlohmann::ordered_json::parse(R"({
        "height": 2.0,
        "setup": {"skin": "b", "kind": "win"},
        "skins": [{"name": "a", "color": "#FF0000"}, {"name": "b", "color": "#00FF0080"}],
        "animations": {
            "Atk_Combo_2": {"duration": 0.5, "events": [{"name": "Hit", "time": 0.3, "float": 1.5},
                                                        {"name": "Early", "time": 0.1}]},
            "loopy": {"duration": 1, "loop": true, "kind": "Combo3"}
        }
    })");
    LogCapture capture;
    auto data = SkeletonData::FromJson(json, "x");
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_FLOAT_EQ(data->height, 2.0f);
    ASSERT_EQ(data->skins.size(), 2u);
    // A fourth pair of digits is the alpha: 80 in hex is 128 of 255, about half.
    EXPECT_EQ(data->skins[1].color, Color(0, 1, 0, 128 / 255.0f));
    // The setup block's choice wins over the first skin in the list.
    EXPECT_EQ(data->DefaultSkin()->name, "b");
    EXPECT_EQ(data->setupKind, AnimationKind::Win);
    const AnimationData* combo = data->FindAnimation("Atk_Combo_2");
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->loop);
    EXPECT_EQ(combo->kind, AnimationKind::Combo);  // guessed from the name: the third step
    // Numbers in animation names count from zero, so Atk_Combo_2 is step 3.
    EXPECT_EQ(combo->comboStep, 3);
    ASSERT_EQ(combo->events.size(), 2u);
    EXPECT_EQ(combo->events[0].name, "Early");  // sorted by time
    // Hit is written first in the file but is now at index 1, behind Early at 0.1 s. Its float
    // value has to move with it.
    EXPECT_FLOAT_EQ(combo->events[1].floatValue, 1.5f);
    const AnimationData* loopy = data->FindAnimation("loopy");
    ASSERT_NE(loopy, nullptr);
    EXPECT_TRUE(loopy->loop);
    // An explicit kind counts from one and ignores case: Combo3 is step 3, the same step the name
    // Atk_Combo_2 gives.
    EXPECT_EQ(loopy->comboStep, 3);
}

TEST(SkeletonData, SkinsMayBeAnObjectOfColours) {
    auto data = SkeletonData::FromJson(nlohmann::ordered_json::parse(R"({"skins": {"e1": "#102030", "e2": "#405060"}})"), "x");
    ASSERT_EQ(data->skins.size(), 2u);
    // With no setup block the first key of the object is the default, which works only because the
    // parser keeps the order of the keys.
    EXPECT_EQ(data->DefaultSkin()->name, "e1");
    EXPECT_EQ(data->FindSkin("e2")->color, Color::FromBytes(0x40, 0x50, 0x60));
}

TEST(SkeletonData, BadPartsAreLoggedAndLeftOut) {
    // One broken input, a part of the message it must log, and how many animations must survive
    // it.
    struct Case {
        const char* what;
        const char* json;
        const char* logged;
        std::size_t animations;
    };
    const Case cases[] = {
        {"not an object", R"([1, 2])", "not a JSON object", 0},
        {"animations not an object", R"({"animations": [1]})", "\"animations\" is not an object", 0},
        {"no duration", R"({"animations": {"a": {"loop": true}, "b": {"duration": 1}}})", "\"a\" has no valid duration", 1},
        {"negative duration", R"({"animations": {"a": {"duration": -1}}})", "\"a\" has no valid duration", 0},
        {"duration as text", R"({"animations": {"a": {"duration": "1"}}})", "\"a\" has no valid duration", 0},
        {"events not a list", R"({"animations": {"a": {"duration": 1, "events": 3}}})", "not a list", 1},
        {"event without time", R"({"animations": {"a": {"duration": 1, "events": [{"name": "x"}]}}})",
         "without a name and a time", 1},
        {"event past the end", R"({"animations": {"a": {"duration": 1, "events": [{"name": "x", "time": 4}]}}})",
         "outside the animation", 1},
        {"unknown kind", R"({"animations": {"a": {"duration": 1, "kind": "somersault"}}})", "unknown kind", 1},
        {"bad colour", R"({"skins": [{"name": "s", "color": "pink"}]})", "unreadable colour", 0},
        {"bad height", R"({"height": -3})", "not a positive number", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture capture;
        auto data = SkeletonData::FromJson(nlohmann::ordered_json::parse(c.json), "skeletons/bad");
        // One fault gives one message: a second line would mean that a dropped part was reported
        // again further on.
        EXPECT_EQ(capture.Count(c.logged), 1);
        EXPECT_TRUE(capture.Contains("skeletons/bad"));
        // Without a valid duration the animation itself is dropped, but a bad event or kind costs
        // only that detail. In the "no duration" case a goes and b stays, which leaves one.
        EXPECT_EQ(data->animations.size(), c.animations);
        // The height stays usable even after -3 was read, so code that scales by it needs no check
        // of its own.
        EXPECT_GT(data->height, 0);
    }
    auto clamped = SkeletonData::FromJson(
        nlohmann::ordered_json::parse(R"({"animations": {"a": {"duration": 1, "events": [{"name": "x", "time": 4}]}}})"), "x");
    // An event past the end is moved to the end, not removed: time 4 in an animation of 1 s
    // becomes 1.
    EXPECT_FLOAT_EQ(clamped->animations.at("a").events.at(0).time, 1.0f);
}

TEST(SkeletonLibrary, AMissingOrMalformedFileIsReportedOnceAndGivesAnEmptySkeleton) {
    testsupport::TempDir dir("anim-lib");
    Write(dir / "skeletons/broken.json", "{ \"animations\": { oops");
    Write(dir / "skeletons/good.json", R"({"animations": {"idle": {"duration": 1, "loop": true}}})");
    World::Config config;
    // The library looks for its files below this root, so it has to be set before the world is
    // made.
    config.assetRoot = dir.path();
    World world(config);
    LogCapture capture;
    auto& library = world.Service<SkeletonLibrary>();
    // Paths are given without the .json ending that the files on disk have.
    for (const char* path : {"skeletons/broken", "skeletons/missing"}) {
        SCOPED_TRACE(path);
        auto first = library.Load(path);
        auto again = library.Load(path);
        ASSERT_NE(first, nullptr);
        // The empty skeleton is kept like a good one. The second Load returns the same pointer and
        // does not try the file again, which is why the log has one line for each path.
        EXPECT_EQ(first, again);
        EXPECT_TRUE(first->animations.empty());
        EXPECT_EQ(capture.Count(std::string("[Skeleton] ") + path), 1);
    }
    EXPECT_EQ(library.Load("skeletons/good")->animations.size(), 1u);

    // A component on a broken skeleton takes every call and does nothing.
    auto& anim = world.CreateObject("fighter").AddComponent<SkeletonAnimation>("skeletons/broken");
    // An unknown animation gives a null entry, so callers have to check the result before using
    // it.
    EXPECT_EQ(anim.state().SetAnimation(0, "idle", true), nullptr);
    EXPECT_FALSE(anim.SetSkin("red"));
    // Stepping with nothing on the track must neither crash nor create an entry.
    world.StepFrames(3);
    EXPECT_EQ(anim.state().GetCurrent(0), nullptr);
}

TEST(SkeletonLibrary, TheSampleSkeletonLoadsCleanAndCoversEveryKind) {
    World world;
    // Must stand before the Load, or messages from reading the file would be missed.
    LogCapture capture;
    auto data = world.Service<SkeletonLibrary>().Load("skeletons/sample");
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front().text;
    ASSERT_FALSE(data->animations.empty());
    EXPECT_GE(data->skins.size(), 2u);
    std::set<AnimationKind> kinds;
    for (const auto& [name, anim] : data->animations) kinds.insert(anim.kind);
    // The kinds are listed by hand, so a new AnimationKind is covered only once it is added here.
    // Since kinds is a set, a count of 1 means present, however many animations share the kind.
    for (AnimationKind k : {AnimationKind::Idle, AnimationKind::Run, AnimationKind::Jump, AnimationKind::Fall,
                            AnimationKind::Combo, AnimationKind::Block, AnimationKind::Charge, AnimationKind::Dash,
                            AnimationKind::Hit, AnimationKind::Knockdown, AnimationKind::Dead, AnimationKind::Win,
                            AnimationKind::Cast, AnimationKind::Transform, AnimationKind::Teleport})
        EXPECT_EQ(kinds.count(k), 1u) << AnimationKindName(k);
    // The fighters' driver loops these two and expects a "Hit" in each combo step.
    EXPECT_TRUE(data->FindAnimation("idle_3_1")->loop);
    EXPECT_TRUE(data->FindAnimation("run")->loop);
    for (const char* combo : {"Atk_Combo_0", "Atk_Combo_7", "Atk_Combo_2", "Atk_Combo_3"}) {
        const AnimationData* a = data->FindAnimation(combo);
        ASSERT_NE(a, nullptr) << combo;
        // Has to be an ASSERT: calling front() on an empty list below would be undefined.
        ASSERT_FALSE(a->events.empty()) << combo;
        // Events are sorted by time, so Hit must be the earliest in each step, not just one of
        // them.
        EXPECT_EQ(a->events.front().name, "Hit");
    }
}

TEST(AnimationKind, NamesRoundTripAndCombosTakeASteps) {
    AnimationKind kind{};
    int step = 0;
    EXPECT_TRUE(ParseAnimationKind("combo2", kind, step));
    EXPECT_EQ(kind, AnimationKind::Combo);
    EXPECT_EQ(step, 2);
    EXPECT_TRUE(ParseAnimationKind("knockdown", kind, step));
    EXPECT_EQ(AnimationKindName(kind), "knockdown");
    // Written as a kind, steps start at one, so combo0 is refused although an animation may be
    // called Atk_Combo_0.
    EXPECT_FALSE(ParseAnimationKind("combo0", kind, step));
    EXPECT_FALSE(ParseAnimationKind("comboX", kind, step));
    // An empty text is a failure, not some default kind; the caller has to choose its own
    // fallback.
    EXPECT_FALSE(ParseAnimationKind("", kind, step));
}

TEST(SkeletonDataTest, ASkinMayNameItsAccentAndProportionsWithinBounds) {
    LogCapture capture;
    auto data = SkeletonData::FromJson(nlohmann::ordered_json::parse(R"({"skins": [
        {"name": "hero", "color": "#CC3333", "accent": "#102030", "build": 1.3, "head": 0.9},
        {"name": "plain", "color": "#CC3333"},
        {"name": "odd", "color": "#CC3333", "accent": 7, "build": 9}]})"),
                                       "skeletons/look");
    const SkinData* hero = data->FindSkin("hero");
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(hero->accent.has_value());
    // The last pair of digits is blue: 30 in hex is 48, and 48 / 255 is about 0.188.
    EXPECT_NEAR(hero->accent->b, 0x30 / 255.0f, 1e-3f);
    EXPECT_FLOAT_EQ(hero->build, 1.3f);
    EXPECT_FLOAT_EQ(hero->head, 0.9f);
    const SkinData* plain = data->FindSkin("plain");
    EXPECT_FALSE(plain->accent.has_value());
    EXPECT_FLOAT_EQ(plain->build, 1);
    const SkinData* odd = data->FindSkin("odd");
    // Both of this skin's bad values are dropped one by one while the skin itself stays.
    EXPECT_FALSE(odd->accent.has_value());
    EXPECT_FLOAT_EQ(odd->build, 1) << "out of range keeps the standard";
    // Just one message, from the number 7. The plain skin has no accent at all, and that is not a
    // fault.
    EXPECT_EQ(capture.Count("unreadable accent"), 1);
    EXPECT_EQ(capture.Count("outside 0.5..2"), 1);
}
