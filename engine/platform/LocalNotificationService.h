#pragma once
// The notification service a player runs on the desktop, standing in for the
// device across runs: channels, scheduled and delivered notices are kept in
// "notification_service.json" in the data folder, rewritten through
// write-temp, flush, rename at the end of a frame that changed something
// (and when the service goes), so the fourteen reminders of a start cost
// one write and a killed game loses at most one frame. At start it delivers what
// fell due while the game was closed, as a device would have; while the game
// runs it delivers each notice when its time comes (every frame's input
// phase), raising NotificationReceived. Every delivery is a log line.
//
// A damaged store file is one log line and an empty device; it is replaced at
// the next change.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/NotificationService.h"

namespace engine {

class World;

class LocalNotificationService : public NotificationService {
public:
    static constexpr const char* kFileName = "notification_service.json";
    // The tray keeps the newest delivered notices only.
    static constexpr std::size_t kMaxDelivered = 100;

    // `dataDir` empty keeps everything in memory. `now` gives the device
    // clock (local ticks); empty uses the World's.
    LocalNotificationService(World& world, std::filesystem::path dataDir, std::function<std::int64_t()> now = {});
    ~LocalNotificationService() override;

    void RegisterChannel(const NotificationChannel& channel) override;
    int SendNotification(const DeviceNotification& notification, const std::string& channel) override;
    void SendNotificationWithExplicitId(const DeviceNotification& notification, const std::string& channel,
                                        int id) override;
    void CancelScheduledNotification(int id) override;
    void CancelDisplayedNotification(int id) override;
    void CancelAllScheduledNotifications() override;
    void CancelAllDisplayedNotifications() override;

    [[nodiscard]] std::vector<NotificationChannel> Channels() const override { return channels_; }
    [[nodiscard]] std::vector<ScheduledNotice> Scheduled() const override;
    [[nodiscard]] std::vector<DeliveredNotice> Delivered() const override { return delivered_; }

    // Delivers every scheduled notice whose time has come (the frame hook
    // calls it); returns how many.
    int DeliverDue();
    [[nodiscard]] std::filesystem::path FilePath() const;
    // Writes the store now when something changed since the last write.
    void Flush();

protected:
    [[nodiscard]] std::int64_t Now() const;
    // The scheduled notice `id` arrives now, whatever its time; false when
    // none is scheduled under that id.
    bool DeliverScheduled(int id);

private:
    // Moves one scheduled notice to the tray; `whileClosed` when the game did
    // not see it arrive. It is not shown yet: see Show.
    [[nodiscard]] DeliveredNotice Deliver(std::size_t index, bool whileClosed);
    // Writes the deliveries to the store and only then shows them, so a kill
    // at any moment never shows one notice twice.
    void RecordAndShow(const std::vector<DeliveredNotice>& delivered);
    void Load();
    // Marks the store for the write at the end of the frame.
    void Save();
    void Schedule(ScheduledNotice notice);

    World& world_;
    std::filesystem::path dataDir_;
    std::function<std::int64_t()> now_;
    SubscriptionToken hook_ = 0;
    SubscriptionToken commitHook_ = 0;
    bool dirty_ = false;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotice> scheduled_;
    std::vector<DeliveredNotice> delivered_;
    int nextId_ = 1;
};

}  // namespace engine
