#pragma once
// The touch-controls kit: named axes and named buttons, as the game reads
// them each frame. On-screen controls, the keyboard, a gamepad and input
// scripts all feed the same kit, each as its own source, so two sources
// holding one button never fight: it stays held while any of them holds it.
//
// Frame semantics: a button's "down" and "up" are edges. An edge made during
// a frame's input phase is visible to that frame's Update and is cleared at
// the next input phase. An edge made outside the input phase (a test between
// frames, a component in its Update) is held back and shows in the next
// frame, so no press is ever lost or seen twice. Held state and axes change
// at once.
//
// A World service: world.Service<TouchControls>(). Make it before the first
// frame (feeders do so when they are made): one made inside an input phase
// misses that phase's opening, and its first edges show a frame late.
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

class World;

enum class InputSource : int { Script = 0, OnScreen = 1, Keyboard = 2, Gamepad = 3 };
inline constexpr int kInputSourceCount = 4;

class TouchControls {
public:
    // The device's back key (Esc on the desktop, B or Back on a gamepad).
    static constexpr std::string_view kBackButton = "DeviceBack";
    static constexpr std::string_view kHorizontal = "Horizontal";
    static constexpr std::string_view kVertical = "Vertical";
    // Hook orders in the input phase: the kit opens the frame before every
    // feeder (order 0) and closes it after everything else has read it.
    static constexpr int kOpenFrameOrder = -1000;
    static constexpr int kCloseFrameOrder = 1000;

    explicit TouchControls(World& world);
    ~TouchControls();
    TouchControls(const TouchControls&) = delete;
    TouchControls& operator=(const TouchControls&) = delete;

    // ---- what the game reads ----
    // True in exactly one frame: the one whose input phase saw the press.
    [[nodiscard]] bool GetButtonDown(std::string_view name) const;
    [[nodiscard]] bool GetButton(std::string_view name) const;
    [[nodiscard]] bool GetButtonUp(std::string_view name) const;
    // -1..1. "Horizontal" and "Vertical" form one direction whose length is
    // clamped to 1, so a diagonal reads about (0.707, 0.707).
    [[nodiscard]] float GetAxis(std::string_view name) const;
    [[nodiscard]] bool BackPressed() const { return GetButtonDown(kBackButton); }

    // ---- what the feeders call ----
    // A source pressing a button it already holds does nothing (key repeat).
    void PressButton(std::string_view name, InputSource source = InputSource::Script);
    void ReleaseButton(std::string_view name, InputSource source = InputSource::Script);
    // Clamped to -1..1; the axis reads the source with the largest magnitude.
    void SetAxis(std::string_view name, float value, InputSource source = InputSource::Script);
    // Lets go of every button and centres every axis of one source (a gamepad
    // unplugged, the window losing focus).
    void ReleaseAll(InputSource source);

    [[nodiscard]] bool IsHeldBy(std::string_view name, InputSource source) const;
    // The device of the player's last press or move (Script until there is one).
    [[nodiscard]] InputSource LastDevice() const { return lastDevice_; }
    // The raw axis before the direction is clamped.
    [[nodiscard]] float RawAxis(std::string_view name) const;

    // ---- holding the game's input back ----
    // While anything holds the kit back (an advert covering the game), the
    // reads above see no button down, held or up and every axis centred; the
    // feeders go on as usual, and the holder reads through PeekButtonDown.
    // A hold starts at once; letting go takes effect when the next frame
    // opens, so the press that ends a hold (Enter closing an advert) is not
    // seen by the screen beneath in the same frame.
    void HoldBack(const void* holder);
    void LetGo(const void* holder);
    [[nodiscard]] bool IsHeldBack() const { return !holders_.empty() || holdEndsAtOpen_; }
    // The button's down edge whatever holds the kit back.
    [[nodiscard]] bool PeekButtonDown(std::string_view name) const;
    [[nodiscard]] bool PeekBackPressed() const { return PeekButtonDown(kBackButton); }

    // Opens and closes the frame; the World calls them through frame hooks.
    void OpenFrame();
    void CloseFrame();

private:
    struct Button {
        std::uint32_t holders = 0;  // one bit per source
        bool down = false, up = false;                // visible this frame
        bool pendingDown = false, pendingUp = false;  // made outside the input phase
    };
    struct Axis {
        std::array<float, kInputSourceCount> bySource{};
    };
    Button& ButtonNamed(std::string_view name);
    void MarkEdge(Button& b, bool isDown);

    World& world_;
    std::map<std::string, Button, std::less<>> buttons_;
    std::map<std::string, Axis, std::less<>> axes_;
    bool inInputPhase_ = false;
    std::set<const void*> holders_;
    InputSource lastDevice_ = InputSource::Script;
    bool holdEndsAtOpen_ = false;  // the last holder let go during this frame
    SubscriptionToken openHook_ = 0;
    SubscriptionToken closeHook_ = 0;
};

}  // namespace engine
