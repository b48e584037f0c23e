/*
 * Merges several input sources into named buttons and axes. Each button keeps a bit per source
 * holding it, and makes an edge when the first holder arrives or the last one leaves. OpenFrame
 * publishes the edges made since the last input phase, and until CloseFrame new ones are visible
 * at once. Axes store one value per source and are combined when read. The Get functions report
 * nothing while the kit is held back.
 */
#include "engine/input/TouchControls.h"

#include <cmath>

#include "engine/core/World.h"

namespace engine {
namespace {

// Keyboard is 2, so its bit is 4; Gamepad is 3, so its bit is 8.
std::uint32_t Bit(InputSource source) { return 1u << static_cast<int>(source); }

}  // namespace

TouchControls::TouchControls(World& world) : world_(world) {
    openHook_ = world_.AddFrameHook(FramePhase::Input, [this] { OpenFrame(); }, kOpenFrameOrder);
    closeHook_ = world_.AddFrameHook(FramePhase::Input, [this] { CloseFrame(); }, kCloseFrameOrder);
}

TouchControls::~TouchControls() {
    world_.RemoveFrameHook(openHook_);
    world_.RemoveFrameHook(closeHook_);
}

void TouchControls::OpenFrame() {
    // A hold that ended last frame stops here, before the new frame's feeders and readers run.
    holdEndsAtOpen_ = false;
    for (auto& [name, b] : buttons_) {
        // Assigning rather than merging also clears the edges shown in the previous frame.
        b.down = b.pendingDown;
        b.up = b.pendingUp;
        b.pendingDown = b.pendingUp = false;
    }
    inInputPhase_ = true;
}

void TouchControls::CloseFrame() { inInputPhase_ = false; }

TouchControls::Button& TouchControls::ButtonNamed(std::string_view name) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) it = buttons_.emplace(std::string(name), Button{}).first;
    return it->second;
}

void TouchControls::MarkEdge(Button& b, bool isDown) {
    bool& flag = inInputPhase_ ? (isDown ? b.down : b.up) : (isDown ? b.pendingDown : b.pendingUp);
    flag = true;
}

void TouchControls::PressButton(std::string_view name, InputSource source) {
    Button& b = ButtonNamed(name);
    // Set before the repeat check, so even a repeated press marks the device as the one in use.
    if (source != InputSource::Script) lastDevice_ = source;
    if ((b.holders & Bit(source)) != 0) return;  // this source already holds it: a repeat
    const bool wasHeld = b.holders != 0;
    b.holders |= Bit(source);
    // If the keyboard presses and then the gamepad, holders goes 0, 4, 12 with one down edge.
    // Releasing the keyboard leaves 8 and no up edge; that comes when the gamepad lets go.
    if (!wasHeld) MarkEdge(b, true);
}

void TouchControls::ReleaseButton(std::string_view name, InputSource source) {
    auto it = buttons_.find(name);
    // A release from a source that does not hold the button is ignored, so it makes no false up
    // edge.
    if (it == buttons_.end() || (it->second.holders & Bit(source)) == 0) return;
    Button& b = it->second;
    b.holders &= ~Bit(source);
    if (b.holders == 0) MarkEdge(b, false);
}

void TouchControls::SetAxis(std::string_view name, float value, InputSource source) {
    // NaN would slip through the clamp below, since its comparisons are false. Infinity also
    // becomes 0, not the limit.
    if (!std::isfinite(value)) value = 0;
    value = value < -1 ? -1 : (value > 1 ? 1 : value);
    // A stick resting a hair off centre is no move of the player.
    if (source != InputSource::Script && std::fabs(value) > 0.3f) lastDevice_ = source;
    auto it = axes_.find(name);
    if (it == axes_.end()) it = axes_.emplace(std::string(name), Axis{}).first;
    it->second.bySource[static_cast<std::size_t>(source)] = value;
}

void TouchControls::ReleaseAll(InputSource source) {
    for (auto& [name, b] : buttons_) {
        if ((b.holders & Bit(source)) == 0) continue;
        b.holders &= ~Bit(source);
        // Buttons that another source still holds stay down and make no up edge.
        if (b.holders == 0) MarkEdge(b, false);
    }
    for (auto& [name, a] : axes_) a.bySource[static_cast<std::size_t>(source)] = 0;
}

void TouchControls::HoldBack(const void* holder) {
    holders_.insert(holder);
}

void TouchControls::LetGo(const void* holder) {
    // Only removing the last real holder starts the delayed end; an unknown holder has no effect.
    if (holders_.erase(holder) > 0 && holders_.empty()) holdEndsAtOpen_ = true;
}

bool TouchControls::PeekButtonDown(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.down;
}

bool TouchControls::GetButtonDown(std::string_view name) const {
    return !IsHeldBack() && PeekButtonDown(name);
}

bool TouchControls::GetButton(std::string_view name) const {
    if (IsHeldBack()) return false;
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.holders != 0;
}

bool TouchControls::GetButtonUp(std::string_view name) const {
    if (IsHeldBack()) return false;
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.up;
}

bool TouchControls::IsHeldBy(std::string_view name, InputSource source) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && (it->second.holders & Bit(source)) != 0;
}

float TouchControls::RawAxis(std::string_view name) const {
    auto it = axes_.find(name);
    if (it == axes_.end()) return 0;
    // The strongest source wins; on a tie the lower-numbered source does, so
    // the result never depends on the order of feeding.
    float best = 0;
    for (float v : it->second.bySource)
        if (std::fabs(v) > std::fabs(best)) best = v;
    return best;
}

float TouchControls::GetAxis(std::string_view name) const {
    if (IsHeldBack()) return 0;
    const float raw = RawAxis(name);
    if (name != kHorizontal && name != kVertical) return raw;
    const float h = RawAxis(kHorizontal);
    const float v = RawAxis(kVertical);
    // The length needs both axes, even when one is asked for. At (1, 1) it is about 1.414 and each
    // reads 0.707; (0.3, 0.4) has length 0.5 and stays as it is.
    const float length = std::sqrt(h * h + v * v);
    return length > 1.0f ? raw / length : raw;
}

}  // namespace engine
