/*
 * Carries notifications between the game's interface and the device's notification service.
 * Outgoing ones are created here on the default channel, checked and handed over as a record with
 * a channel; arriving ones are rebuilt as game notifications and raised through
 * NotificationReceived. The service is held by reference and must outlive this object.
 */
#include "game/services/AndroidNotificationsPlatform.h"

#include "engine/core/Log.h"
#include "game/services/AndroidGameNotification.h"

namespace game {

AndroidNotificationsPlatform::AndroidNotificationsPlatform(engine::NotificationService& service)
    : service_(service) {
    // The handler captures this, so the subscription is kept in a member that ends it with the
    // object.
    received_ = service_.NotificationReceived.SubscribeScoped([this](const engine::DeliveredNotice& notice) {
        auto arrived = std::make_shared<AndroidGameNotification>(notice.channel);
        arrived->SetId(notice.id);
        arrived->SetTitle(notice.notification.title);
        arrived->SetBody(notice.notification.text);
        arrived->SetSmallIcon(notice.notification.smallIcon);
        arrived->SetLargeIcon(notice.notification.largeIcon);
        // The record's -1 means no badge, while 0 is a real badge number and is kept.
        arrived->SetBadgeNumber(notice.notification.number == -1 ? std::nullopt
                                                                 : std::optional<int>(notice.notification.number));
        arrived->SetDeliveryTime(engine::DateTime(notice.notification.fireTimeTicks, engine::DateTimeKind::Local));
        arrived->SetScheduled(true);
        const std::shared_ptr<IGameNotification> n = arrived;
        NotificationReceived.Raise(n);
    });
}

void AndroidNotificationsPlatform::RegisterChannel(const GameNotificationChannel& c) {
    engine::NotificationChannel channel;
    channel.id = c.Id;
    channel.name = c.Name;
    channel.description = c.Description;
    // The enum's number is passed on unchanged, so Popup arrives as 4; the same holds for the
    // privacy mode below.
    channel.importance = static_cast<int>(c.Style);
    channel.canBypassDnd = c.HighPriority;
    channel.canShowBadge = c.ShowsBadge;
    channel.enableLights = c.ShowLights;
    channel.enableVibration = c.Vibrates;
    channel.lockScreenVisibility = static_cast<int>(c.Privacy);
    if (c.VibrationPattern)
        for (int v : *c.VibrationPattern) channel.vibrationPattern.push_back(v);
    service_.RegisterChannel(channel);
}

std::shared_ptr<IGameNotification> AndroidNotificationsPlatform::CreateNotification() {
    // The default channel is copied in at creation; changing DefaultChannelId later does not move
    // notifications already made.
    return std::make_shared<AndroidGameNotification>(DefaultChannelId);
}

bool AndroidNotificationsPlatform::ScheduleNotification(const std::shared_ptr<IGameNotification>& notification) {
    if (notification == nullptr) {
        engine::LogError("[AndroidNotificationsPlatform] no notification to schedule");
        return false;
    }
    // Only this device's own kind has a record to send, so other implementations of the interface
    // are refused.
    auto* own = dynamic_cast<AndroidGameNotification*>(notification.get());
    if (own == nullptr) {
        engine::LogError("[AndroidNotificationsPlatform] a notification of another kind cannot be scheduled");
        return false;
    }
    if (!own->DeliveryTime()) {
        engine::LogError("[AndroidNotificationsPlatform] a notification without a delivery time cannot be scheduled");
        return false;
    }
    // A notification with an id keeps it. Otherwise the service picks one, which is stored so that
    // the caller can cancel by it, and scheduling the same object again reuses it.
    if (own->Id()) {
        service_.SendNotificationWithExplicitId(own->Record(), own->DeliveredChannel(), *own->Id());
    } else {
        own->SetId(service_.SendNotification(own->Record(), own->DeliveredChannel()));
    }
    own->SetScheduled(true);
    return true;
}

void AndroidNotificationsPlatform::CancelNotification(int id) { service_.CancelScheduledNotification(id); }
void AndroidNotificationsPlatform::DismissNotification(int id) { service_.CancelDisplayedNotification(id); }
void AndroidNotificationsPlatform::CancelAllScheduledNotifications() { service_.CancelAllScheduledNotifications(); }
void AndroidNotificationsPlatform::DismissAllDisplayedNotifications() { service_.CancelAllDisplayedNotifications(); }

}  // namespace game
