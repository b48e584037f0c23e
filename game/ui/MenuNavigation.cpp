/*
 * Turns the touch controls' axes and buttons into single menu steps by comparing each direction
 * with the one remembered from the last read.
 */
#include "game/ui/MenuNavigation.h"

#include "engine/core/World.h"
#include "engine/input/TouchControls.h"

namespace game {
namespace {
int Direction(float value) {
    if (value >= MenuNavigation::kStickThreshold) return 1;
    if (value <= -MenuNavigation::kStickThreshold) return -1;
    return 0;
}
}  // namespace

MenuNavigation::Step MenuNavigation::Read(engine::World& world) {
    const auto* kit = world.FindService<engine::TouchControls>();
    if (kit == nullptr) return {};
    const int x = Direction(kit->GetAxis(engine::TouchControls::kHorizontal));
    const int y = Direction(kit->GetAxis(engine::TouchControls::kVertical));
    Step step;
    // Only a change counts: readings of 0.6, 0.8, 0.1 and 0.6 give the steps 1, 0, 0 and 1.
    step.x = x != lastX_ ? x : 0;
    step.y = y != lastY_ ? y : 0;
    lastX_ = x;
    lastY_ = y;
    step.submit = kit->GetButtonDown("SUBMIT") || kit->GetButtonDown("SCREEN_TAB");
    return step;
}

}  // namespace game
