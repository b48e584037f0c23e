/*
 * Translates the badge and delivery time between optional values and the device record's plain
 * fields.
 */
#include "game/services/AndroidGameNotification.h"

#include "engine/core/Log.h"

namespace game {

std::optional<int> AndroidGameNotification::BadgeNumber() const {
    if (record_.number == -1) return std::nullopt;
    return record_.number;
}

void AndroidGameNotification::SetDeliveryTime(std::optional<engine::DateTime> time) {
    if (!time) {
        engine::LogError("[AndroidGameNotification] a delivery time is required: the old one stays");
        return;
    }
    // Scheduling checks the optional while the record carries the ticks, so both change together.
    deliveryTime_ = time;
    record_.fireTimeTicks = time->Ticks();
}

}  // namespace game
