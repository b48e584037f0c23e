#pragma once
// What the view manager knows of the daily-gift calendar it makes: the
// calendar is a screen of a folder above the framework, shown through this
// one call right after it is made.
#include <functional>

#include "game/core/CachedComponent.h"

namespace game {

class DailyGiftCalendar : public CachedComponent {
public:
    // Runs once, right after the calendar is made. `claimCallback` runs when
    // it closes, before `onClose(false)`.
    virtual void Show(std::function<void()> claimCallback, std::function<void(bool)> onClose) = 0;
};

}  // namespace game
