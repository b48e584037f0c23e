/*
 * Feeds presses, releases and axis values into a World's TouchControls and checks what game code
 * reads back frame by frame. Input arrives either from a hook in the Input frame phase or directly
 * between steps, and a component's Update then samples the button, so a whole run is compared as
 * one list of readings. Tests that compare such lists first run one frame and clear it, which
 * drops the warm-up reading. The hold-back tests do without the recorder and question the kit
 * directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/TouchControls.h"

using namespace engine;

namespace {

// One frame's reading. A tap within a single frame reads down and up but not held, and `{}` stands
// for a quiet frame. The defaulted equality lets whole vectors be compared.
struct Seen {
    bool down = false, held = false, up = false;
    bool operator==(const Seen&) const = default;
};

// Records what the game's Update sees of one button each frame.
struct Reader : Component {
    std::string button = "ATK";
    std::vector<Seen> frames;
    // Update runs after the Input phase, so a press fed by a hook is recorded in the same frame's
    // entry.
    void Update() override {
        auto& kit = world().Service<TouchControls>();
        frames.push_back({kit.GetButtonDown(button), kit.GetButton(button), kit.GetButtonUp(button)});
    }
};

class TouchKit : public ::testing::Test {
protected:
    TouchKit() {
        // The feed is cleared after it runs, so each one acts in a single frame and cannot repeat
        // in the next Step.
        world.AddFrameHook(FramePhase::Input, [this] {
            if (feed) feed();
            feed = nullptr;
        });
    }
    // Runs one frame; `during` feeds in its input phase (as a feeder does).
    void Frame(std::function<void()> during = nullptr) {
        feed = std::move(during);
        world.Step();
    }
    // The world must stay declared before the kit and the reader, because both references are
    // initialised from it in declaration order.
    World world;
    TouchControls& kit = world.Service<TouchControls>();
    Reader& reader = world.CreateObject("reader").AddComponent<Reader>();
    std::function<void()> feed;
};

enum class Op { None, Press, Release, PressRelease };

struct FrameCase {
    const char* name;
    std::vector<Op> ops;  // one per frame, applied in that frame's input phase
    std::vector<Seen> expected;
};

// Every case gets its own World, since some end with the button still held and would spoil the
// next case's first edge.
TEST_F(TouchKit, DownHeldAndUpAcrossFrames) {
    const std::vector<FrameCase> cases = {
        {"press then hold", {Op::Press, Op::None, Op::None},
         {{true, true, false}, {false, true, false}, {false, true, false}}},
        {"press, release next frame", {Op::Press, Op::Release, Op::None},
         {{true, true, false}, {false, false, true}, {false, false, false}}},
        {"tap within one frame", {Op::PressRelease, Op::None},
         {{true, false, true}, {false, false, false}}},
        {"release without press", {Op::Release, Op::None}, {{false, false, false}, {false, false, false}}},
        {"press again while held", {Op::Press, Op::Press, Op::None},
         {{true, true, false}, {false, true, false}, {false, true, false}}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        TouchControls& k = w.Service<TouchControls>();
        Reader& r = w.CreateObject("reader").AddComponent<Reader>();
        w.Step();  // Start runs; Update sees nothing yet
        r.frames.clear();
        // The hook captures this variable by reference, so it must be set before each Step.
        Op op = Op::None;
        w.AddFrameHook(FramePhase::Input, [&] {
            // The press is applied before the release, so PressRelease makes a tap and not a
            // release followed by a hold.
            if (op == Op::Press || op == Op::PressRelease) k.PressButton("ATK");
            if (op == Op::Release || op == Op::PressRelease) k.ReleaseButton("ATK");
        });
        for (Op o : c.ops) {
            op = o;
            w.Step();
        }
        EXPECT_EQ(r.frames, c.expected);
    }
}

// The held state changes at once, but down and up edges wait for the next frame and last for that
// frame alone. The four recorded frames are thus down with held, held, up, and nothing.
TEST_F(TouchKit, PressBetweenFramesShowsInTheNextFrameOnly) {
    Frame();
    reader.frames.clear();
    kit.PressButton("ATK");
    EXPECT_TRUE(kit.GetButton("ATK"));        // held at once
    EXPECT_FALSE(kit.GetButtonDown("ATK"));   // the edge waits for the frame
    Frame();
    Frame();
    kit.ReleaseButton("ATK");
    Frame();
    Frame();
    const std::vector<Seen> expected = {{true, true, false}, {false, true, false}, {false, false, true}, {}};
    EXPECT_EQ(reader.frames, expected);
}

// Both edges wait for the same frame, so it reads down and up together with held already false.
TEST_F(TouchKit, TapBetweenFramesIsNotLost) {
    Frame();
    reader.frames.clear();
    kit.PressButton("ATK");
    kit.ReleaseButton("ATK");
    Frame();
    Frame();
    const std::vector<Seen> expected = {{true, false, true}, {}};
    EXPECT_EQ(reader.frames, expected);
}

// A button counts as held while at least one source holds it. Down comes only with the first
// holder and up only when the last one releases.
TEST_F(TouchKit, TwoSourcesHoldingOneButtonDoNotFight) {
    Frame();
    reader.frames.clear();
    Frame([&] { kit.PressButton("ATK", InputSource::Keyboard); });
    Frame([&] { kit.PressButton("ATK", InputSource::OnScreen); });  // no second down
    Frame([&] { kit.ReleaseButton("ATK", InputSource::Keyboard); });  // still held by the screen
    Frame([&] { kit.ReleaseButton("ATK", InputSource::OnScreen); });
    const std::vector<Seen> expected = {{true, true, false}, {false, true, false}, {false, true, false},
                                        {false, false, true}};
    EXPECT_EQ(reader.frames, expected);
    EXPECT_FALSE(kit.IsHeldBy("ATK", InputSource::Keyboard));
}

TEST_F(TouchKit, RepeatedPressFromOneSourceMakesNoSecondDown) {
    Frame();
    reader.frames.clear();
    Frame([&] { kit.PressButton("ATK", InputSource::Keyboard); });
    Frame([&] { kit.PressButton("ATK", InputSource::Keyboard); });
    Frame([&] { kit.PressButton("ATK", InputSource::Keyboard); });
    ASSERT_EQ(reader.frames.size(), 3u);
    EXPECT_TRUE(reader.frames[0].down);
    EXPECT_FALSE(reader.frames[1].down);
    EXPECT_FALSE(reader.frames[2].down);
}

// ATK had the gamepad as its only holder and so gets an up edge. BLOCK is still held by the
// keyboard, so it gets none.
TEST_F(TouchKit, ReleaseAllLetsGoOfOneSourceOnly) {
    kit.PressButton("ATK", InputSource::Gamepad);
    kit.PressButton("BLOCK", InputSource::Gamepad);
    kit.PressButton("BLOCK", InputSource::Keyboard);
    kit.SetAxis("Horizontal", 1, InputSource::Gamepad);
    kit.ReleaseAll(InputSource::Gamepad);
    EXPECT_FALSE(kit.GetButton("ATK"));
    EXPECT_TRUE(kit.GetButton("BLOCK"));
    EXPECT_EQ(kit.GetAxis("Horizontal"), 0.0f);
    Frame();
    EXPECT_TRUE(kit.GetButtonUp("ATK"));
    EXPECT_FALSE(kit.GetButtonUp("BLOCK"));
}

// The pair (1, 1) has length 1.4142, so each axis reads 1 / 1.4142 = 0.7071. Scaling must leave
// the stored values alone: once Vertical is 0, Horizontal reads 1 again.
TEST_F(TouchKit, DiagonalIsNeverLongerThanOne) {
    kit.SetAxis("Horizontal", 1);
    kit.SetAxis("Vertical", 1);
    EXPECT_NEAR(kit.GetAxis("Horizontal"), 0.7071f, 1e-4f);
    EXPECT_NEAR(kit.GetAxis("Vertical"), 0.7071f, 1e-4f);
    kit.SetAxis("Vertical", 0);
    EXPECT_EQ(kit.GetAxis("Horizontal"), 1.0f);
    // A short push stays short: only lengths above 1 are scaled.
    kit.SetAxis("Horizontal", 0.3f);
    kit.SetAxis("Vertical", -0.4f);
    EXPECT_FLOAT_EQ(kit.GetAxis("Horizontal"), 0.3f);
    EXPECT_FLOAT_EQ(kit.GetAxis("Vertical"), -0.4f);
}

// Strength is judged by absolute value and the sign is kept, so -0.6 beats 0.2. NaN counts as no
// push, which lets the script's 0.2 show again.
TEST_F(TouchKit, AxisValuesAreClampedAndTheStrongestSourceWins) {
    kit.SetAxis("Horizontal", 5, InputSource::Script);
    EXPECT_EQ(kit.GetAxis("Horizontal"), 1.0f);
    kit.SetAxis("Horizontal", 0.2f, InputSource::Script);
    kit.SetAxis("Horizontal", -0.6f, InputSource::Gamepad);
    EXPECT_FLOAT_EQ(kit.GetAxis("Horizontal"), -0.6f);
    kit.SetAxis("Horizontal", std::nanf(""), InputSource::Gamepad);
    EXPECT_FLOAT_EQ(kit.GetAxis("Horizontal"), 0.2f);
    EXPECT_EQ(kit.GetAxis("Unknown"), 0.0f);
}

// BackPressed reports the edge and not the hold: it is false in the second frame although the key
// was never released.
TEST_F(TouchKit, BackKeyIsAButtonLikeTheOthers) {
    Frame([&] { kit.PressButton(TouchControls::kBackButton, InputSource::Keyboard); });
    EXPECT_TRUE(kit.BackPressed());
    Frame();
    EXPECT_FALSE(kit.BackPressed());
}

}  // namespace

// While something holds the kit back (an advert over the game), the game's
// reads see nothing; the holder still reads the presses, and letting go
// keeps the rest of that frame quiet so the press that ended the hold is
// not seen beneath it.
TEST(TouchControlsHoldBack, TheGameReadsNothingWhileHeldAndTheHolderStillDoes) {
    engine::World world;
    auto& kit = world.Service<engine::TouchControls>();
    const int holder = 0;
    kit.PressButton("BLOCK", engine::InputSource::Keyboard);
    kit.SetAxis("Horizontal", 1, engine::InputSource::Keyboard);
    world.Step();
    ASSERT_TRUE(kit.GetButton("BLOCK"));
    kit.HoldBack(&holder);
    EXPECT_TRUE(kit.IsHeldBack());
    EXPECT_FALSE(kit.GetButton("BLOCK"));
    EXPECT_EQ(kit.GetAxis("Horizontal"), 0.0f);
    kit.PressButton("SUBMIT");
    world.Step();
    EXPECT_FALSE(kit.GetButtonDown("SUBMIT"));
    EXPECT_TRUE(kit.PeekButtonDown("SUBMIT"));
    // Released during the hold so that the press after it is a fresh one with its own down edge.
    kit.ReleaseButton("SUBMIT");
    world.Step();
    EXPECT_FALSE(kit.GetButtonUp("SUBMIT"));

    kit.LetGo(&holder);  // the rest of this frame stays quiet
    kit.LetGo(&holder);  // a second let-go changes nothing
    EXPECT_TRUE(kit.IsHeldBack());
    EXPECT_FALSE(kit.GetButton("BLOCK"));
    world.Step();
    EXPECT_FALSE(kit.IsHeldBack());
    EXPECT_TRUE(kit.GetButton("BLOCK")) << "a key held all along reads held again";
    EXPECT_EQ(kit.GetAxis("Horizontal"), 1.0f);
    kit.PressButton("SUBMIT");
    world.Step();
    EXPECT_TRUE(kit.GetButtonDown("SUBMIT"));
}

TEST(TouchControlsHoldBack, TheKitIsFreeOnlyOnceEveryHolderHasLetGo) {
    engine::World world;
    auto& kit = world.Service<engine::TouchControls>();
    // Both values are 0, so only the addresses tell the two holders apart.
    const int first = 0, second = 0;
    kit.HoldBack(&first);
    kit.HoldBack(&second);
    // Holding twice from one address counts once, so a single LetGo per holder is enough.
    kit.HoldBack(&first);
    kit.LetGo(&first);
    world.Step();
    EXPECT_TRUE(kit.IsHeldBack());
    kit.LetGo(&second);
    world.Step();
    EXPECT_FALSE(kit.IsHeldBack());
}
