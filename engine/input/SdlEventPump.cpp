/*
 * Drains SDL's event queue once per frame and turns it into engine state. Quit and window events
 * are handled first; the rest pass the optional filter and then reach the pointer, the keyboard
 * state or a gamepad's state. Keys and pads are not forwarded event by event: their held state is
 * stored, and ApplyKeyboard or ApplyGamepads works out the wanted axes and buttons from all of it.
 * SyncButtons then sends TouchControls just the differences. Focus and pause are remembered too,
 * so the World hears of changes, not repeats.
 */
#include "engine/input/SdlEventPump.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputBindings.h"
#include "engine/input/PointerInput.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Device.h"

namespace engine {
namespace {

// The raw range is -32768 to 32767, so each side is divided by its own limit to reach exactly -1
// and 1; -16384 gives -0.5. Values inside the dead zone become 0, and those outside are not
// rescaled, so the output jumps from 0 to the dead zone's edge.
float StickValue(Sint16 raw) {
    const float v = raw < 0 ? static_cast<float>(raw) / 32768.0f : static_cast<float>(raw) / 32767.0f;
    return std::fabs(v) < InputBindings::kStickDeadZone ? 0.0f : v;
}

// Compares magnitudes but keeps the sign: 0.4 and -0.9 give -0.9. On a tie the first argument
// stays.
float Stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

}  // namespace

void SdlEventPump::PadDeleter::operator()(SDL_GameController* pad) const {
    if (pad != nullptr) SDL_GameControllerClose(pad);
}

SdlEventPump::SdlEventPump(World& world) : world_(world) {
    (void)world_.Service<TouchControls>();  // its frame hooks go in before this feeder's
}

SdlEventPump::~SdlEventPump() {
    if (hook_ != 0) world_.RemoveFrameHook(hook_);
    // Closing the pads needs the controller subsystem, so they go before it is shut down.
    pads_.clear();
    if (subsystemsStarted_) SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

void SdlEventPump::Install() {
    // SDL counts subsystem starts, so a second start would need a second quit, and the destructor
    // makes just one.
    if (hook_ != 0) return;
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) == 0) {
        subsystemsStarted_ = true;
    } else {
        LogWarning(std::string("[Input] gamepads are unavailable: ") + SDL_GetError());
    }
    // The hook goes in even when the subsystems fail to start, so the pointer's frame still begins
    // on time.
    hook_ = world_.AddFrameHook(FramePhase::Input, [this] { Pump(); }, 0);
}

void SdlEventPump::Pump() {
    // The last frame's edges are cleared before the queue is read; done afterwards, this would
    // wipe out the presses just received.
    world_.Service<PointerInput>().BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
}

void SdlEventPump::HandleEvent(const SDL_Event& event) {
    // Quit and window events are dealt with before the filter, so a panel that consumes input
    // cannot stop quitting, resizing or focus changes.
    if (event.type == SDL_QUIT) {
        world_.RequestQuit();
        return;
    }
    if (event.type == SDL_WINDOWEVENT) {
        HandleWindowEvent(event.window);
        return;
    }
    if (filter_ && filter_(event)) return;

    PointerInput& pointer = world_.Service<PointerInput>();
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger, handled below
            pointer.Move(ToScreen(event.motion.windowID, event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            if (event.button.button == SDL_BUTTON_LEFT)
                pointer.Press(ToScreen(event.button.windowID, event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            if (event.button.button == SDL_BUTTON_LEFT)
                pointer.Release(ToScreen(event.button.windowID, event.button.x, event.button.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // SDL also reports a finger as a mouse; those copies are skipped above.
            const Device* device = world_.FindService<Device>();
            // SDL gives finger positions as fractions of the window, so they are multiplied by the
            // screen size: x 0.5 on a width of 1280 is 640. The fixed size serves when the World
            // has no Device.
            const float w = device != nullptr ? static_cast<float>(device->ScreenWidth()) : 1280.0f;
            const float h = device != nullptr ? static_cast<float>(device->ScreenHeight()) : 720.0f;
            const Vec2 at{event.tfinger.x * w, event.tfinger.y * h};
            if (event.type == SDL_FINGERDOWN) pointer.Press(at);
            else if (event.type == SDL_FINGERUP) pointer.Release(at);
            else pointer.Move(at);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: HandleKey(event.key); break;
        // For an added device, which is a device index; for a removed one it is the instance id
        // that keys pads_.
        case SDL_CONTROLLERDEVICEADDED: OpenPad(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: ClosePad(event.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto it = pads_.find(event.cbutton.which);
            // Events from a pad that was not opened are dropped, and the bound keeps the index
            // inside the array.
            if (it == pads_.end() || event.cbutton.button >= SDL_CONTROLLER_BUTTON_MAX) break;
            it->second.buttons[event.cbutton.button] = event.type == SDL_CONTROLLERBUTTONDOWN;
            ApplyGamepads();
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = pads_.find(event.caxis.which);
            if (it == pads_.end() || event.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) break;
            it->second.axes[event.caxis.axis] = StickValue(event.caxis.value);
            ApplyGamepads();
            break;
        }
        default: break;
    }
}

// Scales by screen size over window size. In a 1920 wide window with a 1280 wide screen, x 960
// becomes 640.
Vec2 SdlEventPump::ToScreen(Uint32 windowId, int x, int y) const {
    const Vec2 at{static_cast<float>(x), static_cast<float>(y)};
    if (!screenSizeRule_) return at;
    const Device* device = world_.FindService<Device>();
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    int w = 0, h = 0;
    if (window != nullptr) SDL_GetWindowSize(window, &w, &h);
    // A missing window leaves the size at 0, so this also prevents a division by zero; the
    // position is then returned unscaled.
    if (device == nullptr || w <= 0 || h <= 0) return at;
    return {at.x * static_cast<float>(device->ScreenWidth()) / static_cast<float>(w),
            at.y * static_cast<float>(device->ScreenHeight()) / static_cast<float>(h)};
}

void SdlEventPump::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (Device* device = world_.FindService<Device>()) {
                // These start as the window's own size, which stands when no rule is set.
                int width = event.data1, height = event.data2;
                if (screenSizeRule_) screenSizeRule_(event.data1, event.data2, width, height);
                device->SetScreenSize(width, height);
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: SetFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED:
            // A window restored without focus stays paused until the focus event arrives.
            if (hasFocus_) SetPaused(false);
            break;
        case SDL_WINDOWEVENT_CLOSE: world_.RequestQuit(); break;
        default: break;
    }
}

void SdlEventPump::SetFocus(bool hasFocus) {
    if (hasFocus == hasFocus_) return;
    hasFocus_ = hasFocus;
    if (!hasFocus) {
        // Keys let go while another window has the keyboard never reach us.
        heldKeys_.clear();
        // With no keys held, this centres the keyboard's axes and releases its buttons, before the
        // game is told of the focus loss.
        ApplyKeyboard();
        world_.SendApplicationFocus(false);
        SetPaused(true);
    } else {
        // Gaining focus mirrors losing it: losing sends focus then pause, gaining sends resume
        // then focus.
        SetPaused(false);
        world_.SendApplicationFocus(true);
    }
}

void SdlEventPump::SetPaused(bool paused) {
    // Minimizing and losing focus can both ask for a pause; the second request sends nothing.
    if (paused == paused_) return;
    paused_ = paused;
    world_.SendApplicationPause(paused);
}

void SdlEventPump::HandleKey(const SDL_KeyboardEvent& event) {
    if (event.repeat != 0) return;  // the system's repeat is not a new press
    const SDL_Scancode key = event.keysym.scancode;
    if (InputBindings::ForKey(key).kind == InputBinding::Kind::None) return;
    if (event.type == SDL_KEYDOWN) heldKeys_.insert(key);
    else heldKeys_.erase(key);
    // The result is rebuilt from all held keys, so if two keys share a button, letting go of one
    // keeps the button down.
    ApplyKeyboard();
}

void SdlEventPump::SyncButtons(int source, std::set<std::string, std::less<>>& current,
                               const std::set<std::string, std::less<>>& wanted) {
    TouchControls& kit = world_.Service<TouchControls>();
    const auto src = static_cast<InputSource>(source);
    // With current at A and B and wanted at B and C, A is released, C is pressed and B is left
    // alone, so B makes no new edge.
    for (const std::string& name : current)
        if (wanted.count(name) == 0) kit.ReleaseButton(name, src);
    for (const std::string& name : wanted)
        if (current.count(name) == 0) kit.PressButton(name, src);
    current = wanted;
}

void SdlEventPump::ApplyKeyboard() {
    std::set<std::string, std::less<>> wanted;
    bool left = false, right = false, up = false, down = false;
    for (SDL_Scancode key : heldKeys_) {
        const InputBinding b = InputBindings::ForKey(key);
        if (b.kind == InputBinding::Kind::Button) wanted.emplace(b.name);
        if (b.kind != InputBinding::Kind::Axis) continue;
        // Any axis binding not named Horizontal counts as vertical.
        if (b.name == TouchControls::kHorizontal) (b.direction < 0 ? left : right) = true;
        else (b.direction < 0 ? down : up) = true;
    }
    // Opposite keys together cancel out, as on a d-pad.
    const float h = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    const float v = (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f);
    TouchControls& kit = world_.Service<TouchControls>();
    kit.SetAxis(TouchControls::kHorizontal, h, InputSource::Keyboard);
    kit.SetAxis(TouchControls::kVertical, v, InputSource::Keyboard);
    SyncButtons(static_cast<int>(InputSource::Keyboard), keyboardButtons_, wanted);
}

void SdlEventPump::ApplyGamepads() {
    std::set<std::string, std::less<>> wanted;
    float h = 0, v = 0;
    // All pads act as one source: their buttons are united, and for each axis the strongest pad
    // wins.
    for (const auto& [id, pad] : pads_) {
        float padH = 0, padV = 0;
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
            if (!pad.buttons[static_cast<std::size_t>(b)]) continue;
            const auto button = static_cast<SDL_GameControllerButton>(b);
            for (std::string_view name : InputBindings::ForGamepadButton(button)) wanted.emplace(name);
            const InputBinding dpad = InputBindings::ForGamepadDpad(button);
            if (dpad.kind != InputBinding::Kind::Axis) continue;
            // Opposite d-pad directions add up to 0, which then lets the stick decide below.
            if (dpad.name == TouchControls::kHorizontal) padH += dpad.direction;
            else padV += dpad.direction;
        }
        for (auto axis : {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT})
            if (pad.axes[axis] > InputBindings::kTriggerThreshold) wanted.emplace(InputBindings::ForGamepadTrigger(axis));
        // The d-pad wins over the stick while it is pressed; stick y points down.
        if (padH == 0) padH = pad.axes[SDL_CONTROLLER_AXIS_LEFTX];
        if (padV == 0) padV = -pad.axes[SDL_CONTROLLER_AXIS_LEFTY];
        h = Stronger(h, padH);
        v = Stronger(v, padV);
    }
    TouchControls& kit = world_.Service<TouchControls>();
    kit.SetAxis(TouchControls::kHorizontal, h, InputSource::Gamepad);
    kit.SetAxis(TouchControls::kVertical, v, InputSource::Gamepad);
    // One set covers all pads, so a button held on two of them is released when both have let go.
    SyncButtons(static_cast<int>(InputSource::Gamepad), gamepadButtons_, wanted);
}

void SdlEventPump::OpenPad(int deviceIndex) {
    if (SDL_IsGameController(deviceIndex) == SDL_FALSE) return;
    std::unique_ptr<SDL_GameController, PadDeleter> controller(SDL_GameControllerOpen(deviceIndex));
    if (!controller) {
        LogWarning(std::string("[Input] cannot open a gamepad: ") + SDL_GetError());
        return;
    }
    // Later button and axis events carry this instance id, not the device index used for opening.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller.get()));
    // SDL counts opens of the same controller, so dropping this extra handle leaves the stored one
    // open.
    if (pads_.count(id) != 0) return;
    const char* name = SDL_GameControllerName(controller.get());
    LogInfo(std::string("[Input] gamepad connected: ") + (name != nullptr ? name : "unknown"));
    Pad pad;
    pad.controller = std::move(controller);
    pads_.emplace(id, std::move(pad));
}

void SdlEventPump::ClosePad(SDL_JoystickID id) {
    // Erasing the entry closes the controller through PadDeleter; an id that was never opened
    // changes nothing.
    if (pads_.erase(id) == 0) return;
    LogInfo("[Input] gamepad disconnected");
    ApplyGamepads();  // whatever it held is let go
}

}  // namespace engine
