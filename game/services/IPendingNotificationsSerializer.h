#pragma once
// Keeps the manager's pending notifications across runs.
#include <memory>
#include <optional>
#include <vector>

#include "game/services/IGameNotificationsPlatform.h"
#include "game/services/PendingNotification.h"

namespace game {

class IPendingNotificationsSerializer {
public:
    virtual ~IPendingNotificationsSerializer() = default;
    // False (with a log line) when the list could not be stored.
    virtual bool Serialize(const std::vector<std::shared_ptr<PendingNotification>>& notifications) = 0;
    // nullopt when nothing is stored; the notifications are made by `platform`.
    [[nodiscard]] virtual std::optional<std::vector<std::shared_ptr<IGameNotification>>> Deserialize(
        IGameNotificationsPlatform& platform) = 0;
};

}  // namespace game
