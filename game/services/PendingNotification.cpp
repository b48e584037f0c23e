/*
 * Builds a pending notification and refuses a null one.
 */
#include "game/services/PendingNotification.h"

#include <stdexcept>

namespace game {

PendingNotification::PendingNotification(std::shared_ptr<IGameNotification> notification)
    : Notification(std::move(notification)) {
    // The member is tested, since the parameter has already been moved from.
    if (Notification == nullptr) throw std::invalid_argument("notification");
}

}  // namespace game
