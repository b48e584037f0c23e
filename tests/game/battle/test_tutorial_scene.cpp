// The first-launch fight tutorial played in a real battle: each step's entry
// and exit, what it unlocks, what it waits for and what it writes.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/text/Localization.h"
#include "game/battle/TutorialScene.h"
#include "game/services/AnalyticsManager.h"
#include "tests/game/battle/BattleFixture.h"

namespace {

using game::TutorialControl;
using game::TutorialScene;

// Plays the fight tutorial in a real battle and checks each step from entry to exit, then checks
// how its data is read from JSON. The Tutorial fixture builds the scene and stands in for the
// player: Act does one frame of what the current step waits for, and DriveUntilStep repeats that
// until a chosen step begins. Shown, Lit and Unlocked turn the control state into sets of names,
// so that one table can describe what each step should show, light and unlock. The TutorialData
// tests need no world and call ReadData on JSON texts directly.
constexpr game::TutorialControl kAll[] = {TutorialControl::Move, TutorialControl::Attack, TutorialControl::Block,
                                          TutorialControl::Ki, TutorialControl::Teleport, TutorialControl::Charge,
                                          TutorialControl::Wavo, TutorialControl::Ultra};
// Index i here names kAll[i], so the two arrays must keep the same order and length.
constexpr const char* kNames[] = {"move", "attack", "block", "ki", "teleport", "charge", "wavo", "ultra"};

// The controls whose pictures the HUD shows now, and those lit.
std::set<std::string> Shown(const TutorialScene& t) {
    std::set<std::string> s;
    for (std::size_t i = 0; i < std::size(kAll); ++i)
        if (t.IsShown(kAll[i])) s.insert(kNames[i]);
    return s;
}
std::set<std::string> Lit(const TutorialScene& t) {
    std::set<std::string> s;
    for (std::size_t i = 0; i < std::size(kAll); ++i)
        if (t.IsHighlighted(kAll[i])) s.insert(kNames[i]);
    return s;
}

// The lock state is static, so no scene is passed in; the names are those of kNames, so the result
// compares directly with Shown and Lit.
std::set<std::string> Unlocked() {
    const auto& c = TutorialScene::EnabledControls();
    std::set<std::string> s;
    if (c.move) s.insert("move");
    if (c.attack) s.insert("attack");
    if (c.block) s.insert("block");
    if (c.ki) s.insert("ki");
    if (c.teleport) s.insert("teleport");
    if (c.charge) s.insert("charge");
    if (c.wavo) s.insert("wavo");
    if (c.ultra) s.insert("ultra");
    return s;
}

class Tutorial : public battle_test::Battle {
protected:
    std::vector<std::string> events;

    void SetUp() override {
        Battle::SetUp();
        game.npc = 34;
        world.scenes().Register(game::SceneIndex::EmptyScene, "EmptyScene", [](engine::World&) {});
        auto& analytics = game::AnalyticsManager::I();
        analytics.IsInit = true;
        analytics.sink = [this](const std::string& name, const auto&) { events.push_back(name); };
        // With the real texts loaded a hint differs from its key, which the step test relies on.
        ASSERT_TRUE(world.Service<engine::Localization>().LoadFile(world.Service<engine::Resources>().AssetRoot() /
                                                                    "Localization.csv"));
    }

    TutorialScene& Start() {
        TutorialScene::Build(world);
        world.Step();
        return TutorialScene::I();
    }

    // One frame of a player who does what the current step asks.
    void Act(const game::TutorialStep& step, int frame) {
        switch (step.wait) {
            case game::TutorialWait::Approach: controls->SetAxis("Horizontal", 1); break;
            case game::TutorialWait::Block: controls->PressButton("BLOCK"); break;
            case game::TutorialWait::Hold: controls->PressButton("CHARGE"); break;
            case game::TutorialWait::KiLevel:
                // In frames 0 to 3 Tap gives one press of KI and lets go; from frame 4 CHARGE is
                // held until the KI level is reached.
                if (frame < 4) {
                    Tap("KI", frame);
                } else {
                    controls->PressButton("CHARGE");
                }
                break;
            case game::TutorialWait::Presses: Tap(ButtonOf(step.control), frame); break;
        }
    }
    void Tap(const char* button, int frame) {
        // Pressed on frames 0, 12, 24 and released in between, so that each counts as a new press;
        // a button held down would be a single one.
        if (frame % 12 == 0) {
            controls->PressButton(button);
        } else {
            controls->ReleaseButton(button);
        }
    }
    static const char* ButtonOf(TutorialControl c) {
        switch (c) {
            case TutorialControl::Attack: return "ATK";
            case TutorialControl::Teleport: return "TELEPORT";
            case TutorialControl::Wavo: return "WAVO";
            case TutorialControl::Ultra: return "ULTRA";
            case TutorialControl::Ki: return "KI";
            default: return "CHARGE";
        }
    }
    // Plays the steps as a player would until step `target` begins.
    bool DriveUntilStep(TutorialScene& tutorial, int target) {
        int frame = 0;
        int last = -2;
        for (int i = 0; i < 6000; ++i) {
            const int now = tutorial.currentStep();
            if (now == target) {
                ReleaseAll();
                return true;
            }
            // A new step starts with nothing held and frame 0, so that Tap presses at once and
            // nothing from the step before is carried over.
            if (now != last) {
                ReleaseAll();
                frame = 0;
                last = now;
            }
            if (now >= 0) Act(tutorial.data().steps[static_cast<std::size_t>(now)], frame++);
            world.Step();
        }
        return false;
    }
    void ReleaseAll() {
        controls->SetAxis("Horizontal", 0);
        for (const char* b : {"ATK", "BLOCK", "KI", "TELEPORT", "CHARGE", "WAVO", "ULTRA"}) controls->ReleaseButton(b);
    }
};

struct StepCase {
    const char* name;
    std::set<std::string> unlocked;  // at the step's entry
    bool opponentTraining;           // while the step waits
    const char* hint;                // the localisation key of its hint
};

TEST_F(Tutorial, EachStepUnlocksItsControlsWaitsForItsActionAndLocksThemAgain) {
    // Row i is checked against step i. The ki row also unlocks charge, the way to gather KI, and
    // block is the one row in which the opponent is not in training.
    const std::vector<StepCase> table = {
        {"move", {"move"}, true, "Tutorial.HintMove"},
        {"attack", {"attack"}, true, "Tutorial.HintAttack"},
        {"block", {"block"}, false, "Tutorial.HintBlock"},
        {"ki", {"ki", "charge"}, true, "Tutorial.HintKi"},
        {"teleport", {"teleport"}, true, "Tutorial.HintTeleport"},
        {"charge", {"charge"}, true, "Tutorial.HintCharge"},
        {"wavo", {"wavo"}, true, "Tutorial.HintWavo"},
        {"ultra", {"ultra"}, true, "Tutorial.HintUltra"},
    };
    TutorialScene& tutorial = Start();
    EXPECT_TRUE(TutorialScene::isTutorial());
    EXPECT_TRUE(TutorialScene::isTutorialUI());
    // The keys are already 1 when the tutorial starts, not first when it is completed.
    for (const char* key : TutorialScene::kOverlayKeys) EXPECT_EQ(engine::PlayerPrefs::GetInt(key), 1) << key;
    ASSERT_EQ(tutorial.data().steps.size(), table.size());
    // The HUD shows no control before the first step shows one.
    EXPECT_TRUE(Shown(tutorial).empty());
    EXPECT_TRUE(Lit(tutorial).empty());
    std::set<std::string> shownSoFar;

    // Before the fight runs nothing is unlocked and nothing is sent.
    ASSERT_GE(StepUntil([&] { return tutorial.currentStep() == 0; }, 1500), 0);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "tutorial_begin");

    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].name);
        ASSERT_EQ(tutorial.currentStep(), static_cast<int>(i));
        const game::TutorialStep& step = tutorial.data().steps[i];
        EXPECT_EQ(step.name, table[i].name);
        EXPECT_EQ(Unlocked(), table[i].unlocked);
        // What it unlocks is shown and lit; what came before stays shown, unlit.
        shownSoFar.insert(table[i].unlocked.begin(), table[i].unlocked.end());
        EXPECT_EQ(Shown(tutorial), shownSoFar);
        EXPECT_EQ(Lit(tutorial), table[i].unlocked);
        // The hint in the chosen language.
        EXPECT_EQ(step.hint, table[i].hint);
        EXPECT_EQ(tutorial.hintText(), world.Service<engine::Localization>().Get(table[i].hint));
        EXPECT_NE(tutorial.hintText(), table[i].hint);
        // Idle for a while: the step does not end by itself.
        Steps(30);
        EXPECT_EQ(tutorial.currentStep(), static_cast<int>(i));
        EXPECT_EQ(game::InGameManager::I().Npc->isTraining(), table[i].opponentTraining);
        int frame = 0;
        // The predicate also plays: it first looks whether the step has changed, so no input goes
        // to the next one, then acts and returns false to let another frame run.
        const int took = StepUntil(
            [&] {
                if (tutorial.currentStep() != static_cast<int>(i)) return true;
                Act(step, frame++);
                return false;
            },
            1500);
        ASSERT_GE(took, 0) << "the step never ended";
        // A button or axis still held would act during the next step's 30 idle frames and could
        // end it early.
        ReleaseAll();
        // Its controls are locked again on exit (the last step's exit unlocks everything).
        if (i + 1 < table.size()) {
            EXPECT_EQ(Unlocked(), table[i + 1].unlocked);
        }
    }
    // After the last step: every control, the real fight started, the HUD back.
    EXPECT_EQ(Unlocked().size(), 8u);
    EXPECT_EQ(Shown(tutorial).size(), 8u);
    EXPECT_TRUE(Lit(tutorial).empty());
    ASSERT_GE(StepUntil([&] { return tutorial.finished(); }, 1500), 0);
    EXPECT_FALSE(TutorialScene::isTutorialUI());
    // isTutorialUI is already false once the tutorial is finished, but isTutorial lasts until the
    // scene's object is destroyed below.
    EXPECT_TRUE(TutorialScene::isTutorial());
    EXPECT_FALSE(game::InGameManager::I().Npc->isTraining());
    EXPECT_TRUE(game::InGameManager::I().isFighting);

    // Its end (the scene left) ends the tutorial.
    world.Destroy(tutorial.gameObject());
    Steps(2);
    EXPECT_FALSE(TutorialScene::isTutorial());
    EXPECT_EQ(events.back(), "tutorial_complete");
}

// The default window that ReadData falls back to is 0.5 s; against that, 10 frames are 0.17 s and
// 90 are 1.5 s.
struct EarlyCase {
    const char* name;
    int framesBeforeEnd;  // ULTRA pressed this many frames before the wavo step ended
    bool accepted;
};

TEST_F(Tutorial, APressAMomentBeforeItsStepCountsForTheStep) {
    for (const EarlyCase& c : {EarlyCase{"a moment early", 10, true}, EarlyCase{"long before", 90, false}}) {
        SCOPED_TRACE(c.name);
        TutorialScene& tutorial = Start();
        const int wavo = 6;
        ASSERT_TRUE(DriveUntilStep(tutorial, wavo));
        // WAVO once (with no KI, so no move slows the clock); the step then
        // waits its trailing seconds before the ultra step.
        game::InGameManager::I().Player->SetKI(0);
        controls->PressButton("WAVO");
        world.Step();
        controls->ReleaseButton("WAVO");
        // The seconds waited after the last press, in frames: 2 s would be about 120, so ULTRA
        // would come after 110 or after 30 of them. The wait has to be longer than the 90 frames
        // of the second case.
        const int trailing = static_cast<int>(tutorial.data().steps[wavo].after / world.deltaTime());
        Steps(trailing - c.framesBeforeEnd);
        ASSERT_EQ(tutorial.currentStep(), wavo);
        EXPECT_FALSE(TutorialScene::EnabledControls().ultra) << "still locked: the press does nothing";
        controls->PressButton("ULTRA");
        world.Step();
        controls->ReleaseButton("ULTRA");
        ASSERT_GE(StepUntil([&] { return tutorial.currentStep() == wavo + 1; }, 300), 0);
        // No ULTRA is pressed here. If the early press counted, the ultra step ends on its own
        // after its wait and currentStep becomes 8; if not, it stays at 7.
        Steps(static_cast<int>(tutorial.data().steps[wavo + 1].after / world.deltaTime()) + 20);
        EXPECT_EQ(tutorial.currentStep() == wavo + 2, c.accepted);
        // Leaving the battle clears the way for the next case, which builds the tutorial again in
        // the same world.
        world.scenes().LoadScene(game::SceneIndex::EmptyScene);
        Steps(2);
        ReleaseAll();
    }
}

TEST(TutorialData, AStepWaitingForKiAlwaysHasAWayToGatherIt) {
    const auto json = nlohmann::ordered_json::parse(R"({"steps":[
        {"name":"ki","control":"ki","wait":"kiLevel","ki":50},
        {"name":"odd","control":"jump","wait":"presses"},
        {"name":"wavo","control":"wavo","wait":"presses","after":2}]})");
    const game::TutorialData data = TutorialScene::ReadData(json);
    ASSERT_EQ(data.steps.size(), 2u) << "the step with an unknown control is left out";
    // The JSON gives no "also": ReadData adds charge itself for a kiLevel step. The wavo step,
    // which waits for presses, gets nothing added.
    EXPECT_EQ(data.steps[0].also, std::vector<TutorialControl>{TutorialControl::Charge});
    EXPECT_TRUE(data.steps[1].also.empty());
    EXPECT_FLOAT_EQ(data.steps[1].after, 2.0f);
    EXPECT_TRUE(TutorialScene::ReadData(nlohmann::ordered_json::array()).steps.empty());
}

// A field of the wrong type in the shipped table is a named error and its
// default, never an exception that ends the first launch.
TEST(TutorialData, WrongTypedFieldsAreNamedErrorsWithTheirDefaults) {
    // Not only wrong types: 1e300 is a number too large for a float and 99999999999 too large for
    // a 32-bit int, and both must give the default as well.
    const auto json = nlohmann::ordered_json::parse(R"({"targetMoveDistance":"far","earlyWindow":1e300,"steps":[
        {"name":"attack","control":"attack","wait":"presses","count":"three","after":true,"hint":7},
        {"name":"ki","control":"ki","wait":"kiLevel","ki":[50],"also":"charge","opponentAttacks":1},
        {"name":"wavo","control":["wavo"],"wait":"presses"},
        {"name":"big","control":"attack","count":99999999999}]})");
    engine::LogCapture log;
    const game::TutorialData data = TutorialScene::ReadData(json);
    EXPECT_FLOAT_EQ(data.targetMoveDistance, 45.0f);
    EXPECT_FLOAT_EQ(data.earlyWindow, 0.5f);
    ASSERT_EQ(data.steps.size(), 3u) << "the step whose control is not a text is left out";
    EXPECT_EQ(data.steps[0].count, 1);
    EXPECT_FLOAT_EQ(data.steps[0].after, 0.0f);
    EXPECT_TRUE(data.steps[0].hint.empty());
    EXPECT_FLOAT_EQ(data.steps[1].ki, 0.0f);
    EXPECT_FALSE(data.steps[1].opponentAttacks);
    EXPECT_EQ(data.steps[2].count, 1);
    EXPECT_TRUE(log.Contains("step 1 \"attack\": \"count\" is \"three\""));
    EXPECT_TRUE(log.Contains("\"targetMoveDistance\" is \"far\""));
    EXPECT_TRUE(log.Contains("\"earlyWindow\""));
    EXPECT_TRUE(log.Contains("\"also\" is not a list"));
    // Messages number steps from 1 by their place in the JSON, so "big" is step 4 there although
    // it is steps[2] once the wavo step is left out.
    EXPECT_TRUE(log.Contains("step 4 \"big\": \"count\""));
    // An object where the list of steps belongs gives no steps rather than an exception.
    EXPECT_TRUE(TutorialScene::ReadData(nlohmann::ordered_json::parse(R"({"steps":{"a":1}})")).steps.empty());
}

}  // namespace
