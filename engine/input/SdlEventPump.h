#pragma once
// The desktop's feeder: polls SDL's events once per frame in the input phase
// (hook order 0) and turns them into the World's state: quit requests, the
// screen size, the pointer (mouse or a finger), the touch-controls kit
// (keyboard and gamepads), and application focus and pause.
//
// HandleEvent is public so tests can feed synthetic events without a window.
#include <SDL.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

class World;

class SdlEventPump {
public:
    // Returns true when it has consumed the event (an open developer panel
    // that wants the keyboard or the mouse); then the game does not see it.
    using EventFilter = std::function<bool(const SDL_Event&)>;

    explicit SdlEventPump(World& world);
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    // Starts SDL's event and gamepad subsystems and polls every frame from now on.
    void Install();
    void SetEventFilter(EventFilter filter) { filter_ = std::move(filter); }
    // The screen's size for a window of this size, when the game draws at
    // another size than the window's (a large window shows a smaller frame
    // scaled up). The device's screen follows it, and mouse positions are
    // scaled from the window to the screen. Unset: the screen is the window.
    using ScreenSizeRule = std::function<void(int windowWidth, int windowHeight, int& width, int& height)>;
    void SetScreenSizeRule(ScreenSizeRule rule) { screenSizeRule_ = std::move(rule); }

    // One frame's worth: the pointer's frame begins, then every queued event.
    void Pump();
    void HandleEvent(const SDL_Event& event);

    [[nodiscard]] int ConnectedGamepads() const { return static_cast<int>(pads_.size()); }

private:
    struct PadDeleter {
        void operator()(SDL_GameController* pad) const;
    };
    struct Pad {
        std::unique_ptr<SDL_GameController, PadDeleter> controller;
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
        std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
    };

    void HandleWindowEvent(const SDL_WindowEvent& event);
    // A mouse position in the window, on the device's screen.
    [[nodiscard]] Vec2 ToScreen(Uint32 windowId, int x, int y) const;
    void HandleKey(const SDL_KeyboardEvent& event);
    void ApplyKeyboard();
    void ApplyGamepads();
    void OpenPad(int deviceIndex);
    void ClosePad(SDL_JoystickID id);
    void SetFocus(bool hasFocus);
    void SetPaused(bool paused);
    // Presses and releases the kit's buttons of one source to match `wanted`.
    void SyncButtons(int source, std::set<std::string, std::less<>>& current,
                     const std::set<std::string, std::less<>>& wanted);

    World& world_;
    EventFilter filter_;
    ScreenSizeRule screenSizeRule_;
    SubscriptionToken hook_ = 0;
    bool subsystemsStarted_ = false;

    std::set<SDL_Scancode> heldKeys_;
    std::set<std::string, std::less<>> keyboardButtons_;
    std::set<std::string, std::less<>> gamepadButtons_;
    std::map<SDL_JoystickID, Pad> pads_;
    bool hasFocus_ = true;
    bool paused_ = false;
};

}  // namespace engine
