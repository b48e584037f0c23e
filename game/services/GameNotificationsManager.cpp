/*
 * Takes the game's notices, hands them to the device's notification service and keeps the
 * outstanding ones in PendingNotifications. Calls made before Initialize wait in queued_;
 * afterwards a send runs through Schedule into ScheduleNotification, which gives the notice to the
 * platform or, in Queue mode, holds it until LoseFocus. Losing focus also writes the list through
 * Serializer, and OnForegrounding rebuilds the list from what was written, so Initialize has to
 * restore first and run the waiting calls second.
 */
#include "game/services/GameNotificationsManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/core/World.h"
#include "engine/debug/DebugOptions.h"
#include "engine/platform/Device.h"
#include "engine/platform/LocalNotificationService.h"
#include "game/core/DataManager.h"
#include "game/core/DateTimeHelper.h"
#include "game/core/Schedules.h"
#include "game/core/ServiceHooks.h"
#include "game/services/DefaultSerializer.h"

namespace game {
namespace {

constexpr const char* kLogTag = "[GameNotificationsManager] ";
constexpr const char* kNotInitialised = "[GameNotificationsManager] Must call Initialize() first.";

// Every time gets the same kind before it is formatted, so equal clock readings print alike in the
// dump whatever kind they carried.
std::string TimeText(const std::optional<engine::DateTime>& time) {
    return time ? time->WithKind(engine::DateTimeKind::Unspecified).ToRoundTripString() : std::string("none");
}

}  // namespace

const engine::TimeSpan GameNotificationsManager::MinimumNotificationTime = engine::TimeSpan::FromSeconds(2.0);

int GameNotificationsManager::TextId(std::string_view text) { return TextNoticeId(text); }

namespace {

// Lets the core timers send notices without knowing the manager. The empty channel id becomes
// ChannelId in Schedule, and reschedule is true so that a notice survives a mode that clears and
// reschedules.
class NoticesThroughTheManager final : public NoticeHooks {
public:
    void SendTimerNotice(int id, const std::string& title, const std::string& body, engine::DateTime delivery) override {
        GameNotificationsManager::I().SendNotification(id, title, body, delivery, std::nullopt, true, "",
                                                       GameNotificationsManager::kSmallIcon,
                                                       GameNotificationsManager::kLargeIcon);
    }
    void CancelNotice(int id) override { GameNotificationsManager::I().CancelNotification(id); }
};

}  // namespace

// Looks before installing, so hooks that a world already has stay in place and the repeated call
// from Awake changes nothing.
void GameNotificationsManager::InstallCoreHooks(engine::World& world) {
    if (NoticeHooks::Installed(world) == nullptr) NoticeHooks::Install(world, std::make_unique<NoticesThroughTheManager>());
}

void GameNotificationsManager::Awake() { InstallCoreHooks(world()); }

std::vector<GameNotificationChannel> GameNotificationsManager::DefaultChannels() {
    return {{ChannelId, "Default Game Channel", "Generic notifications"},
            {NewsChannelId, "News Channel", "News feed notifications"},
            {ReminderChannelId, "Reminder Channel", "Reminder notifications"}};
}

// Exists() has to come first: I() makes the manager on demand, and a mere question must not do
// that.
bool GameNotificationsManager::Initialized() { return Exists() && I().initialized_; }

// True when the mode shares at least one bit with the argument, so it is meant for single bits:
// mode 7 has bit 4, but mode 1 would also answer true for QueueAndClear (1 & 3 = 1). NoQueue is 0
// and always gives false.
bool GameNotificationsManager::Has(OperatingMode bit) const {
    return (static_cast<int>(mode) & static_cast<int>(bit)) != 0;
}

bool GameNotificationsManager::SettingOn() { return DataManager::I().isNotification(); }

// ---------------------------------------------------------------- start-up

void GameNotificationsManager::Start() { StartCoroutine(IEStart()); }

engine::Routine GameNotificationsManager::IEStart() {
    co_await engine::WaitForSeconds{kStartDelaySeconds};
    // Initialize may have been called by hand during the wait; a second call would only log an
    // error. The reminders are started in both cases.
    if (!initialized_) Initialize(DefaultChannels());
    StartCoroutine(IEComeBackReminders());
}

engine::Routine GameNotificationsManager::IEComeBackReminders() {
    // Once this wait is over the sends below go straight to Schedule instead of into queued_.
    co_await engine::WaitUntil{[this] { return initialized_; }};
    engine::World& world = engine::World::Current();
    const engine::Device* device = world.FindService<engine::Device>();
    const std::string title = device != nullptr ? device->ProductName() : std::string("Brawl");
    engine::Random& random = world.RandomStream("notifications");
    constexpr int texts = static_cast<int>(std::size(kReminderTexts));
    // Explicit ids: every start replaces the reminders of the one before, so
    // they always count from the last start.
    for (int k = 1; k <= kReminderCount; ++k) {
        const std::string body(kReminderTexts[random.Range(0, texts)]);
        // k = 1 gives id 1001 for this time tomorrow and k = 14 gives id 1014 for fourteen days
        // ahead. Texts are drawn independently, so one may come up on several days.
        SendNotification(kReminderFirstId + k - 1, title, body, DateTimeHelper::GetTimeNow().AddDays(k), std::nullopt,
                         true, "", kSmallIcon, kLargeIcon);
    }
}

bool GameNotificationsManager::Initialize(std::span<const GameNotificationChannel> channels) {
    if (initialized_) {
        engine::LogError(std::string(kLogTag) + "NotificationsManager already initialized.");
        return false;
    }
    engine::World& world = engine::World::Current();
    engine::NotificationService* service = world.FindService<engine::NotificationService>();
    if (service == nullptr) {
        // A World without the host's services (a tool, a test): notices are kept in memory.
        service = &world.SetService<engine::NotificationService>(
            std::make_unique<engine::LocalNotificationService>(world, std::filesystem::path()));
    }
    platform_ = std::make_unique<AndroidNotificationsPlatform>(*service);
    // The first channel given is the platform's default. Sends from this class do not depend on
    // it, as Schedule names a channel for each notice itself.
    platform_->DefaultChannelId = channels.empty() ? std::string(ChannelId) : channels.front().Id;
    for (const GameNotificationChannel& channel : channels) platform_->RegisterChannel(channel);

    PendingNotifications.clear();
    // Subscribed under this as the key, which OnDestroy uses to take the callback away again.
    platform_->NotificationReceived.Subscribe(
        this, [this](const std::shared_ptr<IGameNotification>& n) { OnNotificationReceived(n); });
    // A serializer put in before Initialize is kept. Without a data directory the default one gets
    // an empty path.
    if (!Serializer) {
        const std::filesystem::path& dataDir = world.config().dataDir;
        Serializer = std::make_unique<DefaultSerializer>(dataDir.empty() ? std::filesystem::path()
                                                                         : dataDir / DefaultFilename);
    }
    // Set before the restore, because OnForegrounding may call ScheduleNotification, which refuses
    // while this is false.
    initialized_ = true;
    // Has to run before the waiting calls: it empties PendingNotifications, so notices sent first
    // would be lost from the list, and a waiting cancel must find the restored entries to remove
    // them.
    OnForegrounding();
    RunQueuedCalls();
    return true;
}

// The remembered cancel-all goes first. CancelAllNotifications already took the earlier sends and
// cancels out of the queue, so those still in it were made later: send 8, cancel all, send 9 ends
// with only 9 scheduled.
void GameNotificationsManager::RunQueuedCalls() {
    if (cancelAllQueued_) {
        cancelAllQueued_ = false;
        CancelAllNotifications();
    }
    const std::vector<QueuedCall> calls = std::move(queued_);
    queued_.clear();
    for (const QueuedCall& call : calls) {
        switch (call.kind) {
            case QueuedCall::Kind::Send:
                // The setting is asked again because it may have changed while the call waited.
                // Schedule is called rather than SendNotification, which would enter the notice in
                // sent_ a second time.
                if (SettingOn()) Schedule(call.send);
                break;
            case QueuedCall::Kind::Cancel: CancelNotification(call.id); break;
            case QueuedCall::Kind::Dismiss: DismissNotification(call.id); break;
            case QueuedCall::Kind::DismissAll: DismissAllNotifications(); break;
        }
    }
}

// ---------------------------------------------------------------- the calls the game makes

void GameNotificationsManager::SendNotification(int id, const std::string& title, const std::string& body,
                                                engine::DateTime deliveryTime, std::optional<int> badgeNumber,
                                                bool reschedule, const std::string& channelId,
                                                const std::string& smallIcon, const std::string& largeIcon) {
    if (!SettingOn()) return;
    SentNotification send{id, title, body, deliveryTime, badgeNumber, reschedule, channelId, smallIcon, largeIcon};
    // The copy for sent_ is made before the move below, which would leave nothing to record.
    sent_.push_back(send);
    if (!initialized_) {
        queued_.push_back({QueuedCall::Kind::Send, std::move(send), 0});
        return;
    }
    Schedule(send);
}

// Turns the request into a platform notification and schedules it. Both steps can yield null, and
// then the send ends without an entry in PendingNotifications.
void GameNotificationsManager::Schedule(const SentNotification& send) {
    std::shared_ptr<IGameNotification> n = CreateNotification();
    if (n == nullptr) return;
    n->SetId(send.id);
    n->SetTitle(send.title);
    n->SetBody(send.body);
    n->SetGroup(send.channelId.empty() ? std::string(ChannelId) : send.channelId);
    n->SetDeliveryTime(send.deliveryTime);
    n->SetSmallIcon(send.smallIcon);
    n->SetLargeIcon(send.largeIcon);
    // Left unset when the caller gave no number: LoseFocus numbers the notices itself only if none
    // of them has a badge.
    if (send.badgeNumber) n->SetBadgeNumber(send.badgeNumber);
    // The flag belongs to the pending entry and not to the notification, so it can be set only
    // once the entry exists.
    if (std::shared_ptr<PendingNotification> entry = ScheduleNotification(n)) entry->Reschedule = send.reschedule;
}

void GameNotificationsManager::CancelNotification(int id) {
    if (!initialized_) {
        // Only waiting sends of this id are dropped, and the cancel goes to the end. Send 8,
        // cancel 8, send 8 therefore leaves cancel 8 followed by send 8, and the last notice still
        // goes out.
        std::erase_if(queued_, [id](const QueuedCall& c) { return c.kind == QueuedCall::Kind::Send && c.send.id == id; });
        // The device may still hold it from an earlier run.
        queued_.push_back({QueuedCall::Kind::Cancel, {}, id});
        return;
    }
    if (!platform_) return;
    // The platform is asked even if the notice is not in the list, since the device can hold one
    // that this run does not track.
    platform_->CancelNotification(id);
    RemoveEntriesWithId(id);
}

// The setting is stored first. Before initialisation the cancel-all is only remembered, and
// RunQueuedCalls carries it out.
void GameNotificationsManager::SetEnableNotification(bool on) {
    DataManager::I().SetNotification(on);
    // Switching on schedules nothing by itself: the reminders come back with
    // the next start, the timer notices with their next restart.
    if (!on) CancelAllNotifications();
}

std::shared_ptr<IGameNotification> GameNotificationsManager::CreateNotification() {
    if (!initialized_) {
        engine::LogError(kNotInitialised);
        return nullptr;
    }
    if (!platform_) return nullptr;
    return platform_->CreateNotification();
}

// Gives the notice to the platform or holds it back, then makes it the single entry for its id.
// The mode is read at each call, so a change affects later notices only.
std::shared_ptr<PendingNotification> GameNotificationsManager::ScheduleNotification(
    const std::shared_ptr<IGameNotification>& notification) {
    if (!initialized_) {
        engine::LogError(kNotInitialised);
        return nullptr;
    }
    if (notification == nullptr || !platform_) return nullptr;
    // A notice without a delivery time has nothing to wait for and goes to the platform at once,
    // even in Queue mode.
    const bool queue = Has(OperatingMode::Queue) && notification->DeliveryTime().has_value();
    if (queue) {
        // Held back until the game loses focus; it needs an id of its own now
        // so that it can be replaced or cancelled meanwhile.
        if (!notification->Id()) {
            const engine::DateTime now = DateTimeHelper::GetTimeNow();
            // Ticks are 100 nanoseconds, so the remainder is the fraction of the current second
            // and dividing by 10 gives microseconds: 1234567 ticks become 123456.
            const std::int64_t micro = (now.Ticks() % engine::TimeSpan::TicksPerSecond) / 10;
            // The clock is written as eighteen digits, two each for year, month, day, hour, minute
            // and second and six for the microseconds, and that text is hashed into the id.
            notification->SetId(TextId(fmt::format("{:02}{:02}{:02}{:02}{:02}{:02}{:06}", now.Year() % 100,
                                                   now.Month(), now.Day(), now.Hour(), now.Minute(), now.Second(),
                                                   micro)));
        }
        // A replaced notice the device already holds must not fire at its old
        // time if the new one is dropped before it reaches the device.
        const std::optional<int> id = notification->Id();
        // An entry that was only held back is unknown to the device and needs no cancel. The id
        // has a value here, as a missing one was made above.
        if (std::any_of(PendingNotifications.begin(), PendingNotifications.end(), [&](const auto& e) {
                return e->Notification->Id() == id && e->Notification->Scheduled();
            }))
            platform_->CancelNotification(*id);
    } else if (!platform_->ScheduleNotification(notification)) {
        // Leaves before the list is touched, so an older entry with the same id stays pending when
        // the new notice is refused.
        return nullptr;
    }
    // Removing before adding keeps one entry per id.
    RemoveEntriesWithId(notification->Id());
    auto entry = std::make_shared<PendingNotification>(notification);
    PendingNotifications.push_back(entry);
    return entry;
}

void GameNotificationsManager::RemoveEntriesWithId(std::optional<int> id) {
    // Two empty optionals compare equal, so without this return a missing id would remove every
    // entry that has none.
    if (!id) return;
    std::erase_if(PendingNotifications, [&](const auto& e) { return e->Notification->Id() == id; });
}

void GameNotificationsManager::CancelAllNotifications() {
    if (!initialized_) {
        // Dismissals stay in the queue, because they concern notices already on display and not
        // scheduled ones.
        std::erase_if(queued_, [](const QueuedCall& c) {
            return c.kind == QueuedCall::Kind::Send || c.kind == QueuedCall::Kind::Cancel;
        });
        cancelAllQueued_ = true;
        return;
    }
    if (!platform_) return;
    platform_->CancelAllScheduledNotifications();
    PendingNotifications.clear();
}

// Takes down a displayed notice; PendingNotifications is not changed.
void GameNotificationsManager::DismissNotification(int id) {
    if (!initialized_) {
        queued_.push_back({QueuedCall::Kind::Dismiss, {}, id});
        return;
    }
    if (platform_) platform_->DismissNotification(id);
}

void GameNotificationsManager::DismissAllNotifications() {
    if (!initialized_) {
        queued_.push_back({QueuedCall::Kind::DismissAll, {}, 0});
        return;
    }
    if (platform_) platform_->DismissAllDisplayedNotifications();
}

// ---------------------------------------------------------------- frames and focus

void GameNotificationsManager::Update() {
    // Expiry is watched only in Queue mode. In the other modes an entry leaves through delivery,
    // replacement, a cancel or the next rebuild of the list.
    if (!initialized_ || !Has(OperatingMode::Queue) || PendingNotifications.empty()) return;
    const engine::DateTime now = DateTimeHelper::GetTimeNow();
    // Walks from the end so that an erase does not shift the entries still to be visited; the test
    // comes before the decrement because the index is unsigned.
    for (std::size_t i = PendingNotifications.size(); i-- > 0;) {
        // A copy of the pointer, not a reference: it keeps the entry alive for the event after the
        // list has let go of it.
        const std::shared_ptr<PendingNotification> entry = PendingNotifications[i];
        const std::optional<engine::DateTime> time = entry->Notification->DeliveryTime();
        // A notice due exactly now stays for another frame, as only times strictly in the past
        // expire.
        if (!time || *time >= now) continue;
        PendingNotifications.erase(PendingNotifications.begin() + static_cast<std::ptrdiff_t>(i));
        LocalNotificationExpired.Raise(*entry);
    }
}

void GameNotificationsManager::OnApplicationFocus(bool hasFocus) {
    // Before initialisation there is no list to save or restore, so the event is dropped and
    // inForeground keeps its value.
    if (!platform_ || !initialized_) return;
    // A repeated event is no change: coming back twice would replace the list
    // with a file older than what was scheduled since.
    if (hasFocus == inForeground) return;
    inForeground = hasFocus;
    if (hasFocus) {
        OnForegrounding();
    } else {
        LoseFocus();
    }
}

// If focus was already lost before the quit, inForeground is false and the call returns without
// handing over or writing again.
void GameNotificationsManager::OnApplicationQuit() {
    // Leaving the game is losing focus for good: queued notices go to the
    // device and the file is written.
    OnApplicationFocus(false);
}

// Drops what is due too soon, numbers the rest, hands it to the device and saves. Without Queue
// mode the notices are already with the device and only the save remains.
void GameNotificationsManager::LoseFocus() {
    platform_->OnBackground();
    if (Has(OperatingMode::Queue)) {
        const engine::DateTime soonest = DateTimeHelper::GetTimeNow() + MinimumNotificationTime;
        // At 12:00:00 a held notice for 12:00:01 is dropped and one for 12:00:02 is kept. Notices
        // already scheduled, or without a time, are not affected.
        std::erase_if(PendingNotifications, [&](const auto& e) {
            const auto time = e->Notification->DeliveryTime();
            return !e->Notification->Scheduled() && time && *time < soonest;
        });
        // Decided after the drop, so dropped notices do not count. A single badge set by a caller
        // turns automatic numbering off for the whole list.
        const bool numbered = autoBadging && std::none_of(PendingNotifications.begin(), PendingNotifications.end(),
                                                          [](const auto& e) { return e->Notification->BadgeNumber(); });
        if (numbered) {
            // Earliest first, with untimed entries at the end; the stable sort keeps equal ones in
            // the order they were added.
            std::stable_sort(PendingNotifications.begin(), PendingNotifications.end(), [](const auto& a, const auto& b) {
                const auto ta = a->Notification->DeliveryTime();
                const auto tb = b->Notification->DeliveryTime();
                if (!ta || !tb) return ta.has_value() && !tb.has_value();
                return *ta < *tb;
            });
            // A notice the device already holds uses up no number: with 10:00 scheduled and 11:00
            // and 12:00 held back, those two get badges 1 and 2.
            int badge = 1;
            for (const auto& e : PendingNotifications)
                if (e->Notification->DeliveryTime() && !e->Notification->Scheduled())
                    e->Notification->SetBadgeNumber(badge++);
        }
        for (std::size_t i = PendingNotifications.size(); i-- > 0;) {
            const auto& n = PendingNotifications[i]->Notification;
            // Calls the platform directly, because this class's own ScheduleNotification would
            // hold the notice back again in Queue mode.
            if (!n->Scheduled()) platform_->ScheduleNotification(n);
        }
        // The automatic numbers are taken off again before the save. Left in place they would look
        // like badges set by a caller, and the next focus loss would not number afresh.
        if (numbered)
            for (const auto& e : PendingNotifications)
                if (e->Notification->DeliveryTime()) e->Notification->SetBadgeNumber(std::nullopt);
    }
    // Comes last because SaveStep keeps only notices marked as scheduled, which the held ones were
    // not before the loop above.
    SaveStep();
}

void GameNotificationsManager::SaveStep() {
    if (!Serializer) return;
    std::vector<std::shared_ptr<PendingNotification>> kept;
    const bool clear = Has(OperatingMode::ClearOnForegrounding);
    const bool reschedule = Has(OperatingMode::RescheduleAfterClearing);
    for (const auto& e : PendingNotifications) {
        const bool scheduled = e->Notification->Scheduled();
        // Without clearing, each scheduled notice is kept. With clearing, only those flagged
        // Reschedule are, and only if the mode reschedules: mode 3 writes an empty list, mode 7
        // the flagged ones.
        if (!clear ? scheduled : (reschedule && e->Reschedule && scheduled)) kept.push_back(e);
    }
    Serializer->Serialize(kept);
}

void GameNotificationsManager::OnForegrounding() {
    // The stored list replaces the one in memory. If nothing can be read back, the list stays
    // empty.
    PendingNotifications.clear();
    platform_->OnForeground();
    std::optional<std::vector<std::shared_ptr<IGameNotification>>> stored;
    if (Serializer) stored = Serializer->Deserialize(*platform_);
    const engine::DateTime now = DateTimeHelper::GetTimeNow();
    // Strictly later than now; a notice without a time or due this instant is not restored.
    auto future = [&](const std::shared_ptr<IGameNotification>& n) {
        const auto time = n->DeliveryTime();
        return time && *time > now;
    };
    if (!Has(OperatingMode::ClearOnForegrounding)) {
        if (!stored) return;
        // Still with the device: tracked again, not sent again.
        for (const auto& n : *stored) {
            if (!future(n)) continue;
            // Marks it as held by the device. Otherwise the next SaveStep would leave it out, and
            // in Queue mode LoseFocus would send it once more.
            n->SetScheduled(true);
            RemoveEntriesWithId(n->Id());
            PendingNotifications.push_back(std::make_shared<PendingNotification>(n));
        }
        return;
    }
    // Happens before the checks below, so the device is emptied even when nothing is stored or the
    // setting is off.
    platform_->CancelAllScheduledNotifications();
    if (!stored || !Has(OperatingMode::RescheduleAfterClearing) || !SettingOn()) return;
    for (const auto& n : *stored) {
        if (!future(n)) continue;
        // In mode 7 the Queue bit applies here too, so a stored notice waits in the list until the
        // next focus loss. The serializer returns notifications without their entries, so the flag
        // is set anew.
        if (auto entry = ScheduleNotification(n)) entry->Reschedule = true;
    }
}

void GameNotificationsManager::OnNotificationReceived(const std::shared_ptr<IGameNotification>& notification) {
    // Deliveries in the background raise no event; the list is rebuilt when the game comes back.
    if (!inForeground) return;
    const std::optional<int> id = notification->Id();
    const auto it = std::find_if(PendingNotifications.begin(), PendingNotifications.end(),
                                 [&](const auto& e) { return e->Notification->Id() == id; });
    if (it == PendingNotifications.end()) return;
    // Copied before the erase, which invalidates the iterator and could free the entry the event
    // still needs.
    const std::shared_ptr<PendingNotification> entry = *it;
    PendingNotifications.erase(it);
    LocalNotificationDelivered.Raise(*entry);
}

void GameNotificationsManager::OnDestroy() {
    // The callback holds a plain pointer to this manager, so it must be unsubscribed before the
    // manager goes away.
    if (platform_) {
        platform_->NotificationReceived.Unsubscribe(this);
        platform_->Detach();
    }
    inForeground = false;
}

// ---------------------------------------------------------------- listings

void GameNotificationsManager::RegisterListings(engine::World& world) {
    // The section reads the live state at each dump. It holds the world by reference, so the world
    // must outlive it.
    world.Service<engine::StateDump>().AddSection("notifications", [&world] {
        nlohmann::ordered_json j;
        // Checked before I() so that taking a dump does not make the manager; the DataManager
        // check below has the same purpose.
        if (Exists()) {
            GameNotificationsManager& m = I();
            j["initialized"] = m.initialized_;
            j["mode"] = static_cast<int>(m.mode);
            if (DataManager::Exists()) j["setting"] = SettingOn();
            auto& pending = j["pending"] = nlohmann::ordered_json::array();
            for (const auto& e : m.PendingNotifications) {
                const IGameNotification& n = *e->Notification;
                nlohmann::ordered_json line{{"id", n.Id() ? nlohmann::ordered_json(*n.Id()) : nullptr},
                                            {"title", n.Title()},
                                            {"time", TimeText(n.DeliveryTime())},
                                            {"scheduled", n.Scheduled()},
                                            {"reschedule", e->Reschedule}};
                pending.push_back(std::move(line));
            }
            j["queuedCalls"] = m.queued_.size();
        }
        if (const auto* service = world.FindService<engine::NotificationService>()) {
            const nlohmann::ordered_json device = service->Dump();
            // The service's values go in at the top level, where a key equal to one written above
            // replaces it.
            for (const auto& [key, value] : device.items()) j[key] = value;
        }
        return j;
    });
    // Shared by both panel lines, with the flag choosing the list. Each line begins with a line
    // break, so the entries start below the caption.
    auto listing = [&world](bool delivered) {
        const auto* service = world.FindService<engine::NotificationService>();
        if (service == nullptr) return std::string("no notification service");
        std::string text;
        auto line = [&text](int id, const std::string& title, std::int64_t ticks) {
            text += fmt::format("\n{} \"{}\" {}", id, title, engine::DateTime(ticks).ToRoundTripString());
        };
        if (delivered) {
            for (const auto& d : service->Delivered()) line(d.id, d.notification.title, d.notification.fireTimeTicks);
        } else {
            for (const auto& s : service->Scheduled()) line(s.id, s.notification.title, s.notification.fireTimeTicks);
        }
        return text.empty() ? std::string("none") : text;
    };
    auto& options = world.Service<engine::DebugOptions>();
    options.AddInfo("Notifications", "Manager", [] {
        if (!Exists()) return std::string("not made yet");
        const GameNotificationsManager& m = I();
        return fmt::format("{}, mode {}, {} pending, {} calls waiting", m.initialized_ ? "initialised" : "starting",
                           static_cast<int>(m.mode), m.PendingNotifications.size(), m.queued_.size());
    });
    // The lambda takes its own copy of listing, because the local one ends with this function.
    options.AddInfo("Notifications", "Scheduled", [listing] { return listing(false); });
    options.AddInfo("Notifications", "Delivered", [listing] { return listing(true); });
}

}  // namespace game
