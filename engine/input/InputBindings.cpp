/*
 * Turns physical keys and gamepad controls into the names the touch-controls kit is driven by,
 * using switches and constant tables with no changing state. Keys and d-pad buttons yield one
 * binding, while the other pad buttons yield a list, because one of them can press two kit
 * buttons. A control without an entry gives an empty result and not an error. The name lists at
 * the top also serve as the vocabulary that input scripts are checked against.
 */
#include "engine/input/InputBindings.h"

#include <array>

#include "engine/input/TouchControls.h"

namespace engine {
namespace {

using Kind = InputBinding::Kind;

constexpr InputBinding Axis(std::string_view name, float direction) { return {Kind::Axis, name, direction}; }
constexpr InputBinding Button(std::string_view name) { return {Kind::Button, name, 0}; }

// The spans from ForGamepadButton point into these arrays, so they need static storage to stay
// valid after the call. Pad A has two names: one press gives both ATK and SCREEN_TAB.
constexpr std::array<std::string_view, 2> kPadA = {"ATK", "SCREEN_TAB"};
constexpr std::array<std::string_view, 1> kPadX = {"KI"};
constexpr std::array<std::string_view, 1> kPadY = {"WAVO"};
constexpr std::array<std::string_view, 1> kPadLB = {"BLOCK"};
constexpr std::array<std::string_view, 1> kPadRB = {"TELEPORT"};
constexpr std::array<std::string_view, 1> kPadBack = {TouchControls::kBackButton};
// Kept in step with the switches by hand: a name returned by ForKey but absent here would be
// refused by IsButtonName, and so by press, hold and release steps.
constexpr std::array<std::string_view, 11> kButtonNames = {"ATK",   "KI",         "TELEPORT", "WAVO",
                                                           "ULTRA", "BLOCK",      "CHARGE",   "SCREEN_TAB",
                                                           "SUBMIT", TouchControls::kBackButton, "Key6"};
constexpr std::array<std::string_view, 2> kAxisNames = {TouchControls::kHorizontal, TouchControls::kVertical};

}  // namespace

InputBinding InputBindings::ForKey(SDL_Scancode key) {
    switch (key) {
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_A: return Axis(TouchControls::kHorizontal, -1);
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_D: return Axis(TouchControls::kHorizontal, +1);
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_W: return Axis(TouchControls::kVertical, +1);
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_S: return Axis(TouchControls::kVertical, -1);
        case SDL_SCANCODE_J: return Button("ATK");
        case SDL_SCANCODE_K: return Button("KI");
        case SDL_SCANCODE_L: return Button("TELEPORT");
        case SDL_SCANCODE_U: return Button("WAVO");
        case SDL_SCANCODE_I: return Button("ULTRA");
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: return Button("BLOCK");
        case SDL_SCANCODE_C: return Button("CHARGE");
        case SDL_SCANCODE_6: return Button("Key6");  // the developer shortcut
        case SDL_SCANCODE_SPACE: return Button("SCREEN_TAB");
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_RETURN2:
        case SDL_SCANCODE_KP_ENTER: return Button("SUBMIT");
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_BACKSPACE:
        case SDL_SCANCODE_AC_BACK: return Button(TouchControls::kBackButton);
        // The default binding has Kind::None and an empty name, so look at kind before using name.
        default: return {};
    }
}

std::span<const std::string_view> InputBindings::ButtonNames() { return kButtonNames; }
std::span<const std::string_view> InputBindings::AxisNames() { return kAxisNames; }

// The match is exact and case-sensitive: "ATK" passes, "atk" and an empty name do not.
bool InputBindings::IsButtonName(std::string_view name) {
    for (std::string_view n : kButtonNames)
        if (n == name) return true;
    return false;
}

bool InputBindings::IsAxisName(std::string_view name) {
    for (std::string_view n : kAxisNames)
        if (n == name) return true;
    return false;
}

std::span<const std::string_view> InputBindings::ForGamepadButton(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return kPadA;
        case SDL_CONTROLLER_BUTTON_X: return kPadX;
        case SDL_CONTROLLER_BUTTON_Y: return kPadY;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return kPadLB;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return kPadRB;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
        case SDL_CONTROLLER_BUTTON_START: return kPadBack;
        // A loop over the empty span presses nothing; d-pad buttons end up here too.
        default: return {};
    }
}

// Uses the same signs as the arrow keys in ForKey, so up is +1 from either device.
InputBinding InputBindings::ForGamepadDpad(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Axis(TouchControls::kHorizontal, -1);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Axis(TouchControls::kHorizontal, +1);
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Axis(TouchControls::kVertical, +1);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Axis(TouchControls::kVertical, -1);
        default: return {};
    }
}

// Picks the name only; comparing the trigger's travel with kTriggerThreshold is left to the
// caller.
std::string_view InputBindings::ForGamepadTrigger(SDL_GameControllerAxis axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return "CHARGE";
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return "ULTRA";
        default: return {};
    }
}

}  // namespace engine
