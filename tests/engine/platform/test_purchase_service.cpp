// The store's local stand-in: its settings file, one request at a time, the
// focus leaving the game while it asks, answers by the player or scripted,
// and its confirm panel answered by click, keyboard and gamepad.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/AttributionService.h"
#include "engine/platform/PurchaseOverlay.h"
#include "engine/platform/PurchaseService.h"
#include "engine/platform/ScriptedPurchaseService.h"
#include "engine/ui/UiSystem.h"
#include "support/FocusProbe.h"
#include "support/TempDir.h"

using engine::PurchaseOutcome;
using engine::PurchaseService;
using engine::PurchaseSettings;

namespace {

using testsupport::FocusProbe;

// A world with the purchase service, a probe for focus changes and a list of answers as text. The
// subscriptions capture this, so a Store must stay at one address for its whole life.
struct Store {
    engine::World world;
    PurchaseService* service = nullptr;
    FocusProbe* focus = nullptr;
    std::vector<std::string> answers;
    // Holds the scoped subscriptions open. Declared after the world, so they are released before
    // the service they listen to.
    std::vector<engine::Subscription> subs;

    // The default settings leave the answer to the test: a request made with them still waits
    // after 30 frames.
    explicit Store(PurchaseSettings settings = engine::ScriptedPurchaseService::Instant()) {
        world.Service<engine::TouchControls>();
        world.Service<engine::UiSystem>();
        service = &world.SetService<PurchaseService>(std::make_unique<PurchaseService>(world, std::move(settings)));
        focus = &world.CreateObject("Probe").AddComponent<FocusProbe>();
        subs.push_back(service->Purchased.SubscribeScoped(
            [this](const engine::PurchaseRequest& r) { answers.push_back("bought " + r.product.sku); }));
        subs.push_back(service->PurchaseCancelled.SubscribeScoped(
            [this](const engine::PurchaseRequest& r) { answers.push_back("cancelled " + r.product.sku); }));
        world.Step();
    }
    static engine::PurchaseProduct Product(const std::string& sku) { return {sku, "A pack", "$1.99", "USD", 1.99}; }
};

TEST(PurchaseSettings, TheDataFoldersFileOverridesTheBaseAndABadOneIsIgnored) {
    struct Case {
        const char* text;
        bool ok;
        PurchaseOutcome outcome;
        std::size_t queued;
    };
    // The outcomes list does not touch the single outcome: the second row keeps Interactive from
    // the base and queues two answers. An unknown key is ignored, while a bad word, a negative
    // time or a wrong type refuses the whole text.
    const Case cases[] = {
        {R"({"outcome":"confirmed"})", true, PurchaseOutcome::Confirmed, 0},
        {R"({"outcomes":["cancelled","confirmed"],"answerSeconds":2})", true, PurchaseOutcome::Interactive, 2},
        {R"({"unknown":1})", true, PurchaseOutcome::Interactive, 0},
        {R"({"outcome":"maybe"})", false, PurchaseOutcome::Interactive, 0},
        {R"({"answerSeconds":-1})", false, PurchaseOutcome::Interactive, 0},
        {R"({"outcomes":"confirmed"})", false, PurchaseOutcome::Interactive, 0},
        {"not json", false, PurchaseOutcome::Interactive, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto parsed = PurchaseSettings::Parse(c.text, PurchaseSettings{}, error);
        EXPECT_EQ(parsed.has_value(), c.ok) << c.text;
        EXPECT_EQ(error.empty(), c.ok) << c.text;
        if (!parsed) continue;
        EXPECT_EQ(parsed->outcome, c.outcome) << c.text;
        EXPECT_EQ(parsed->outcomes.size(), c.queued) << c.text;
    }
    testsupport::TempDir dir("store-settings");
    // With no file in the folder the base comes back unchanged. The same happens at the end with a
    // lone brace, so the cancelled read in between does not linger.
    EXPECT_EQ(PurchaseSettings::FromDataDir(dir.path(), PurchaseSettings{}).outcome, PurchaseOutcome::Interactive);
    std::ofstream(dir / PurchaseSettings::kFileName) << R"({"outcome":"cancelled"})";
    EXPECT_EQ(PurchaseSettings::FromDataDir(dir.path(), PurchaseSettings{}).outcome, PurchaseOutcome::Cancelled);
    std::ofstream(dir / PurchaseSettings::kFileName) << "{";
    EXPECT_EQ(PurchaseSettings::FromDataDir(dir.path(), PurchaseSettings{}).outcome, PurchaseOutcome::Interactive);
}

TEST(PurchaseService, OneRequestAtATimeTheFocusLeavesWhileItAsksAndComesBackAfterTheAnswer) {
    Store s;
    ASSERT_TRUE(s.service->Buy(Store::Product("a")));
    // The refusal leaves no trace: the request in progress is still a, and the list of requests
    // holds two entries at the end, not three.
    EXPECT_FALSE(s.service->Buy(Store::Product("b"))) << "refused while a asks";
    // Focus is lost inside Buy itself, before a frame has run; it returns only on the step after
    // the answer.
    EXPECT_EQ(s.focus->changes, std::vector<bool>{false});
    ASSERT_TRUE(s.service->Current().has_value());
    EXPECT_EQ(s.service->Current()->product.sku, "a");
    s.world.StepFrames(30);
    EXPECT_TRUE(s.service->Current().has_value()) << "interactive: it waits for the player";

    EXPECT_TRUE(s.service->Confirm());
    EXPECT_FALSE(s.service->Confirm()) << "nothing asks any more";
    EXPECT_EQ(s.answers, std::vector<std::string>{"bought a"});
    EXPECT_EQ(s.focus->changes, std::vector<bool>{false}) << "the focus comes a frame later";
    s.world.Step();
    EXPECT_EQ(s.focus->changes, (std::vector<bool>{false, true}));

    ASSERT_TRUE(s.service->Buy(Store::Product("b")));
    EXPECT_TRUE(s.service->Cancel());
    ASSERT_EQ(s.service->Requests().size(), 2u);
    EXPECT_EQ(s.service->Requests()[0].outcome, "confirmed");
    EXPECT_EQ(s.service->Requests()[1].outcome, "cancelled");
    EXPECT_EQ(s.answers.back(), "cancelled b");
}

TEST(PurchaseService, ScriptedAnswersComeOnePerRequestAfterTheirTime) {
    PurchaseSettings settings;
    settings.outcome = PurchaseOutcome::Confirmed;
    // The queue is used before the single outcome: the first request takes Cancelled, and with the
    // queue empty the second falls back to Confirmed.
    settings.outcomes = {PurchaseOutcome::Cancelled};
    settings.answerSeconds = 0.5f;
    Store s(settings);
    ASSERT_TRUE(s.service->Buy(Store::Product("a")));
    // Half a second lies between 20 and 40 frames, so nothing is answered yet here, and the next
    // 20 frames bring the answer that frees the service for b.
    s.world.StepFrames(20);
    EXPECT_TRUE(s.answers.empty());
    s.world.StepFrames(20);
    ASSERT_TRUE(s.service->Buy(Store::Product("b")));
    s.world.StepFrames(40);
    EXPECT_EQ(s.answers, (std::vector<std::string>{"cancelled a", "bought b"}));
}

TEST(ScriptedPurchaseService, CountsRequestsAndCanRefuseThemAll) {
    engine::World world;
    // Registered under the base type, so code asking the world for a PurchaseService gets the
    // scripted one. The downcast holds because the object is made as that type in the same
    // statement.
    auto& s = static_cast<engine::ScriptedPurchaseService&>(
        world.SetService<PurchaseService>(std::make_unique<engine::ScriptedPurchaseService>(world)));
    s.refuseAll = true;
    EXPECT_FALSE(s.Buy(Store::Product("a")));
    EXPECT_TRUE(s.Requests().empty());
    s.refuseAll = false;
    EXPECT_TRUE(s.Buy(Store::Product("a")));
    EXPECT_EQ(s.buyCalls, 2);
}

TEST(PurchaseOverlay, ThePanelNamesTheOfferAndItsButtonsAnswerTheStore) {
    Store s;
    engine::PurchaseOverlay* overlay = engine::PurchaseOverlay::Install(s.world);
    ASSERT_NE(overlay, nullptr);
    // Installing twice gives back the first overlay, so a world does not end up with two panels.
    EXPECT_EQ(engine::PurchaseOverlay::Install(s.world), overlay);
    s.world.Step();
    EXPECT_FALSE(overlay->PanelShown());
    auto& ui = s.world.Service<engine::UiSystem>();
    struct Case {
        const char* button;
        const char* answer;
    };
    // Both rounds share one store, so the second also shows that the panel can open again after an
    // answer closed it.
    for (const Case c : {Case{"PurchaseCanvas/Panel/BtnConfirm", "bought x"}, Case{"PurchaseCanvas/Panel/BtnCancel", "cancelled x"}}) {
        ASSERT_TRUE(s.service->Buy(Store::Product("x")));
        s.world.Step();
        ASSERT_TRUE(overlay->PanelShown());
        const auto* title = overlay->gameObject().Find("Panel/TxtTitle");
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(ui.ClickPath(c.button)) << c.button;
        s.world.StepFrames(2);
        EXPECT_EQ(s.answers.back(), c.answer);
        EXPECT_FALSE(overlay->PanelShown());
    }
}

TEST(PurchaseOverlay, KeysMoveTheFocusPressItAndTheBackKeyCancels) {
    Store s;
    auto& kit = s.world.Service<engine::TouchControls>();
    engine::PurchaseOverlay* overlay = engine::PurchaseOverlay::Install(s.world);
    // A full press: the key is held for one frame and released, then two more frames pass before
    // the test looks at the answer.
    auto tap = [&](std::string_view button) {
        kit.PressButton(button);
        s.world.Step();
        kit.ReleaseButton(button);
        s.world.StepFrames(2);
    };
    // Pushes the axis and lets it return to 0 with a frame for each, so every push counts as one
    // move and the axis is at rest when a key is tapped.
    auto axis = [&](float v) {
        kit.SetAxis("Horizontal", v);
        s.world.Step();
        kit.SetAxis("Horizontal", 0);
        s.world.Step();
    };
    struct Case {
        std::vector<float> moves;
        const char* key;
        const char* answer;
    };
    // With BUY at index 0, a push right moves to CANCEL and a push left moves back, so the third
    // row confirms. The back key cancels even though BUY has the focus.
    const Case cases[] = {
        {{}, "SUBMIT", "bought x"},                 // BUY has the focus at first
        {{1}, "SUBMIT", "cancelled x"},             // right: CANCEL
        {{1, -1}, "SCREEN_TAB", "bought x"},        // and left again
        {{}, engine::TouchControls::kBackButton.data(), "cancelled x"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(s.service->Buy(Store::Product("x")));
        s.world.Step();
        // Each request starts on BUY again, even after a case that ended on CANCEL.
        EXPECT_EQ(overlay->focused(), 0);
        for (float v : c.moves) axis(v);
        tap(c.key);
        EXPECT_EQ(s.answers.back(), c.answer) << c.key << " after " << c.moves.size() << " moves";
        EXPECT_FALSE(s.service->Current().has_value());
    }
}

TEST(AttributionService, EventsAreKeptInOrderAndWrittenOneLineEach) {
    testsupport::TempDir dir("attribution");
    engine::AttributionService service(dir.path());
    // Revenue is passed before quantity, but the written line has quantity first: values come out
    // in key order.
    service.TrackEvent("af_purchase", {{"af_currency", "USD"}, {"af_revenue", "1.99"}, {"af_quantity", "1"}});
    service.TrackEvent("af_purchase", {{"af_currency", "USD"}, {"af_revenue", "4.99"}, {"af_quantity", "1"}});
    ASSERT_EQ(service.events().size(), 2u);
    EXPECT_EQ(service.events()[1].values.at("af_revenue"), "4.99");
    // Read while the service is still alive, so the events must be on disk without waiting for it
    // to close.
    std::ifstream in(dir / engine::AttributionService::kFileName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"event":"af_purchase","values":{"af_currency":"USD","af_quantity":"1","af_revenue":"1.99"}})");
}

}  // namespace
