#pragma once
// A notification over the device service's record: title, text, icons, the
// badge as the record's number (-1: none) and the fire time. Subtitles are
// not supported (always empty; setting one does nothing); the group is the
// channel the record goes out on.
#include "engine/platform/NotificationService.h"
#include "game/services/IGameNotification.h"

namespace game {

class AndroidGameNotification : public IGameNotification {
public:
    explicit AndroidGameNotification(std::string channelId) : deliveredChannel_(std::move(channelId)) {}

    [[nodiscard]] std::optional<int> Id() const override { return id_; }
    void SetId(std::optional<int> id) override { id_ = id; }
    [[nodiscard]] std::string Title() const override { return record_.title; }
    void SetTitle(const std::string& title) override { record_.title = title; }
    [[nodiscard]] std::string Body() const override { return record_.text; }
    void SetBody(const std::string& body) override { record_.text = body; }
    [[nodiscard]] std::string Subtitle() const override { return {}; }
    void SetSubtitle(const std::string&) override {}
    [[nodiscard]] std::string Group() const override { return deliveredChannel_; }
    void SetGroup(const std::string& group) override { deliveredChannel_ = group; }
    [[nodiscard]] std::optional<int> BadgeNumber() const override;
    void SetBadgeNumber(std::optional<int> badge) override { record_.number = badge.value_or(-1); }
    [[nodiscard]] std::optional<engine::DateTime> DeliveryTime() const override { return deliveryTime_; }
    // The record needs a time: clearing it is refused (with a log line).
    void SetDeliveryTime(std::optional<engine::DateTime> time) override;
    [[nodiscard]] bool Scheduled() const override { return scheduled_; }
    void SetScheduled(bool scheduled) override { scheduled_ = scheduled; }
    [[nodiscard]] std::string SmallIcon() const override { return record_.smallIcon; }
    void SetSmallIcon(const std::string& icon) override { record_.smallIcon = icon; }
    [[nodiscard]] std::string LargeIcon() const override { return record_.largeIcon; }
    void SetLargeIcon(const std::string& icon) override { record_.largeIcon = icon; }

    [[nodiscard]] const std::string& DeliveredChannel() const { return deliveredChannel_; }
    [[nodiscard]] const engine::DeviceNotification& Record() const { return record_; }

private:
    engine::DeviceNotification record_;
    std::optional<engine::DateTime> deliveryTime_;
    std::optional<int> id_;
    std::string deliveredChannel_;
    bool scheduled_ = false;
};

}  // namespace game
