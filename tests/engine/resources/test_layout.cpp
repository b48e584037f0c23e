// Layout files: the format, the component registry, the loader behind
// Resources and the binding helper.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Layout.h"
#include "engine/resources/LayoutBinding.h"
#include "engine/resources/LayoutInstance.h"
#include "engine/resources/LayoutTypes.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TempDir.h"

using engine::Json;

namespace {

// A component that binds two parts when it wakes, and notes what it saw then.
class Panel : public engine::Component {
public:
    // Held as a raw pointer while icon is a Ref, so the two kinds of field that Bind fills are
    // both exercised.
    engine::Text* title = nullptr;
    engine::Ref<engine::Image> icon;
    // A copy made during Awake. Looking at title->text after the build could not tell whether the
    // text was already there when the component woke.
    std::string titleAtWake;
    // Shows that building a tree wakes the component once, neither skipping it nor repeating it.
    int awakened = 0;

protected:
    // Bind leaves a field empty when the part is missing, so title must be checked before it is
    // read. The test with a broken layout runs through exactly that path.
    void Awake() override {
        ++awakened;
        engine::Bind(*this, title, "Body/Title");
        engine::Bind(*this, icon, "Icon");
        if (title != nullptr) titleAtWake = title->text;
    }
};

class LayoutTest : public ::testing::Test {
protected:
    engine::World world;
    engine::LogCapture log;

    // The registry is a service of the world, so Panel is known in this world only. A second world
    // made inside a test does not have it.
    void SetUp() override { world.Service<engine::LayoutTypes>().Register<Panel>("Panel"); }

    // Builds a tree straight from text: parse, wrap the layout as a template, instantiate it in
    // the fixture's world. No file is read, and the path serves as the name that log lines and
    // LayoutInstance report.
    engine::GameObject& Build(const std::string& path, const std::string& text) {
        auto layout = engine::Layout::Parse(path, text);
        EXPECT_TRUE(layout) << text;
        return world.Instantiate(*engine::Layout::AsTemplate(layout));
    }
    // Counts lines of any wording that carry the tag. Comparing the total with a fixed number
    // catches extra reports that a search for one expected line would miss.
    int LayoutLines() const { return log.Count("[Layout]"); }
};

// One row per component kind, every field set away from its default; a
// reference field names the object "Target".
struct RoundTripRow {
    const char* json;
};

// A row is compared as a whole with what the registry writes back, so spelling matters as well as
// value. A colour given as three numbers has to return as three, and one with its own alpha, such
// as [0.2, 0.4, 0.6, 0.8], as four. When a component gains a field, its row here needs that field
// too.
const RoundTripRow kRows[] = {
    {R"({"type": "Canvas", "renderMode": "ScreenSpaceCamera", "sortingOrder": 7, "overrideSorting": true,
         "scaleMode": "ConstantPixelSize", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.25,
         "constantScaleFactor": 2})"},
    {R"({"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false, "ignoreParentGroups": true})"},
    {R"({"type": "Image", "color": [0.2, 0.4, 0.6, 0.8], "raycastTarget": false, "look": "panel", "fillAmount": 0.3,
         "fillMethod": "Radial360", "fillOrigin": 1, "grey": true})"},
    {R"({"type": "Text", "color": [1, 0.5, 0], "raycastTarget": false, "text": "Hello", "fontSize": 31,
         "alignment": "LowerRight", "richText": false, "wrap": false, "bold": true, "bestFit": true,
         "minFontSize": 12, "maxFontSize": 48})"},
    {R"({"type": "Button", "interactable": false, "targetGraphic": "Target", "normalColor": [0.9, 0.9, 0.9],
         "pressedColor": [0.5, 0.5, 0.5], "disabledColor": [0.1, 0.1, 0.1, 0.25]})"},
    {R"({"type": "Toggle", "interactable": false, "targetGraphic": "Target", "normalColor": [0.9, 0.9, 0.9],
         "pressedColor": [0.5, 0.5, 0.5], "disabledColor": [0.1, 0.1, 0.1, 0.25], "isOn": true,
         "graphic": "Target", "group": "Target"})"},
    {R"({"type": "ToggleGroup", "allowSwitchOff": true})"},
    {R"({"type": "HorizontalLayoutGroup", "padding": {"left": 1, "right": 2, "top": 3, "bottom": 4},
         "childAlignment": "MiddleCenter", "spacing": 8, "childControlWidth": true, "childControlHeight": true,
         "childForceExpandWidth": true, "childForceExpandHeight": true})"},
    {R"({"type": "VerticalLayoutGroup", "padding": {"left": 5, "right": 6, "top": 7, "bottom": 8},
         "childAlignment": "LowerLeft", "spacing": 4.5, "childControlWidth": true, "childControlHeight": false,
         "childForceExpandWidth": false, "childForceExpandHeight": true})"},
    {R"({"type": "GridLayoutGroup", "padding": {"left": 1, "right": 1, "top": 2, "bottom": 2},
         "childAlignment": "UpperCenter", "cellSize": [80, 90], "spacing": [4, 6], "startAxis": "Vertical",
         "constraint": "FixedRowCount", "constraintCount": 3})"},
    {R"({"type": "LayoutElement", "ignoreLayout": true, "preferredWidth": 120, "preferredHeight": 40,
         "flexibleWidth": 1, "flexibleHeight": 2})"},
    {R"({"type": "ContentSizeFitter", "horizontalFit": "PreferredSize", "verticalFit": "PreferredSize"})"},
    {R"({"type": "ScrollRect", "content": "Target", "viewport": "Target", "horizontal": false, "vertical": false,
         "movementType": "Clamped", "elasticity": 0.2, "inertia": false, "decelerationRate": 0.5,
         "wheelScrolling": false, "scrollSensitivity": 40, "snapToItems": true, "snapDuration": 0.5})"},
    {R"({"type": "Mask", "showMaskGraphic": false})"},
    {R"({"type": "RectMask2D"})"},
    {R"({"type": "SkeletonGraphic", "color": [0.5, 0.5, 1], "raycastTarget": false, "skeleton": "skeletons/sample",
         "timeScale": 1.5, "useUnscaledTime": true, "flipX": true})"},
    {R"({"type": "SpriteRenderer", "sortingLayer": "Front", "sortingOrder": 3, "look": "crate", "color": [1, 0, 0, 0.5],
         "flipX": true, "flipY": true, "size": [2, 3], "grey": true, "textureOffset": [0.5, 0],
         "textureScale": [2, 2], "fillAmount": 0.75, "fillMethod": "Vertical", "fillOrigin": 1})"},
    {R"({"type": "BoxCollider2D", "offset": [0.5, 1], "isTrigger": true, "size": [2, 4]})"},
    {R"({"type": "CircleCollider2D", "offset": [-1, 0], "isTrigger": true, "radius": 1.25})"},
    {R"({"type": "ParticleEmitter", "sortingLayer": "Fx", "sortingOrder": 2, "burstCount": 4, "ratePerSecond": 12,
         "duration": 2, "playOnEnable": false, "maxParticles": 50, "radius": 0.5, "lifetime": 0.75,
         "lifetimeSpread": 0.25, "speed": 3, "speedSpread": 1, "angle": 45, "spreadAngle": 90, "startSize": 0.5,
         "endSize": 0.25, "startColor": [1, 1, 0], "endColor": [1, 0, 0, 0], "gravity": [0, -9.5],
         "worldSpace": false, "useUnscaledTime": true, "look": "spark", "randomStream": "sparks"})"},
    {R"({"type": "ParticleGraphic", "color": [1, 0.5, 0, 0.5], "raycastTarget": false})"},
    {R"({"type": "ScalePulse", "amplitude": 0.05, "period": 1.5, "useUnscaledTime": false})"},
    {R"({"type": "SkeletonAnimation", "sortingLayer": "Fighters", "sortingOrder": 5, "skeleton": "skeletons/sample",
         "timeScale": 0.5, "useUnscaledTime": true, "afterImageCount": 6, "afterImageInterval": 2})"},
};

}  // namespace

TEST_F(LayoutTest, EveryFieldOfEveryComponentKindReadsAndWritesBackTheSame) {
    auto& types = world.Service<engine::LayoutTypes>();
    std::set<std::string> covered;
    for (const RoundTripRow& row : kRows) {
        const Json component = Json::parse(row.json);
        // Taken from the row itself, and used to name the layout, to find the component again and
        // to record that the type has been covered.
        const std::string type = component["type"];
        covered.insert(type);
        // The row's component sits on the root and "Target" is its child. That child carries a
        // rect, an Image and a ToggleGroup together because the rows point references of different
        // kinds at the same name: Toggle, for one, uses it both as its graphic and as its group.
        Json tree = {{"name", "Root"},
                     {"rect", {{"stretch", true}}},
                     {"components", Json::array({component})},
                     {"children", Json::array({{{"name", "Target"},
                                                {"rect", {{"stretch", true}}},
                                                {"components", Json::array({{{"type", "Image"}},
                                                                            {{"type", "ToggleGroup"}}})}}})}};
        engine::GameObject& root = Build("ui/Test/" + type, tree.dump());
        const engine::Component* made = nullptr;
        // The root holds more than the component under test, since its "rect" block adds a
        // RectTransform, so the right one is picked by its registered name.
        for (const auto& c : root.components())
            if (types.NameOf(*c) == type) made = c.get();
        ASSERT_NE(made, nullptr) << type;
        // The full circle: JSON to fields while building, then fields back to JSON here. A
        // reference has to come back as the path "Target", not as the object it was resolved to.
        EXPECT_EQ(types.Write(*made), component) << type;
        // The row exercises every field the type has.
        const engine::LayoutTypes::Type* registered = types.Find(type);
        ASSERT_NE(registered, nullptr);
        // Guards the table rather than the loader. A field registered for a type but left out of
        // its row would go untested, and fails here by name.
        for (const std::string& field : registered->order) EXPECT_TRUE(component.contains(field)) << type << "." << field;
    }
    EXPECT_EQ(LayoutLines(), 0) << (log.Lines().empty() ? "" : log.Lines().front().text);
    // Every engine type has its row.
    engine::World bare;
    // Uses a fresh world, whose registry holds the engine's types without the fixture's Panel,
    // which has no row. A newly registered engine type fails here until kRows has a row for it.
    for (const std::string& name : bare.Service<engine::LayoutTypes>().Names()) EXPECT_TRUE(covered.count(name)) << name;
}

TEST_F(LayoutTest, ObjectKeysAndRectKeysPlaceTheTree) {
    // The three children cover three ways of being placed: a single anchor with position and size,
    // separate anchors with offsets, and a plain transform without a rect.
    engine::GameObject& root = Build("ui/Test/Keys", R"({
      "name": "Root", "tag": "MAP", "layer": 3, "rect": {"stretch": true},
      "children": [
        {"name": "Corner", "rect": {"anchor": [0, 1], "position": [140, -24], "size": [260, 36]}},
        {"name": "Band", "active": false, "mayOverlap": true,
         "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "offsetMin": [10, 0], "offsetMax": [-10, 50]}},
        {"name": "World", "transform": {"position": [1, 2], "rotation": 30, "scale": [-1, 2]}}
      ]})");
    EXPECT_EQ(root.tag(), "MAP");
    EXPECT_EQ(root.layer(), 3);
    auto* rect = root.GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    // "stretch" is shorthand for anchors from (0, 0) to (1, 1).
    EXPECT_EQ(rect->anchorMin, (engine::Vec2{0, 0}));
    EXPECT_EQ(rect->anchorMax, (engine::Vec2{1, 1}));

    auto* corner = root.Find("Corner")->GetComponent<engine::RectTransform>();
    EXPECT_EQ(corner->anchorMin, (engine::Vec2{0, 1}));
    // The file gives no pivot for "Corner". It follows the single "anchor" value, so [0, 1] sets
    // both.
    EXPECT_EQ(corner->pivot, (engine::Vec2{0, 1}));
    EXPECT_EQ(corner->sizeDelta, (engine::Vec2{260, 36}));
    EXPECT_EQ(corner->anchoredPosition(), (engine::Vec2{140, -24}));

    // Find reaches inactive children too: "Band" is switched off in the file and still has to be
    // found.
    engine::GameObject* band = root.Find("Band");
    EXPECT_FALSE(band->activeSelf());
    auto* bandRect = band->GetComponent<engine::RectTransform>();
    // With anchors spanning the full width at the bottom edge, these offsets leave 10 units free
    // at either side and make the band 50 high.
    EXPECT_EQ(bandRect->offsetMin(), (engine::Vec2{10, 0}));
    EXPECT_EQ(bandRect->offsetMax(), (engine::Vec2{-10, 50}));

    engine::GameObject* worldObject = root.Find("World");
    EXPECT_EQ(worldObject->GetComponent<engine::RectTransform>(), nullptr);  // no "rect", no rect transform
    // The file gives two numbers for position and scale. The missing third becomes 0 for a
    // position and 1 for a scale.
    EXPECT_EQ(worldObject->transform().localPosition, (engine::Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(worldObject->transform().localRotationZ, 30);
    EXPECT_EQ(worldObject->transform().localScale, (engine::Vec3{-1, 2, 1}));

    // Asked of a child, not of the root: the record of the layout has to be found from an object
    // further down the tree. Its path is the one given to the loader, without an extension.
    const auto* instance = engine::LayoutInstance::Of(*worldObject);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->path, "ui/Test/Keys");
    // Only "Band" has "mayOverlap" in the file, so the permission must not spread to its sibling.
    EXPECT_TRUE(instance->MayOverlap(*band));
    EXPECT_FALSE(instance->MayOverlap(*worldObject));
    EXPECT_EQ(LayoutLines(), 0);
}

TEST_F(LayoutTest, ComponentsWakeOnTheWholeTreeAndBindTheirParts) {
    // The Panel component stands on the root, ahead of its children in the file. If it woke as
    // soon as it was created, "Body/Title" would not exist yet and both bindings would fail.
    engine::GameObject& root = Build("ui/Test/Panel", R"({
      "name": "Panel", "components": [{"type": "Panel"}],
      "children": [
        {"name": "Body", "children": [{"name": "Title", "components": [{"type": "Text", "text": "Ready"}]}]},
        {"name": "Icon", "components": [{"type": "Image"}]}
      ]})");
    auto* panel = root.GetComponent<Panel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->awakened, 1);
    ASSERT_NE(panel->title, nullptr);
    // The path starts at the root's own name, although the binding was written relative to the
    // panel as "Body/Title".
    EXPECT_EQ(panel->title->gameObject().Path(), "Panel/Body/Title");
    EXPECT_EQ(panel->titleAtWake, "Ready");  // the child's fields were read before anything woke
    EXPECT_TRUE(panel->icon);
    EXPECT_EQ(LayoutLines(), 0);
}

TEST_F(LayoutTest, AMissingOrWrongPartIsOneLineAndTheFieldStaysEmpty) {
    // Two different failures: there is no object at "Body/Title", while "Icon" exists but has no
    // Image. The component sits one level down, so the messages must name its place in the tree,
    // "Panel/Holder", and not just the layout.
    engine::GameObject& root = Build("ui/Test/Broken", R"({
      "name": "Panel", "children": [
        {"name": "Holder", "components": [{"type": "Panel"}], "children": [{"name": "Icon"}]}
      ]})");
    auto* panel = root.Find("Holder")->GetComponent<Panel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title, nullptr);
    EXPECT_FALSE(panel->icon);
    // Binding reports name the layout by its plain path. Reports about the content of a layout, as
    // in the next tests, add ".json" to it.
    EXPECT_EQ(log.Count("[Layout] ui/Test/Broken: Panel/Holder: no Text at \"Body/Title\""), 1);
    EXPECT_EQ(log.Count("[Layout] ui/Test/Broken: Panel/Holder: the object at \"Icon\" has no Image"), 1);
    EXPECT_EQ(LayoutLines(), 2);
}

TEST_F(LayoutTest, UnknownTypesFieldsAndKeysAreReportedWithFileAndPathAndSkipped) {
    // One mistake of each kind: an object key, a rect key, a component type, a component field and
    // a value of the wrong type. Valid data stands next to them, so the test can see that a
    // mistake costs no more than itself.
    engine::GameObject& root = Build("ui/Test/Odd", R"({
      "name": "Root", "colour": "red",
      "children": [
        {"name": "Child", "rect": {"stretch": true, "size_": [1, 2]},
         "components": [{"type": "Frobnicator", "speed": 3},
                        {"type": "Image", "look": "panel", "colr": [1, 0, 0]},
                        {"type": "Text", "fontSize": "big", "text": "kept"}]}
      ]})");
    engine::GameObject* child = root.Find("Child");
    ASSERT_NE(child, nullptr);
    auto* image = child->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->look, "panel");  // the known fields are still read
    // "fontSize" comes before "text" in the same component, and its unreadable value must not stop
    // the later field from being read.
    EXPECT_EQ(child->GetComponent<engine::Text>()->text, "kept");
    EXPECT_EQ(child->components().size(), 3u);  // rect, image, text: the unknown type is skipped
    const char* expected[] = {
        "[Layout] ui/Test/Odd.json: Root: unknown key \"colour\"",
        "[Layout] ui/Test/Odd.json: Root/Child: unknown rect key \"size_\"",
        "[Layout] ui/Test/Odd.json: Root/Child: unknown component type \"Frobnicator\"",
        "[Layout] ui/Test/Odd.json: Root/Child: Image has no field \"colr\"",
        "[Layout] ui/Test/Odd.json: Root/Child: Text.fontSize: unreadable value \"big\"",
    };
    for (const char* line : expected) EXPECT_EQ(log.Count(line), 1) << line;
    // Five mistakes, five lines. The "speed" field of the unknown type adds none, because a type
    // that is skipped has no fields to check against.
    EXPECT_EQ(LayoutLines(), 5);
}

TEST_F(LayoutTest, AReferenceToAMissingObjectIsReported) {
    // The layout is still built. The report names the component, the field and the path that led
    // nowhere.
    Build("ui/Test/Ref", R"({"name": "Root", "components": [{"type": "Button", "targetGraphic": "Nowhere"}]})");
    EXPECT_EQ(log.Count("[Layout] ui/Test/Ref.json: Root: Button.targetGraphic: no object at \"Nowhere\""), 1);
}

// Adds real files to the fixture: layouts are written to a temporary folder and loaded through
// Resources, where the tests above hand their text to the parser directly.
class LayoutFiles : public LayoutTest {
protected:
    testsupport::TempDir dir{"layouts"};
    engine::Resources& resources() { return world.Service<engine::Resources>(); }
    // The base version has to be called, as overriding it would otherwise leave Panel
    // unregistered. The asset root is set before a test can load anything.
    void SetUp() override {
        LayoutTest::SetUp();
        resources().SetAssetRoot(dir.path());
    }
    // Takes the path as Load takes it, without an extension, and creates the folders in between.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir / path).parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before a test calls Load.
        std::ofstream(dir / (path + ".json")) << text;
    }
};

TEST_F(LayoutFiles, ATemplatePathLoadsItsLayoutFileUnlessABuilderIsRegistered) {
    Write("ui/Popup/Hello", R"({"name": "Hello", "components": [{"type": "Text", "text": "from the file"}]})");
    auto tmpl = resources().Load<engine::Template>("ui/Popup/Hello");
    ASSERT_TRUE(tmpl);
    // Equal pointers show that the second Load returned the kept template instead of building
    // another.
    EXPECT_EQ(tmpl, resources().Load<engine::Template>("ui/Popup/Hello"));  // read once
    engine::GameObject& made = world.Instantiate(*tmpl);
    EXPECT_EQ(made.GetComponent<engine::Text>()->text, "from the file");

    // Registered after the file has been loaded and kept. The builder must win all the same, so
    // the kept template may not hide it.
    resources().RegisterTemplate("ui/Popup/Hello", [](engine::World& w) -> engine::GameObject& {
        return w.CreateObject("FromCode");
    });
    EXPECT_EQ(world.Instantiate(*resources().Load<engine::Template>("ui/Popup/Hello")).name(), "FromCode");
    // An absent file and a path that climbs out with ".." both give an empty pointer rather than a
    // template.
    EXPECT_FALSE(resources().Load<engine::Template>("ui/Popup/Absent"));
    EXPECT_FALSE(resources().Load<engine::Template>("../outside"));
}

TEST_F(LayoutFiles, MalformedJsonIsOneLineWithFileAndLineAndTheTemplateIsMissing) {
    // The stray comma follows two line breaks, so it stands on the third line, the number the log
    // must show.
    Write("ui/Popup/Broken", "{\n  \"name\": \"Broken\",\n  \"children\": [,]\n}\n");
    EXPECT_FALSE(resources().Load<engine::Template>("ui/Popup/Broken"));
    // The second request fails like the first, but the count below stays at one: a broken file is
    // not reported each time it is asked for.
    EXPECT_FALSE(resources().Load<engine::Template>("ui/Popup/Broken"));
    EXPECT_EQ(log.Count("[Layout] ui/Popup/Broken.json:3: malformed JSON"), 1);
    EXPECT_EQ(LayoutLines(), 1);

    // Valid JSON this time, but an array. It is refused for its shape, with a message of its own.
    Write("ui/Popup/List", "[1, 2]");
    EXPECT_FALSE(resources().Load<engine::Template>("ui/Popup/List"));
    EXPECT_EQ(log.Count("[Layout] ui/Popup/List.json:1: a layout must be a JSON object"), 1);
}

TEST_F(LayoutFiles, AFileWithAnUnknownComponentStillBuildsTheRest) {
    Write("ui/Popup/Odd", R"({"name": "Odd", "components": [{"type": "NoSuchThing"}, {"type": "Image", "look": "x"}]})");
    auto tmpl = resources().Load<engine::Template>("ui/Popup/Odd");
    // An unknown component does not make the load fail, unlike malformed JSON. The cost is one log
    // line, and the Image after it in the list is still made.
    ASSERT_TRUE(tmpl);
    engine::GameObject& made = world.Instantiate(*tmpl);
    EXPECT_NE(made.GetComponent<engine::Image>(), nullptr);
    EXPECT_EQ(log.Count("[Layout] ui/Popup/Odd.json: Odd: unknown component type \"NoSuchThing\""), 1);
}

// Checks RelativePath and FindRelative as inverses over one small tree: Root holds A and C, and A
// holds B.
TEST(LayoutPaths, RelativePathsGoUpAndDown) {
    engine::World world;
    engine::GameObject& root = world.CreateObject("Root");
    engine::GameObject& a = world.CreateObject("A", &root);
    engine::GameObject& b = world.CreateObject("B", &a);
    engine::GameObject& c = world.CreateObject("C", &root);
    struct Case {
        engine::GameObject* from;
        engine::GameObject* to;
        const char* path;
    };
    // From B to C the path climbs to A, climbs to Root and then goes down, giving "../../C". An
    // object's path to itself is the empty string, which must lead back to the same object.
    const Case cases[] = {{&root, &b, "A/B"}, {&b, &root, "../.."}, {&b, &c, "../../C"}, {&a, &a, ""}, {&c, &a, "../A"}};
    for (const Case& k : cases) {
        EXPECT_EQ(engine::RelativePath(*k.from, *k.to), k.path);
        EXPECT_EQ(engine::FindRelative(*k.from, k.path), k.to) << k.path;
    }
    // The root has no parent to climb to, and in the next line only the second step is missing.
    // Both give null.
    EXPECT_EQ(engine::FindRelative(root, "../X"), nullptr);
    EXPECT_EQ(engine::FindRelative(root, "A/Nope"), nullptr);
}
