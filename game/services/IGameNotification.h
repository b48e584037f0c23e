#pragma once
// One notification as the manager handles it, whatever service takes it.
#include <optional>
#include <string>

#include "engine/serial/DateTime.h"

namespace game {

class IGameNotification {
public:
    virtual ~IGameNotification() = default;

    [[nodiscard]] virtual std::optional<int> Id() const = 0;
    virtual void SetId(std::optional<int> id) = 0;
    [[nodiscard]] virtual std::string Title() const = 0;
    virtual void SetTitle(const std::string& title) = 0;
    [[nodiscard]] virtual std::string Body() const = 0;
    virtual void SetBody(const std::string& body) = 0;
    [[nodiscard]] virtual std::string Subtitle() const = 0;
    virtual void SetSubtitle(const std::string& subtitle) = 0;
    // The channel id.
    [[nodiscard]] virtual std::string Group() const = 0;
    virtual void SetGroup(const std::string& group) = 0;
    [[nodiscard]] virtual std::optional<int> BadgeNumber() const = 0;
    virtual void SetBadgeNumber(std::optional<int> badge) = 0;
    // Local date and time.
    [[nodiscard]] virtual std::optional<engine::DateTime> DeliveryTime() const = 0;
    virtual void SetDeliveryTime(std::optional<engine::DateTime> time) = 0;
    // The service has accepted it.
    [[nodiscard]] virtual bool Scheduled() const = 0;
    // Set by the service when it accepts the notification, and by the manager
    // for one read back from the file that the device still holds.
    virtual void SetScheduled(bool scheduled) = 0;
    [[nodiscard]] virtual std::string SmallIcon() const = 0;
    virtual void SetSmallIcon(const std::string& icon) = 0;
    [[nodiscard]] virtual std::string LargeIcon() const = 0;
    virtual void SetLargeIcon(const std::string& icon) = 0;
};

}  // namespace game
