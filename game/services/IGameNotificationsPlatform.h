#pragma once
// What the manager needs of the device's notification service.
#include <memory>

#include "engine/core/Event.h"
#include "game/services/IGameNotification.h"

namespace game {

class IGameNotificationsPlatform {
public:
    virtual ~IGameNotificationsPlatform() = default;

    // A notification arrived while the game runs (main thread).
    engine::Event<const std::shared_ptr<IGameNotification>&> NotificationReceived;

    // A new notification on the default channel.
    [[nodiscard]] virtual std::shared_ptr<IGameNotification> CreateNotification() = 0;
    // Hands it to the service now: without an id the service picks one (stored
    // in the notification), with one it replaces a notice of that id. False
    // (with a log line) when it cannot take it.
    virtual bool ScheduleNotification(const std::shared_ptr<IGameNotification>& notification) = 0;
    virtual void CancelNotification(int id) = 0;
    virtual void DismissNotification(int id) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void DismissAllDisplayedNotifications() = 0;
    virtual void OnForeground() = 0;
    virtual void OnBackground() = 0;
};

}  // namespace game
