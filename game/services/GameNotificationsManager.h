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

    [[nodiscard]] const std::vector<SentNotification>& sent() const { return sent_; }

private:
    std::vector<SentNotification> sent_;
};

}  // namespace game
