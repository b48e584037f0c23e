#pragma once
// The manager's adapter over the device's notification service: makes the
// notification records, registers channels, and turns the service's arrival
// callback into NotificationReceived while it lives.
#include "engine/platform/NotificationService.h"
#include "game/services/GameNotificationChannel.h"
#include "game/services/IGameNotificationsPlatform.h"

namespace game {

class AndroidNotificationsPlatform : public IGameNotificationsPlatform {
public:
    explicit AndroidNotificationsPlatform(engine::NotificationService& service);

    std::string DefaultChannelId;

    void RegisterChannel(const GameNotificationChannel& channel);

    [[nodiscard]] std::shared_ptr<IGameNotification> CreateNotification() override;
    bool ScheduleNotification(const std::shared_ptr<IGameNotification>& notification) override;
    void CancelNotification(int id) override;
    void DismissNotification(int id) override;
    void CancelAllScheduledNotifications() override;
    void DismissAllDisplayedNotifications() override;
    // Nothing to do on this device.
    void OnForeground() override {}
    void OnBackground() override {}

    [[nodiscard]] engine::NotificationService& Service() { return service_; }
    // Stops listening to the service (also when destroyed).
    void Detach() { received_.Reset(); }

private:
    engine::NotificationService& service_;
    engine::Subscription received_;
};

}  // namespace game
