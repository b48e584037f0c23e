/*
 * Checks how keys, gamepad buttons and SDL events become game input. The first tests query the
 * InputBindings lookups directly; the rest push hand-built SDL events through an SdlEventPump. The
 * fixture queues a frame's events, and a hook on the input phase passes them to the pump while the
 * world steps, so the assertions after a frame see that frame's press and release edges. Results
 * are read back from the world and its TouchControls, PointerInput and Device services.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputBindings.h"
#include "engine/input/PointerInput.h"
#include "engine/input/SdlEventPump.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Device.h"

using namespace engine;

namespace {

// An expected value written as {} is a default binding, the answer for a key bound to nothing, as
// with F1 and Q.
struct KeyCase {
    SDL_Scancode key;
    InputBinding expected;
};

TEST(InputBindings, KeyboardMapping) {
    using K = InputBinding::Kind;
    // The third value is the axis direction, so LEFT and A both give -1 on Horizontal; button rows
    // carry 0 there.
    const std::vector<KeyCase> cases = {
        {SDL_SCANCODE_LEFT, {K::Axis, "Horizontal", -1}},  {SDL_SCANCODE_A, {K::Axis, "Horizontal", -1}},
        {SDL_SCANCODE_RIGHT, {K::Axis, "Horizontal", 1}},  {SDL_SCANCODE_D, {K::Axis, "Horizontal", 1}},
        {SDL_SCANCODE_UP, {K::Axis, "Vertical", 1}},       {SDL_SCANCODE_W, {K::Axis, "Vertical", 1}},
        {SDL_SCANCODE_DOWN, {K::Axis, "Vertical", -1}},    {SDL_SCANCODE_S, {K::Axis, "Vertical", -1}},
        {SDL_SCANCODE_J, {K::Button, "ATK", 0}},           {SDL_SCANCODE_K, {K::Button, "KI", 0}},
        {SDL_SCANCODE_L, {K::Button, "TELEPORT", 0}},      {SDL_SCANCODE_U, {K::Button, "WAVO", 0}},
        {SDL_SCANCODE_I, {K::Button, "ULTRA", 0}},         {SDL_SCANCODE_LSHIFT, {K::Button, "BLOCK", 0}},
        {SDL_SCANCODE_RSHIFT, {K::Button, "BLOCK", 0}},    {SDL_SCANCODE_C, {K::Button, "CHARGE", 0}},
        {SDL_SCANCODE_SPACE, {K::Button, "SCREEN_TAB", 0}}, {SDL_SCANCODE_ESCAPE, {K::Button, "DeviceBack", 0}},
        {SDL_SCANCODE_BACKSPACE, {K::Button, "DeviceBack", 0}}, {SDL_SCANCODE_F1, {}},
        {SDL_SCANCODE_Q, {}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.key));
        EXPECT_EQ(InputBindings::ForKey(c.key), c.expected);
    }
}

TEST(InputBindings, GamepadMapping) {
    // Copies the returned names into strings so a whole list can be compared at once; order and
    // count matter as well as the names.
    auto names = [](SDL_GameControllerButton b) {
        std::vector<std::string> out;
        for (std::string_view n : InputBindings::ForGamepadButton(b)) out.emplace_back(n);
        return out;
    };
    // One pad button may press several game buttons: A gives both ATK and SCREEN_TAB.
    EXPECT_EQ(names(SDL_CONTROLLER_BUTTON_A), (std::vector<std::string>{"ATK", "SCREEN_TAB"}));
    EXPECT_EQ(names(SDL_CONTROLLER_BUTTON_X), std::vector<std::string>{"KI"});
    EXPECT_EQ(names(SDL_CONTROLLER_BUTTON_Y), std::vector<std::string>{"WAVO"});
    EXPECT_EQ(names(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), std::vector<std::string>{"BLOCK"});
    EXPECT_EQ(names(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), std::vector<std::string>{"TELEPORT"});
    EXPECT_EQ(names(SDL_CONTROLLER_BUTTON_B), std::vector<std::string>{"DeviceBack"});
    EXPECT_EQ(names(SDL_CONTROLLER_BUTTON_BACK), std::vector<std::string>{"DeviceBack"});
    // The d-pad is an axis, so the button lookup must come back empty; otherwise one press would
    // drive both a button and a direction.
    EXPECT_TRUE(names(SDL_CONTROLLER_BUTTON_DPAD_UP).empty());
    EXPECT_EQ(InputBindings::ForGamepadDpad(SDL_CONTROLLER_BUTTON_DPAD_UP),
              (InputBinding{InputBinding::Kind::Axis, "Vertical", 1}));
    EXPECT_EQ(InputBindings::ForGamepadTrigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT), "CHARGE");
    EXPECT_EQ(InputBindings::ForGamepadTrigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), "ULTRA");
}

// The pump fed with synthetic events: no window, no SDL start-up.
class Pump : public ::testing::Test {
protected:
    // Sets the type, scancode and repeat flag, the parts the tests vary. Keys are named by
    // scancode, the same type ForKey takes.
    static SDL_Event Key(SDL_Scancode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    // A frame whose input phase carries these events.
    void Frame(std::vector<SDL_Event> events) {
        // The queue must be filled before Step, because the hook reads it during the step.
        pending = std::move(events);
        world.Step();
    }
    // Declaration order matters: the world comes first because the kit and the pump are built from
    // it. The hook comes last, so the pump and the queue its lambda uses exist before it is
    // registered and outlive its token.
    World world;
    TouchControls& kit = world.Service<TouchControls>();
    SdlEventPump pump{world};
    std::vector<SDL_Event> pending;
    // Delivers the events in the order given, then empties the queue so a later step does not
    // replay them.
    SubscriptionToken hook = world.AddFrameHook(FramePhase::Input, [this] {
        for (const SDL_Event& e : pending) pump.HandleEvent(e);
        pending.clear();
    });
};

TEST_F(Pump, KeysPressTheKitsButtons) {
    Frame({Key(SDL_SCANCODE_J, true)});
    EXPECT_TRUE(kit.GetButtonDown("ATK"));
    EXPECT_TRUE(kit.IsHeldBy("ATK", InputSource::Keyboard));
    // Repeats arrive as further key-downs. They must not make a new press edge, yet the button
    // stays held.
    Frame({Key(SDL_SCANCODE_J, true, true), Key(SDL_SCANCODE_J, true, true)});  // the system's key repeat
    EXPECT_FALSE(kit.GetButtonDown("ATK"));
    EXPECT_TRUE(kit.GetButton("ATK"));
    Frame({Key(SDL_SCANCODE_J, false)});
    EXPECT_TRUE(kit.GetButtonUp("ATK"));
    EXPECT_FALSE(kit.GetButton("ATK"));
}

TEST_F(Pump, TwoKeysOnOneButtonHoldItUntilBothAreUp) {
    // Both shift keys are bound to BLOCK, so the release edge may come only with the second
    // key-up.
    Frame({Key(SDL_SCANCODE_LSHIFT, true), Key(SDL_SCANCODE_RSHIFT, true)});
    Frame({Key(SDL_SCANCODE_LSHIFT, false)});
    EXPECT_TRUE(kit.GetButton("BLOCK"));
    EXPECT_FALSE(kit.GetButtonUp("BLOCK"));
    Frame({Key(SDL_SCANCODE_RSHIFT, false)});
    EXPECT_TRUE(kit.GetButtonUp("BLOCK"));
}

TEST_F(Pump, DirectionKeysMakeAxesAndOppositesCancel) {
    Frame({Key(SDL_SCANCODE_A, true)});
    EXPECT_EQ(kit.GetAxis("Horizontal"), -1.0f);
    // A still holds -1 while RIGHT adds +1, which sums to 0.
    Frame({Key(SDL_SCANCODE_RIGHT, true)});
    EXPECT_EQ(kit.GetAxis("Horizontal"), 0.0f);
    // With A up, RIGHT leaves +1 across and W adds +1 up. The diagonal (1, 1) is scaled to length
    // 1, so both axes read 1/sqrt(2), about 0.7071.
    Frame({Key(SDL_SCANCODE_A, false), Key(SDL_SCANCODE_W, true)});
    EXPECT_NEAR(kit.GetAxis("Horizontal"), 0.7071f, 1e-4f);
    EXPECT_NEAR(kit.GetAxis("Vertical"), 0.7071f, 1e-4f);
    Frame({Key(SDL_SCANCODE_RIGHT, false), Key(SDL_SCANCODE_W, false)});
    EXPECT_EQ(kit.GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(kit.GetAxis("Vertical"), 0.0f);
}

TEST_F(Pump, EscapeIsTheBackKey) {
    Frame({Key(SDL_SCANCODE_ESCAPE, true)});
    EXPECT_TRUE(kit.BackPressed());
}

TEST_F(Pump, LosingFocusLetsGoOfHeldKeys) {
    Frame({Key(SDL_SCANCODE_C, true), Key(SDL_SCANCODE_D, true)});
    // No key-up is sent for C or D here; the focus event alone has to release the button and bring
    // the axis back to 0.
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Frame({lost});
    EXPECT_FALSE(kit.GetButton("CHARGE"));
    EXPECT_EQ(kit.GetAxis("Horizontal"), 0.0f);
}

TEST_F(Pump, QuitAndResizeReachTheWorldAndTheDevice) {
    // This device is created after the fixture built the pump, so the resize has to reach a
    // service set later.
    Device& device = world.SetService(std::make_unique<Device>(Device::Config{}));
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // For a size change, SDL carries the new width in data1 and the height in data2.
    resize.window.data1 = 800;
    resize.window.data2 = 600;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Frame({resize, quit});
    EXPECT_EQ(device.ScreenWidth(), 800);
    EXPECT_EQ(device.ScreenHeight(), 600);
    EXPECT_TRUE(world.QuitRequested());
}

TEST_F(Pump, MouseFeedsThePointer) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 50;
    Frame({down});
    const PointerInput& pointer = world.Service<PointerInput>();
    EXPECT_TRUE(pointer.pressed);
    EXPECT_TRUE(pointer.held);
    EXPECT_EQ(pointer.position, Vec2(100, 50));
    // A copy of the left press with another button. The left button was not let go, so the pointer
    // must still be held afterwards.
    SDL_Event right = down;
    right.button.button = SDL_BUTTON_RIGHT;
    Frame({right});  // only the left button is the pointer
    EXPECT_TRUE(pointer.held);
}

TEST_F(Pump, AFilterThatTakesAnEventHidesItFromTheGame) {
    // Returning true takes the event. This filter takes key-downs, so J does not get as far as
    // pressing ATK.
    pump.SetEventFilter([](const SDL_Event& e) { return e.type == SDL_KEYDOWN; });
    Frame({Key(SDL_SCANCODE_J, true)});
    EXPECT_FALSE(kit.GetButton("ATK"));
}

}  // namespace
