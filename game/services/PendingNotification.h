#pragma once
// A notification the manager has handed out, and whether it is to be
// scheduled again when the game comes back.
#include <memory>

#include "game/services/IGameNotification.h"

namespace game {

class PendingNotification {
public:
    // A notification is required (std::invalid_argument "notification").
    explicit PendingNotification(std::shared_ptr<IGameNotification> notification);

    bool Reschedule = false;
    std::shared_ptr<IGameNotification> Notification;
};

}  // namespace game
