#include "game/services/GameNotificationsManager.h"

#include "engine/core/Log.h"

namespace game {

void GameNotificationsManager::SendNotification(int id, const std::string& title, const std::string& body,
                                                engine::DateTime deliveryTime, std::optional<int> badgeNumber,
                                                bool reschedule, const std::string& channelId,
                                                const std::string& smallIcon, const std::string& largeIcon) {
    engine::LogInfo("[GameNotificationsManager] notice " + std::to_string(id) + " \"" + title + "\" at " +
                    deliveryTime.ToRoundTripString());
    sent_.push_back({id, title, body, deliveryTime, badgeNumber, reschedule, channelId, smallIcon, largeIcon});
}

}  // namespace game
