#pragma once
// The game's side of the device's local notifications: the channels, the
// fourteen come-back reminders written at every start, the timer notices of
// the timed rewards, and the list of what has been handed out, kept in
// "notifications.bin" across runs.
//
// The manager lives for the whole process. It initialises 3 seconds after it
// is made; calls that come before are kept in order and run once it is
// initialised (a "cancel all" drops the sends and cancels kept before it and
// is remembered itself), so no caller ever sees a refusal. With the player's
// notification setting off, sends are dropped.
//
// The operating mode decides when notifications reach the device (at once,
// or held back until the game loses focus) and what happens when the game
// comes back (the stored ones tracked again, or everything cancelled and the
// stored ones scheduled anew).
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/serial/DateTime.h"
#include "engine/serial/TimeSpan.h"
#include "game/core/SingletonMono.h"
#include "game/services/AndroidNotificationsPlatform.h"
#include "game/services/GameNotificationChannel.h"
#include "game/services/IPendingNotificationsSerializer.h"
#include "game/services/PendingNotification.h"

namespace engine {
class World;
}

namespace game {

class GameNotificationsManager : public SingletonMono<GameNotificationsManager> {
public:
    // A bit set.
    enum class OperatingMode {
        NoQueue = 0,
        Queue = 1,
        ClearOnForegrounding = 2,
        QueueAndClear = 3,
        RescheduleAfterClearing = 4,
        QueueClearAndReschedule = 7,
    };

    static constexpr const char* ChannelId = "game_channel0";
    static constexpr const char* ReminderChannelId = "reminder_channel1";
    static constexpr const char* NewsChannelId = "news_channel2";
    static constexpr const char* DefaultFilename = "notifications.bin";
    static constexpr const char* kSmallIcon = "notify_icon_small";
    static constexpr const char* kLargeIcon = "notify_large_icon";
    static constexpr float kStartDelaySeconds = 3.0f;
    // Queued notices due sooner than this when the game loses focus are dropped.
    static const engine::TimeSpan MinimumNotificationTime;
    // The come-back reminders, one a day for the next fourteen days, have ids
    // of their own: the chest notices keep 8 and 9.
    static constexpr int kReminderFirstId = 1001;
    static constexpr int kReminderCount = 14;
    static constexpr std::string_view kReminderTexts[] = {
        "Change heros to join the battle!",
        "Feeling lucky? COME BACK and SPIN",
        "There are so many levels to beat ! Come and play Dorvek Veltara!",
        "It's time to play Dorvek Veltara!",
        "Hey! You are missing out lots of new stuff on Dorvek Veltara. Come and play now! ",
        "We need you today. Let's get back and destroy new enemies !!!",
        "We haven't heard you for a while.Comeback and fight now? We miss you.",
        "We miss you here! Come play the game!",
        "Join with superhero in a power tournament now!",
    };

    // What the game asked for through SendNotification this run (queued or
    // handed on; sends dropped by the setting are not here), for tests, the
    // developer panel and the state dump.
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

    OperatingMode mode = OperatingMode::NoQueue;
    bool autoBadging = true;
    // Nothing in the game listens; tests do.
    engine::Event<const PendingNotification&> LocalNotificationDelivered;
    engine::Event<const PendingNotification&> LocalNotificationExpired;
    std::vector<std::shared_ptr<PendingNotification>> PendingNotifications;
    std::unique_ptr<IPendingNotificationsSerializer> Serializer;
    bool inForeground = true;

    // The id of a notice named by its text: the engine's stable hash, kept to
    // 31 bits so it is never negative. The same text gives the same id in
    // every run, so a later run can cancel it.
    [[nodiscard]] static int TextId(std::string_view text);
    // The three channels registered at start.
    [[nodiscard]] static std::vector<GameNotificationChannel> DefaultChannels();
    // True when the manager exists and has initialised (never makes one).
    [[nodiscard]] static bool Initialized();
    [[nodiscard]] bool IsInitialized() const { return initialized_; }
    [[nodiscard]] IGameNotificationsPlatform* Platform() { return platform_.get(); }

    // A notice for `deliveryTime` on the device's local clock; `channelId`
    // empty means the default channel.
    void SendNotification(int id, const std::string& title, const std::string& body, engine::DateTime deliveryTime,
                          std::optional<int> badgeNumber, bool reschedule, const std::string& channelId,
                          const std::string& smallIcon, const std::string& largeIcon);
    // Cancels the scheduled notice and forgets every pending entry of the id.
    void CancelNotification(int id);
    // The settings switch: stores the setting; off cancels everything.
    void SetEnableNotification(bool on);

    // Registers the channels, connects the device's service and restores what
    // the file holds. False (logged) when already initialised.
    bool Initialize(std::span<const GameNotificationChannel> channels);
    // None before initialisation (logged).
    [[nodiscard]] std::shared_ptr<IGameNotification> CreateNotification();
    // The entry for it; none before initialisation or when the service refuses
    // it. An entry already pending under the same id is replaced.
    std::shared_ptr<PendingNotification> ScheduleNotification(const std::shared_ptr<IGameNotification>& notification);
    void CancelAllNotifications();
    void DismissNotification(int id);
    void DismissAllNotifications();

    [[nodiscard]] const std::vector<SentNotification>& sent() const { return sent_; }
    [[nodiscard]] std::size_t QueuedCallCount() const { return queued_.size(); }
    [[nodiscard]] bool CancelAllQueued() const { return cancelAllQueued_; }

    // The "notifications" state dump section and the developer panel's listing.
    static void RegisterListings(engine::World& world);
    // Hands the timers' notices of the data below to this manager (made on
    // demand) in `world`, unless something already serves them there.
    static void InstallCoreHooks(engine::World& world);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    struct QueuedCall {
        enum class Kind { Send, Cancel, Dismiss, DismissAll } kind;
        SentNotification send;  // Send
        int id = 0;             // Cancel, Dismiss
    };

    engine::Routine IEStart();
    engine::Routine IEComeBackReminders();
    [[nodiscard]] bool Has(OperatingMode bit) const;
    [[nodiscard]] static bool SettingOn();
    void Schedule(const SentNotification& send);
    void LoseFocus();
    // Empties the list and restores (or reschedules) what the file holds.
    void OnForegrounding();
    void SaveStep();
    void RunQueuedCalls();
    void OnNotificationReceived(const std::shared_ptr<IGameNotification>& notification);
    void RemoveEntriesWithId(std::optional<int> id);

    std::unique_ptr<AndroidNotificationsPlatform> platform_;
    bool initialized_ = false;
    std::vector<QueuedCall> queued_;
    bool cancelAllQueued_ = false;
    std::vector<SentNotification> sent_;
};

}  // namespace game
