#pragma once
// The notification service for tests: every call is recorded in order (as a
// short line such as "send 9 game_channel0" or "cancel 9") beside the local
// service's own bookkeeping, and a scheduled notice can be made to arrive at
// once, whatever its time. In memory unless a data folder is given.
#include <optional>

#include "engine/platform/LocalNotificationService.h"

namespace engine {

class ScriptedNotificationService : public LocalNotificationService {
public:
    explicit ScriptedNotificationService(World& world, std::filesystem::path dataDir = {},
                                         std::function<std::int64_t()> now = {})
        : LocalNotificationService(world, std::move(dataDir), std::move(now)) {}

    // Every call, in order.
    std::vector<std::string> calls;
    // Every notice handed over (both send forms), in order, with the id it got.
    std::vector<ScheduledNotice> sent;

    void RegisterChannel(const NotificationChannel& channel) override;
    int SendNotification(const DeviceNotification& notification, const std::string& channel) override;
    void SendNotificationWithExplicitId(const DeviceNotification& notification, const std::string& channel,
                                        int id) override;
    void CancelScheduledNotification(int id) override;
    void CancelDisplayedNotification(int id) override;
    void CancelAllScheduledNotifications() override;
    void CancelAllDisplayedNotifications() override;

    // The scheduled notice `id` arrives now (NotificationReceived is raised);
    // false when none is scheduled under that id.
    bool Arrive(int id);
    [[nodiscard]] int CallCount(std::string_view prefix) const;
};

}  // namespace engine
