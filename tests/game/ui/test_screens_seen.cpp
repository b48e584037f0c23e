// Screens as a player sees them at 4:3, 16:9 and 21:9, set up by their own
// code rather than only as laid out: a popup shown over the fight covers
// none of the fight's bars, the level map's title clears its back button,
// the pre-fight screen keeps both fighters inside the screen, and a question
// never offers two buttons that read the same.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameManager.h"
#include "game/modes/PrepareFightView.h"
#include "game/modes/SelectMapView.h"
#include "game/ui/MessageWithOptionDialog.h"
#include "tests/game/ui/LayoutChecks.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

struct Shape {
    const char* name;
    int width;
    int height;
};
constexpr Shape kShapes[] = {{"4:3", 1440, 1080}, {"16:9", 1920, 1080}, {"21:9", 2520, 1080}};

class ScreensSeen : public screens_test::Screens {
protected:
    void UseShape(const Shape& shape) {
        world.Service<engine::UiSystem>().SetScreenSize(
            {static_cast<float>(shape.width), static_cast<float>(shape.height)});
        if (world.FindService<engine::Device>() == nullptr)
            world.SetService(std::make_unique<engine::Device>(engine::Device::Config{}));
        world.FindService<engine::Device>()->SetScreenSize(shape.width, shape.height);
    }
    engine::GameObject& Make(const std::string& path) {
        auto tmpl = world.Service<engine::Resources>().Load<engine::Template>(path);
        EXPECT_TRUE(tmpl) << path;
        return world.Instantiate(*tmpl);
    }
    // Switches straight to a real view (no curtain) and lets it walk in.
    game::View* Open(game::ViewIndex id) {
        views().SwitchView(id);
        Settle();
        return views().currentView();
    }
    void Layout() {
        world.Step();
        world.Service<engine::UiSystem>().UpdateLayout();
    }
};

}  // namespace

TEST_F(ScreensSeen, APopupOverTheFightCoversNoneOfItsBars) {
    for (const Shape& shape : kShapes) {
        UseShape(shape);
        for (const char* popup : {"ui/Popup/PopupWin", "ui/Popup/PopupWinTournament"}) {
            engine::GameObject& hud = Make("ui/Battle/BattleHUD");
            engine::GameObject& host = world.CreateObject("Host");
            host.AddComponent<engine::Canvas>();
            engine::GameObject& above = Make(popup);
            if (above.GetComponent<engine::Canvas>() == nullptr) above.SetParent(&host, false);
            Layout();
            std::vector<std::string> faults;
            screens_test::CheckCovers(hud, above, std::string(popup) + " at " + shape.name, faults);
            for (const std::string& fault : faults) ADD_FAILURE() << fault;
            if (above.parent() == nullptr) world.DestroyImmediate(above);
            world.DestroyImmediate(host);
            world.DestroyImmediate(hud);
        }
    }
}

TEST_F(ScreensSeen, TheLevelMapTitleClearsItsBackButton) {
    game::SelectMapView::SetMapSelected(0);
    for (const Shape& shape : kShapes) {
        UseShape(shape);
        game::View* view = Open(game::ViewIndex::SelectLevelView);
        ASSERT_NE(view, nullptr);
        Layout();
        engine::GameObject* top = view->gameObject().Find("Top");
        ASSERT_NE(top, nullptr);
        std::vector<std::string> faults;
        screens_test::CheckSiblings(*top, std::string("the level map at ") + shape.name, faults);
        for (const std::string& fault : faults) ADD_FAILURE() << fault;
        Open(game::ViewIndex::EmptyView);
    }
}

TEST_F(ScreensSeen, ThePreFightScreenKeepsBothFightersOnScreen) {
    game::GameManager::I().npc = 34;
    for (const Shape& shape : kShapes) {
        UseShape(shape);
        auto* view = dynamic_cast<game::PrepareFightView*>(Open(game::ViewIndex::PrepareFightView));
        ASSERT_NE(view, nullptr);
        for (int i = 0; i < 120; ++i) world.Step();  // both have walked to their places
        Layout();
        std::vector<std::string> faults;
        screens_test::CheckOnScreen(view->gameObject(), static_cast<float>(shape.width),
                                    static_cast<float>(shape.height), std::string("the pre-fight screen at ") + shape.name,
                                    faults);
        for (const std::string& fault : faults) ADD_FAILURE() << fault;
        Open(game::ViewIndex::EmptyView);
    }
}

// The round-won title sits between the panel's edge and the balance in its
// corner: at every shape it reads on one line, however narrow that gap is.
TEST_F(ScreensSeen, TheRoundWonTitleReadsOnOneLine) {
    // The small 4:3 screen too: there the title once broke after "ROUND".
    const Shape shapes[] = {kShapes[0], kShapes[1], kShapes[2], {"1024x768", 1024, 768}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        UseShape(shape);
        engine::OffscreenRenderer renderer(shape.width, shape.height);
        engine::GameObject& host = world.CreateObject("Host");
        host.AddComponent<engine::Canvas>();
        engine::GameObject& popup = Make("ui/Popup/PopupWinTournament");
        popup.SetParent(&host, false);
        screens_test::ActivateAll(popup);
        Layout();
        renderer.BeginFrame(engine::Color(0, 0, 0, 1));
        world.Service<engine::UiSystem>().Draw(renderer);
        renderer.EndFrame();
        engine::GameObject* header = popup.Find("Content/Header");
        ASSERT_NE(header, nullptr);
        const auto* text = header->GetComponent<engine::Text>();
        ASSERT_NE(text, nullptr);
        ASSERT_FALSE(text->text.empty());
        const engine::Rect screen = text->rectTransform().ScreenRect();
        const float pixels = text->lastDrawnFontSize() * screen.height / text->rectTransform().rect().height;
        ASSERT_GT(pixels, 0);
        const engine::Vec2 oneLine = screens_test::MeasureAsDrawn(renderer, *text, pixels, 0);
        const engine::Vec2 drawn = screens_test::MeasureAsDrawn(renderer, *text, pixels, text->wrap ? screen.width : 0);
        EXPECT_LE(drawn.y, oneLine.y + 0.5f) << "\"" << text->text << "\" wraps";
        EXPECT_LE(drawn.x, screen.width + 1) << "\"" << text->text << "\" runs past its rect";
        EXPECT_GE(pixels, 20) << "shrunk past reading";
        world.DestroyImmediate(host);
    }
}

TEST_F(ScreensSeen, AQuestionNeverOffersTwoButtonsThatReadTheSame) {
    auto params = std::make_shared<game::MessageWithOptionDialogParams>();
    params->msg = "Not enough Gems! Get more now?";
    params->option = "OK";
    auto* dialog = dynamic_cast<game::MessageWithOptionDialog*>(
        dialogs().Show(game::DialogIndex::MessageWithOptionDialog, params));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->okText, nullptr);
    ASSERT_NE(dialog->optionText, nullptr);
    EXPECT_EQ(dialog->optionText->text, "OK");
    EXPECT_NE(dialog->okText->text, dialog->optionText->text);
    dialogs().Hide();
    // The next question with an option of its own gets the dialog's own OK back.
    params->option = "GO";
    dialog = dynamic_cast<game::MessageWithOptionDialog*>(dialogs().Show(game::DialogIndex::MessageWithOptionDialog, params));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->okText->text, "OK");
}
