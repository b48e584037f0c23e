/*
 * Writes each call as a line in `calls` and then lets LocalNotificationService do the work, so a
 * test can check both the order of calls and their effect. Both send forms also store the whole
 * notice in `sent`.
 */
#include "engine/platform/ScriptedNotificationService.h"

#include <algorithm>

namespace engine {

void ScriptedNotificationService::RegisterChannel(const NotificationChannel& channel) {
    calls.push_back("channel " + channel.id);
    LocalNotificationService::RegisterChannel(channel);
}

int ScriptedNotificationService::SendNotification(const DeviceNotification& notification, const std::string& channel) {
    // The base picks the id, so it must run before the two records that contain it.
    const int id = LocalNotificationService::SendNotification(notification, channel);
    calls.push_back("send " + std::to_string(id) + " " + channel);
    sent.push_back({id, channel, notification});
    return id;
}

void ScriptedNotificationService::SendNotificationWithExplicitId(const DeviceNotification& notification,
                                                                 const std::string& channel, int id) {
    // Here the caller supplies the id, so the records can be made before the base runs.
    calls.push_back("send " + std::to_string(id) + " " + channel);
    sent.push_back({id, channel, notification});
    LocalNotificationService::SendNotificationWithExplicitId(notification, channel, id);
}

void ScriptedNotificationService::CancelScheduledNotification(int id) {
    calls.push_back("cancel " + std::to_string(id));
    LocalNotificationService::CancelScheduledNotification(id);
}

void ScriptedNotificationService::CancelDisplayedNotification(int id) {
    calls.push_back("dismiss " + std::to_string(id));
    LocalNotificationService::CancelDisplayedNotification(id);
}

void ScriptedNotificationService::CancelAllScheduledNotifications() {
    calls.push_back("cancelAll");
    LocalNotificationService::CancelAllScheduledNotifications();
}

void ScriptedNotificationService::CancelAllDisplayedNotifications() {
    calls.push_back("dismissAll");
    LocalNotificationService::CancelAllDisplayedNotifications();
}

bool ScriptedNotificationService::Arrive(int id) {
    // Recorded even when nothing is scheduled under `id` and the result is false.
    calls.push_back("arrive " + std::to_string(id));
    return DeliverScheduled(id);
}

// Matches by plain prefix: "cancel" also counts "cancelAll", while "cancel " with its space does
// not, and "send 1" counts "send 12 x" too.
int ScriptedNotificationService::CallCount(std::string_view prefix) const {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [prefix](const std::string& c) { return c.starts_with(prefix); }));
}

}  // namespace engine
