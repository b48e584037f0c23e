#pragma once
// The game's side of the local-notification service. For now it only records
// what the game asks for, in order, so the timers' reset notices can be seen
// (and tested) before the device service is connected.
#include <optional>
#include <string>
#include <vector>

#include "engine/serial/DateTime.h"
#include "game/core/SingletonMono.h"

namespace game {

class GameNotificationsManager : public SingletonMono<GameNotificationsManager> {
public:
    struct SentNotification {
        int id = 0;
        std::string title;
        std::string body;
        engine::DateTime deliveryTime;
        std::optional<int> badgeNumber;
        bool reschedule = false;
        std::string channelId;  // empty: the default channel
        std::string smallIcon;
        std::string largeIcon;
    };

    // A notice for `deliveryTime` on the device's local clock.
    void SendNotification(int id, const std::string& title, const std::string& body, engine::DateTime deliveryTime,
                          std::optional<int> badgeNumber, bool reschedule, const std::string& channelId,
                          const std::string& smallIcon, const std::string& largeIcon);

    // Cancels the scheduled notice `id`.
    void CancelNotification(int id);
    // Whether notices may be sent or cancelled yet (this recorder always may).
    [[nodiscard]] static bool Initialized() { return true; }

    [[nodiscard]] const std::vector<SentNotification>& sent() const { return sent_; }
    [[nodiscard]] const std::vector<int>& cancelled() const { return cancelled_; }
    // What is scheduled now: the last notice sent under each id, unless cancelled since.
    [[nodiscard]] const std::vector<SentNotification>& pending() const { return pending_; }

private:
    std::vector<SentNotification> sent_;
    std::vector<int> cancelled_;
    std::vector<SentNotification> pending_;
};

}  // namespace game
