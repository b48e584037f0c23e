// Every layout file the game ships, laid out and drawn offscreen at 4:3, 16:9
// and 21:9 (and at the smallest and largest screens): no label is cut by its
// own rect, no two sibling widgets overlap unless the layout says they may,
// no button shows its look's own label under a label of its own, and every
// dialog's panel hides what is behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/render/LookLibrary.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/resources/LayoutInstance.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/LocalizeMono.h"
#include "game/ui/BaseDialog.h"
#include "game/ui/TutorialView1.h"
#include "game/ui/View.h"
#include "tests/game/ui/LayoutChecks.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

namespace fs = std::filesystem;

struct Shape {
    const char* name;
    int width;
    int height;
};
constexpr Shape kShapes[] = {
    {"4:3", 1440, 1080}, {"16:9", 1920, 1080}, {"21:9", 2520, 1080}, {"960x540", 960, 540}, {"2560x1440", 2560, 1440},
};

// Files whose layouts still break the checks here, each to leave this list
// once its layout is mended.
const std::set<std::string> kNotYetMended = {};

class LayoutShapes : public screens_test::Screens {
protected:
    std::vector<std::string> TemplatePaths() { return screens_test::LayoutTemplatePaths(world); }
    static void ActivateAll(engine::GameObject& object) { screens_test::ActivateAll(object); }
    // A look that carries its own label, with a label of the widget's own
    // drawn over it: the player reads two words on top of each other.
    void CheckDoubleLabels(engine::GameObject& root, const std::string& where, std::vector<std::string>& faults) {
        auto& looks = world.Service<engine::LookLibrary>();
        // The labels a view or dialog fills from the localisation table when it walks in.
        std::set<const engine::Text*> localised;
        for (const game::View* view : root.GetComponentsInChildren<game::View>())
            for (const game::LocalizeMono& label : view->localizeMonos) localised.insert(label.textsLocalize);
        for (const game::BaseDialog* dialog : root.GetComponentsInChildren<game::BaseDialog>())
            for (const game::LocalizeMono& label : dialog->localizeMonos) localised.insert(label.textsLocalize);
        for (engine::Image* image : root.GetComponentsInChildren<engine::Image>()) {
            if (!image->enabled() || image->look.empty()) continue;
            const engine::Look* look = looks.Find(image->look);
            if (look == nullptr || (look->label.empty() && look->glyph.empty())) continue;
            for (engine::Text* text : image->gameObject().GetComponentsInChildren<engine::Text>()) {
                if ((text->text.empty() && localised.count(text) == 0) || !text->enabled()) continue;
                faults.push_back(where + ": " + image->gameObject().Path() + " draws its look's \"" +
                                 (look->label.empty() ? look->glyph : look->label) + "\" under a label of its own");
            }
        }
    }

    // A hand that rides on its control is shown only for its own step, moved
    // onto that control; where the file keeps it meanwhile is never seen, so
    // it is laid out put away rather than with everything activated.
    static void RestTutorialHands(engine::GameObject& root) {
        for (game::TutorialView1* overlay : root.GetComponentsInChildren<game::TutorialView1>(true)) {
            if (!overlay->isHandChild) continue;
            for (engine::RectTransform* hand : overlay->tfhands)
                if (hand != nullptr) hand->gameObject().SetActive(false);
        }
    }

    void CheckTexts(engine::GameObject& root, engine::Renderer& renderer, const std::string& where,
                    std::vector<std::string>& faults) {
        for (engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
            if (text->text.empty() || !text->enabled()) continue;
            const engine::RectTransform& rect = text->rectTransform();
            const engine::Rect screen = rect.ScreenRect();
            const float unitHeight = rect.rect().height;
            if (unitHeight <= 0 || screen.height <= 0) continue;
            const float pixelsPerUnit = screen.height / unitHeight;
            const float size = text->lastDrawnFontSize() > 0 ? text->lastDrawnFontSize() : text->fontSize;
            const engine::Vec2 m = screens_test::MeasureAsDrawn(renderer, *text, size * pixelsPerUnit,
                                                                text->wrap ? screen.width : 0.0f);
            if (m.x > screen.width + 1 || m.y > screen.height + 1)
                faults.push_back(where + ": \"" + text->text + "\" is cut by " + text->gameObject().Path());
        }
    }
};

}  // namespace

TEST_F(LayoutShapes, EveryScreenLaysOutAtEveryShape) {
    auto& ui = world.Service<engine::UiSystem>();
    const std::vector<std::string> paths = TemplatePaths();
    ASSERT_FALSE(paths.empty());
    std::vector<std::string> faults;
    for (const Shape& shape : kShapes) {
        engine::OffscreenRenderer renderer(shape.width, shape.height);
        ui.SetScreenSize({static_cast<float>(shape.width), static_cast<float>(shape.height)});
        if (world.FindService<engine::Device>() == nullptr)
            world.SetService(std::make_unique<engine::Device>(engine::Device::Config{}));
        world.FindService<engine::Device>()->SetScreenSize(shape.width, shape.height);  // the screen-shape rules read it
        for (const std::string& path : paths) {
            if (kNotYetMended.count(path) != 0) continue;
            auto tmpl = screens_test::FileTemplate(world, path);
            ASSERT_TRUE(tmpl) << path;
            // A screen with a canvas of its own is a root canvas; the others
            // go on a full-screen canvas, as under the view and dialog managers.
            engine::GameObject& host = world.CreateObject("Host");
            host.AddComponent<engine::Canvas>();
            engine::GameObject& made = world.Instantiate(*tmpl);
            if (made.GetComponent<engine::Canvas>() == nullptr) {
                made.SetParent(&host, false);
            }
            ActivateAll(made);
            RestTutorialHands(made);
            world.Step();
            ui.UpdateLayout();
            renderer.BeginFrame(engine::Color(0, 0, 0, 1));
            ui.Draw(renderer);
            renderer.EndFrame();
            const std::string where = path + " at " + shape.name;
            screens_test::CheckSiblings(made, where, faults);
            CheckTexts(made, renderer, where, faults);
            CheckDoubleLabels(made, where, faults);
            screens_test::CheckOnScreen(made, static_cast<float>(shape.width), static_cast<float>(shape.height), where,
                                        faults);
            if (made.parent() == nullptr) world.DestroyImmediate(made);
            world.DestroyImmediate(host);
        }
    }
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

TEST_F(LayoutShapes, DialogPanelsAreOpaque) {
    auto& looks = world.Service<engine::LookLibrary>();
    int panels = 0;
    for (const std::string& path : TemplatePaths()) {
        if (path.rfind("ui/Popup/", 0) != 0) continue;
        auto tmpl = screens_test::FileTemplate(world, path);
        ASSERT_TRUE(tmpl) << path;
        engine::GameObject& made = world.Instantiate(*tmpl);
        if (engine::GameObject* content = made.Find("Content")) {
            if (auto* image = content->GetComponent<engine::Image>()) {
                ++panels;
                float alpha = image->color.a;
                if (!image->look.empty())
                    if (const engine::Look* look = looks.Find(image->look)) alpha *= look->color.a;
                EXPECT_GE(alpha, 1.0f) << path << ": the panel lets what is behind it show through";
            }
        }
        world.DestroyImmediate(made);
    }
    EXPECT_GT(panels, 0);
}

// Nine-digit balances shrink to fit their block rather than run over its icons.
TEST_F(LayoutShapes, LargeBalancesFitTheTopBar) {
    auto& ui = world.Service<engine::UiSystem>();
    game::DataManager::I().AddMarev(199999999, "cheat");
    game::DataManager::I().AddDiamond(-1999999999, "cheat");
    for (const Shape& shape : {kShapes[0], kShapes[2]}) {
        engine::OffscreenRenderer renderer(shape.width, shape.height);
        ui.SetScreenSize({static_cast<float>(shape.width), static_cast<float>(shape.height)});
        engine::GameObject& host = world.CreateObject("Host");
        host.AddComponent<engine::Canvas>();
        auto tmpl = world.Service<engine::Resources>().Load<engine::Template>("ui/View/MenuView");
        ASSERT_TRUE(tmpl);
        engine::GameObject& menu = world.Instantiate(*tmpl, &host);
        ActivateAll(menu);
        world.Step();
        ui.UpdateLayout();
        renderer.BeginFrame(engine::Color(0, 0, 0, 1));
        ui.Draw(renderer);
        renderer.EndFrame();
        auto* coin = menu.Find("TopUIMenu/Coin/Count");
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->GetComponent<engine::Text>()->text, std::to_string(game::DataManager::I().marev()));
        if (shape.width * 3 == shape.height * 4) {  // the narrowest shape has the least room
            EXPECT_LT(coin->GetComponent<engine::Text>()->lastDrawnFontSize(), 32.0f);
        }
        std::vector<std::string> faults;
        CheckTexts(menu, renderer, shape.name, faults);
        screens_test::CheckSiblings(menu, shape.name, faults);
        for (const std::string& fault : faults) ADD_FAILURE() << fault;
        world.DestroyImmediate(host);
    }
}
