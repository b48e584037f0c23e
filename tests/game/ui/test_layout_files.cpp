// Every layout file the game ships: it reads without an unknown type, field
// or key, every part its components bind is there, and every localisation
// key it names is in the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Layout.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "game/ui/MessageDialog.h"
#include "engine/text/Localization.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

namespace fs = std::filesystem;

// Two tests judge the layout reader chiefly by what it logs: building a template and activating
// everything in it must leave no line tagged [Layout]. The first test takes the paths the fixture
// lists, builds each one, then parses the same file again as plain JSON so that CollectKeys can
// gather its localisation keys for lookup in the table. The second feeds the reader a small layout
// with two deliberate mistakes and expects one log line and the remaining label to work. Both
// helpers only pass on to the shared functions in screens_test.
class LayoutFiles : public screens_test::Screens {
protected:
    std::vector<std::string> TemplatePaths() { return screens_test::LayoutTemplatePaths(world); }
    static void ActivateAll(engine::GameObject& object) { screens_test::ActivateAll(object); }
};

// Every "key" of every localised label list, with the object it sits on.
void CollectKeys(const engine::Json& node, const std::string& path,
                 std::vector<std::pair<std::string, std::string>>& keys) {
    // The path grows by one name per level: a root "Labels" with a child "Content" gives
    // "Labels/Content". It serves only to point at the object in a failure message.
    const std::string here = path.empty() ? node.value("name", "") : path + "/" + node.value("name", "");
    if (auto components = node.find("components"); components != node.end() && components->is_array()) {
        for (const engine::Json& component : *components) {
            auto labels = component.find("localizeMonos");
            if (labels == component.end() || !labels->is_array()) continue;
            // An entry without a string key is skipped, and a key used twice is kept twice, so
            // each object that names it gets its own report.
            for (const engine::Json& label : *labels)
                if (label.contains("key") && label["key"].is_string()) keys.emplace_back(here, label["key"]);
        }
    }
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (const engine::Json& child : *children) CollectKeys(child, here, keys);
}

}  // namespace

TEST_F(LayoutFiles, EveryLayoutFileBuildsCleanly) {
    auto& resources = world.Service<engine::Resources>();
    engine::Localization table;
    ASSERT_TRUE(table.LoadFile(resources.AssetRoot() / "Localization.csv"));
    const std::vector<std::string> paths = TemplatePaths();
    // With no paths the loop below would run zero times and the test would pass without checking a
    // file.
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        // The capture starts before the template is fetched and is made anew for each path, so one
        // file's messages are not blamed on the next.
        engine::LogCapture log;
        auto tmpl = screens_test::FileTemplate(world, path);
        ASSERT_TRUE(tmpl) << path << ".json does not load";
        engine::GameObject& made = world.Instantiate(*tmpl);
        ActivateAll(made);
        for (const engine::LogLine& line : log.Lines())
            EXPECT_EQ(line.text.find("[Layout]"), std::string::npos) << line.text;

        // The keys come from the file's own text, not from the built components, because the
        // reader leaves out labels it cannot use.
        auto json = nlohmann::ordered_json::parse(std::ifstream(*resources.LayoutFile(path)));
        std::vector<std::pair<std::string, std::string>> keys;
        CollectKeys(json, "", keys);
        for (const auto& [object, key] : keys)
            EXPECT_TRUE(table.Has(key)) << path << ".json: " << object << ": no localisation key \"" << key << "\"";
        world.DestroyImmediate(made);
    }
}

TEST_F(LayoutFiles, ALabelThatCannotBeUsedIsLeftOutAndTheOthersLocalise) {
    auto& table = world.Service<engine::Localization>();
    ASSERT_TRUE(table.LoadFile(world.Service<engine::Resources>().AssetRoot() / "Localization.csv"));
    engine::LogCapture log;
    // Of the three labels, the first points at an object that does not exist and the third has an
    // unknown typeText; only the middle one is usable.
    auto layout = engine::Layout::Parse("ui/Test/Labels", R"({
      "name": "Labels", "rect": {"stretch": true},
      "components": [{"type": "MessageDialog", "localizeMonos": [
          {"text": "Content/Nowhere", "key": "Other.Cancel"},
          {"text": "Content/BtnOk/Label", "key": "Other.OK", "typeText": "abc"},
          {"text": "Content/Msg", "key": "Other.Cancel", "typeText": "Loud"}]}],
      "children": [{"name": "Content", "rect": {"stretch": true}, "children": [
          {"name": "Msg", "rect": {"stretch": true}, "components": [{"type": "Text"}]},
          {"name": "BtnOk", "rect": {"stretch": true}, "components": [{"type": "Image"}, {"type": "Button"}],
           "children": [{"name": "Label", "rect": {"stretch": true}, "components": [{"type": "Text"}]}]}]}]
    })");
    ASSERT_TRUE(layout);
    engine::GameObject& made = world.Instantiate(*engine::Layout::AsTemplate(layout));
    auto* dialog = made.GetComponent<game::MessageDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->localizeMonos.size(), 1u);
    // Both mistakes are joined by a semicolon in a single log line, which must appear exactly
    // once.
    EXPECT_EQ(log.Count("[Layout] ui/Test/Labels.json: Labels: MessageDialog.localizeMonos: no object at "
                        "\"Content/Nowhere\"; \"typeText\" must be abc, ABC, Abc or AbcAbc, not \"Loud\""),
              1);
    // The label gets its text when the dialog walks in, so this has to come before the text is
    // read.
    dialog->WalkIn();
    // The typeText "abc" asks for lower case, which is why Other.OK shows as "ok".
    EXPECT_EQ(made.Find("Content/BtnOk/Label")->GetComponent<engine::Text>()->text, "ok");
}
