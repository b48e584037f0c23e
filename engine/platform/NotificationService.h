#pragma once
// The device's local-notification service: channels, notices scheduled for a
// local time (with an id the caller gives, which replaces an earlier notice of
// that id, or one the service picks), cancelling scheduled notices, removing
// displayed ones, and a callback when a notice arrives while the game runs.
//
// Everything happens on the main thread. Times are the device's local clock
// in 100 ns ticks since 0001-01-01.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
    bool canBypassDnd = false;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = true;
    std::vector<std::int64_t> vibrationPattern;  // empty: the system's own
    int lockScreenVisibility = 1;
    bool operator==(const NotificationChannel&) const = default;
};

// One notice as the device keeps it.
struct DeviceNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    int number = -1;  // the badge number; -1: none
    std::int64_t fireTimeTicks = 0;
    bool operator==(const DeviceNotification&) const = default;
};

struct ScheduledNotice {
    int id = 0;
    std::string channel;
    DeviceNotification notification;
    bool operator==(const ScheduledNotice&) const = default;
};

// A notice that fell due: shown in the tray until removed.
struct DeliveredNotice {
    int id = 0;
    std::string channel;
    DeviceNotification notification;
    std::int64_t deliveredTicks = 0;
    bool whileClosed = false;  // fell due while the game was not running
    bool operator==(const DeliveredNotice&) const = default;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;
    NotificationService() = default;
    NotificationService(const NotificationService&) = delete;
    NotificationService& operator=(const NotificationService&) = delete;

    // A channel of the same id replaces the earlier one.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // The service picks the id and returns it.
    virtual int SendNotification(const DeviceNotification& notification, const std::string& channel) = 0;
    // A notice already scheduled under `id` is replaced.
    virtual void SendNotificationWithExplicitId(const DeviceNotification& notification, const std::string& channel,
                                                int id) = 0;
    virtual void CancelScheduledNotification(int id) = 0;
    virtual void CancelDisplayedNotification(int id) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void CancelAllDisplayedNotifications() = 0;

    [[nodiscard]] virtual std::vector<NotificationChannel> Channels() const = 0;
    // By fire time, then id.
    [[nodiscard]] virtual std::vector<ScheduledNotice> Scheduled() const = 0;
    // In the order they were delivered.
    [[nodiscard]] virtual std::vector<DeliveredNotice> Delivered() const = 0;

    // Scheduled and delivered notices, with ids, titles and readable times.
    [[nodiscard]] nlohmann::ordered_json Dump() const;

    // Raised on the main thread when a notice falls due while the game runs.
    Event<const DeliveredNotice&> NotificationReceived;
};

}  // namespace engine
