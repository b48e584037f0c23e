#pragma once
// How desktop keys and gamepad controls map onto the touch-controls kit.
//
// Keyboard (physical key positions, so WASD stays put on any layout):
//   arrows / WASD    direction ("Horizontal", "Vertical"; up = +1, jump)
//   J  ATK (attack)          K  KI (normal skill)      L  TELEPORT (dash)
//   U  WAVO (ultimate)       I  ULTRA                  Shift  BLOCK (defend)
//   C  CHARGE (hold)         Space  SCREEN_TAB (tap the screen)
//   Enter  SUBMIT (press the focused button)
//   Esc, Backspace, AC Back  the device back key
// Gamepad:
//   left stick / d-pad  direction
//   A  ATK and SCREEN_TAB    X  KI       Y  WAVO
//   LB BLOCK   RB TELEPORT   LT CHARGE   RT ULTRA
//   B, Back, Start  the device back key
#include <SDL.h>

#include <span>
#include <string_view>

namespace engine {

struct InputBinding {
    enum class Kind { None, Axis, Button };
    Kind kind = Kind::None;
    std::string_view name;  // the kit's axis or button
    float direction = 0;    // for axes: -1 or +1
    [[nodiscard]] bool operator==(const InputBinding&) const = default;
};

class InputBindings {
public:
    // What a key drives; Kind::None for keys the game does not use.
    [[nodiscard]] static InputBinding ForKey(SDL_Scancode key);
    // The kit's buttons a gamepad button presses (empty: none); d-pad buttons
    // drive axes instead, see ForGamepadDpad.
    [[nodiscard]] static std::span<const std::string_view> ForGamepadButton(SDL_GameControllerButton button);
    [[nodiscard]] static InputBinding ForGamepadDpad(SDL_GameControllerButton button);
    // The kit's button a trigger presses past kTriggerThreshold (empty name: none).
    [[nodiscard]] static std::string_view ForGamepadTrigger(SDL_GameControllerAxis axis);

    // Every button and axis name the kit is driven by; input scripts may
    // name only these.
    [[nodiscard]] static std::span<const std::string_view> ButtonNames();
    [[nodiscard]] static std::span<const std::string_view> AxisNames();
    [[nodiscard]] static bool IsButtonName(std::string_view name);
    [[nodiscard]] static bool IsAxisName(std::string_view name);

    // Stick positions inside this radius read as centred (worn sticks drift).
    static constexpr float kStickDeadZone = 0.25f;
    static constexpr float kTriggerThreshold = 0.5f;
};

}  // namespace engine
