#include "game/services/GameNotificationsManager.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

void GameNotificationsManager::SendNotification(int id, const std::string& title, const std::string& body,
                                                engine::DateTime deliveryTime, std::optional<int> badgeNumber,
                                                bool reschedule, const std::string& channelId,
                                                const std::string& smallIcon, const std::string& largeIcon) {
    engine::LogInfo("[GameNotificationsManager] notice " + std::to_string(id) + " \"" + title + "\" at " +
                    deliveryTime.ToRoundTripString());
    sent_.push_back({id, title, body, deliveryTime, badgeNumber, reschedule, channelId, smallIcon, largeIcon});
    // A notice sent again under its id replaces the scheduled one, as on the device.
    std::erase_if(pending_, [id](const SentNotification& n) { return n.id == id; });
    pending_.push_back(sent_.back());
}

void GameNotificationsManager::CancelNotification(int id) {
    engine::LogInfo("[GameNotificationsManager] notice " + std::to_string(id) + " cancelled");
    cancelled_.push_back(id);
    std::erase_if(pending_, [id](const SentNotification& n) { return n.id == id; });
}

}  // namespace game
