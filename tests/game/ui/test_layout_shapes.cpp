// Every layout file the game ships, laid out and drawn offscreen at 4:3, 16:9
// and 21:9 (and at the smallest and largest screens): no label is cut by its
// own rect, no two sibling widgets overlap unless the layout says they may,
// and every dialog's panel hides what is behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/render/LookLibrary.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/resources/LayoutInstance.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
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

class LayoutShapes : public screens_test::Screens {
protected:
    std::vector<std::string> TemplatePaths() { return screens_test::LayoutTemplatePaths(world); }
    static void ActivateAll(engine::GameObject& object) { screens_test::ActivateAll(object); }
    // Something a player sees or touches: a graphic on it or below it.
    static bool IsWidget(const engine::GameObject& object) {
        if (!object.activeInHierarchy() || object.GetComponent<engine::RectTransform>() == nullptr) return false;
        return object.GetComponentInChildren<engine::Graphic>() != nullptr;
    }
    static bool MayOverlap(const engine::GameObject& object) {
        const engine::LayoutInstance* layout = engine::LayoutInstance::Of(object);
        return layout != nullptr && layout->MayOverlap(object);
    }

    void CheckSiblings(const engine::GameObject& parent, const std::string& where, std::vector<std::string>& faults) {
        std::vector<const engine::GameObject*> widgets;
        for (const engine::GameObject* child : parent.children())
            if (IsWidget(*child) && !MayOverlap(*child)) widgets.push_back(child);
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            for (std::size_t j = i + 1; j < widgets.size(); ++j) {
                const engine::Rect a = widgets[i]->GetComponent<engine::RectTransform>()->WorldRect();
                const engine::Rect b = widgets[j]->GetComponent<engine::RectTransform>()->WorldRect();
                const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
                const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
                if (w > 1 && h > 1)
                    faults.push_back(where + ": " + widgets[i]->Path() + " overlaps " + widgets[j]->Path());
            }
        }
        for (const engine::GameObject* child : parent.children())
            if (child->activeInHierarchy()) CheckSiblings(*child, where, faults);
    }

    // No widget reaches past the edges of the screen. What a RectMask2D clips
    // away is not seen: a widget counts only by its part inside every mask above it.
    static void CheckOnScreen(const engine::GameObject& object, const Shape& shape, const std::string& where,
                              std::vector<std::string>& faults, const engine::Rect* clip = nullptr) {
        engine::Rect mask{};
        if (object.GetComponent<engine::RectMask2D>() != nullptr) {
            mask = object.GetComponent<engine::RectTransform>()->ScreenRect();
            if (clip != nullptr) mask = Intersect(mask, *clip);
            clip = &mask;
        }
        for (const engine::GameObject* child : object.children()) {
            if (!child->activeInHierarchy()) continue;
            if (IsWidget(*child) && child->GetComponent<engine::Graphic>() != nullptr) {
                engine::Rect r = child->GetComponent<engine::RectTransform>()->ScreenRect();
                if (clip != nullptr) r = Intersect(r, *clip);
                if (r.width > 0 && r.height > 0 &&
                    (r.x < -1 || r.y < -1 || r.x + r.width > static_cast<float>(shape.width) + 1 ||
                     r.y + r.height > static_cast<float>(shape.height) + 1)) {
                    faults.push_back(where + ": " + child->Path() + " reaches past the edge of the screen");
                    continue;  // its children would only repeat it
                }
            }
            CheckOnScreen(*child, shape, where, faults, clip);
        }
    }
    static engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b) {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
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
            const engine::Vec2 m = renderer.MeasureText(text->text, size * pixelsPerUnit, text->richText,
                                                        text->wrap ? screen.width : 0.0f);
            if (m.x > screen.width + 1 || m.y > screen.height + 1)
                faults.push_back(where + ": \"" + text->text + "\" is cut by " + text->gameObject().Path());
        }
    }
};

}  // namespace

TEST_F(LayoutShapes, EveryScreenLaysOutAtEveryShape) {
    auto& resources = world.Service<engine::Resources>();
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
            auto tmpl = resources.Load<engine::Template>(path);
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
            world.Step();
            ui.UpdateLayout();
            renderer.BeginFrame(engine::Color(0, 0, 0, 1));
            ui.Draw(renderer);
            renderer.EndFrame();
            const std::string where = path + " at " + shape.name;
            CheckSiblings(made, where, faults);
            CheckTexts(made, renderer, where, faults);
            CheckOnScreen(made, shape, where, faults);
            if (made.parent() == nullptr) world.DestroyImmediate(made);
            world.DestroyImmediate(host);
        }
    }
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

TEST_F(LayoutShapes, DialogPanelsAreOpaque) {
    auto& resources = world.Service<engine::Resources>();
    auto& looks = world.Service<engine::LookLibrary>();
    int panels = 0;
    for (const std::string& path : TemplatePaths()) {
        if (path.rfind("ui/Popup/", 0) != 0) continue;
        auto tmpl = resources.Load<engine::Template>(path);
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
        CheckSiblings(menu, shape.name, faults);
        for (const std::string& fault : faults) ADD_FAILURE() << fault;
        world.DestroyImmediate(host);
    }
}
