/*
 * Tests the notifications manager together with a scripted device service, through simulated
 * launches, focus changes and passing time. A notice goes from SendNotification into the manager's
 * pending list, then to the device, either at once or, in the queueing modes, when focus is lost.
 * Losing focus also writes the pending entries to a file, and regaining it rebuilds the list from
 * that file in a way that depends on the operating mode. Calls made before initialisation wait in
 * a queue and run when it is done. Device store, preferences and file share one temporary folder,
 * which is how state carries over from one launch to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StateDump.h"
#include "engine/core/World.h"
#include "engine/debug/DebugOptions.h"
#include "engine/platform/ScriptedNotificationService.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/serial/DateTime.h"
#include "engine/serial/StableHash.h"
#include "engine/serial/TimeSpan.h"
#include "game/core/DataManager.h"
#include "game/core/DateTimeHelper.h"
#include "game/services/DefaultSerializer.h"
#include "game/services/GameNotificationsManager.h"
#include "support/TempDir.h"

using engine::DateTime;
using engine::TimeSpan;
using game::DefaultSerializer;
using game::GameNotificationsManager;
using Mode = GameNotificationsManager::OperatingMode;

namespace {

constexpr std::int64_t kStart = 639'030'564'000'000'000LL;  // 2026-01-03T17:00:00
constexpr std::int64_t kHour = TimeSpan::TicksPerHour;
// The manager initialises 3 s after it is made, and sends the reminders then.
constexpr int kStartUpFrames = 3 * 60 + 5;

// The folder and the log capture live as long as the test, while the world is replaced at each
// launch. Log counts therefore run across launches, and the folder outlasts the world that uses
// it.
class Notifications : public ::testing::Test {
protected:
    testsupport::TempDir dir{"notify"};
    engine::LogCapture log;
    std::unique_ptr<engine::World> world;
    engine::ScriptedNotificationService* service = nullptr;

    void SetUp() override { Launch(kStart); }
    void TearDown() override { Quit(); }

    // One run of the game on the same data folder: the device's store and
    // the preferences are read back, the manager is new.
    void Launch(std::int64_t deviceTicks) {
        // The previous run has to end first, so that it can save and let go of its files before
        // they are opened again.
        Quit();
        engine::World::Config config;
        config.deviceClockStartTicks = deviceTicks;
        config.dataDir = dir.path();
        world = std::make_unique<engine::World>(config);
        engine::InstallPreferences(*world, engine::PreferenceStore::OpenFile(dir / "preferences.db"));
        // A borrowed pointer to the new world's service. A pointer or reference taken from an
        // earlier launch must not be used after this.
        service = &static_cast<engine::ScriptedNotificationService&>(world->SetService<engine::NotificationService>(
            std::make_unique<engine::ScriptedNotificationService>(*world, dir.path())));
    }
    void Quit() {
        // Makes a second call harmless, which is needed because Launch and TearDown both call
        // this, sometimes after the test has already done so.
        if (!world) return;
        // The quit message has to go out while the world and its services still exist; destroying
        // the world alone would skip it.
        world->SendApplicationQuit();
        world.reset();
        service = nullptr;
    }
    static GameNotificationsManager& manager() { return GameNotificationsManager::I(); }
    // Made, initialised, reminders sent.
    GameNotificationsManager& Started(Mode mode = Mode::NoQueue) {
        // The first access creates the manager, and its 3 s delay starts there. The mode is set
        // before a frame is stepped, so initialisation already runs under it.
        manager().mode = mode;
        world->StepFrames(kStartUpFrames);
        EXPECT_TRUE(manager().IsInitialized());
        return manager();
    }
    // Initialised at once, without the start-up routine (so no reminders).
    GameNotificationsManager& Initialised(Mode mode = Mode::NoQueue) {
        manager().mode = mode;
        // Initialises directly under the chosen mode. As no reminders are sent, the id lists in
        // these tests hold only what the test itself sends.
        EXPECT_TRUE(manager().Initialize(GameNotificationsManager::DefaultChannels()));
        return manager();
    }
    static DateTime Now() { return game::DateTimeHelper::GetTimeNow(); }
    static void Send(int id, TimeSpan after, const std::string& title = "T", bool reschedule = true) {
        // The delivery time is relative to the game's current time, so it moves along as frames
        // are stepped. No badge and an empty channel are passed.
        manager().SendNotification(id, title, "body", Now() + after, std::nullopt, reschedule, "",
                                   GameNotificationsManager::kSmallIcon, GameNotificationsManager::kLargeIcon);
    }
    [[nodiscard]] std::vector<int> DeviceIds() const {
        std::vector<int> ids;
        for (const auto& s : service->Scheduled()) ids.push_back(s.id);
        // Sorted so that tests can compare ids without depending on the order in which the device
        // lists them.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    [[nodiscard]] static std::vector<int> PendingIds() {
        std::vector<int> ids;
        // Keeps the manager's own list order, unlike DeviceIds. A notice without an id shows up as
        // -1.
        for (const auto& e : manager().PendingNotifications) ids.push_back(e->Notification->Id().value_or(-1));
        return ids;
    }
    [[nodiscard]] std::vector<DefaultSerializer::Record> FileRecords() const {
        std::ifstream in(dir / GameNotificationsManager::DefaultFilename, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string error;
        auto records = DefaultSerializer::Decode(bytes, error);
        // A file that can't be decoded fails the test here but returns an empty list, so the
        // caller's later checks still run.
        EXPECT_TRUE(records) << error;
        return records.value_or(std::vector<DefaultSerializer::Record>{});
    }
};

std::vector<int> Range(int from, int count) {
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) ids.push_back(from + i);
    return ids;
}

TEST_F(Notifications, InitialisesThreeSecondsAfterItIsMadeWithTheThreeChannels) {
    (void)manager();
    // 178 frames is just short of the 3 s, and the 5 after that bring it to 183, just past it. The
    // two checks thus hold the delay from both sides.
    world->StepFrames(3 * 60 - 2);
    EXPECT_FALSE(GameNotificationsManager::Initialized());
    world->StepFrames(5);
    EXPECT_TRUE(GameNotificationsManager::Initialized());
    const auto channels = service->Channels();
    ASSERT_EQ(channels.size(), 3u);
    EXPECT_EQ(channels[0].id, "game_channel0");
    EXPECT_EQ(channels[1].id, "news_channel2");
    EXPECT_EQ(channels[2].id, "reminder_channel1");
    EXPECT_EQ(channels[2].name, "Reminder Channel");
    EXPECT_EQ(channels[0].importance, 4);  // Popup
    EXPECT_TRUE(channels[0].canShowBadge);
    EXPECT_FALSE(channels[0].enableLights);
    EXPECT_TRUE(channels[0].enableVibration);
    EXPECT_FALSE(channels[0].canBypassDnd);
    EXPECT_EQ(channels[0].lockScreenVisibility, 1);

    // A second Initialize must be refused with false and a log line, not set up the channels
    // again.
    EXPECT_FALSE(manager().Initialize(GameNotificationsManager::DefaultChannels()));
    EXPECT_TRUE(log.Contains("NotificationsManager already initialized."));
}

TEST_F(Notifications, NoManagerMeansNotInitialisedAndMakesNone) {
    // Merely asking for the state must not bring a manager into being, so Exists() is checked
    // after the question.
    EXPECT_FALSE(GameNotificationsManager::Initialized());
    EXPECT_FALSE(GameNotificationsManager::Exists());
}

TEST_F(Notifications, TheRemindersFallOnTheNextFourteenDaysOnTheDefaultChannel) {
    Started();
    const auto scheduled = service->Scheduled();
    ASSERT_EQ(scheduled.size(), 14u);
    const std::set<std::string_view> texts(std::begin(GameNotificationsManager::kReminderTexts),
                                           std::end(GameNotificationsManager::kReminderTexts));
    const DateTime sentAt = Now();
    for (int k = 1; k <= 14; ++k) {
        const auto& s = scheduled[static_cast<std::size_t>(k - 1)];
        // Reminder k takes the first reminder id plus k - 1, so the 14 ids are fixed and
        // consecutive. That is what lets a later start replace them.
        EXPECT_EQ(s.id, GameNotificationsManager::kReminderFirstId + k - 1);
        EXPECT_EQ(s.channel, "game_channel0");
        EXPECT_EQ(s.notification.title, "Brawl");
        EXPECT_TRUE(texts.contains(s.notification.text)) << s.notification.text;
        EXPECT_EQ(s.notification.number, -1);
        EXPECT_EQ(s.notification.smallIcon, "notify_icon_small");
        EXPECT_EQ(s.notification.largeIcon, "notify_large_icon");
        // Sent a few frames before the check, k days ahead.
        const TimeSpan ahead = DateTime(s.notification.fireTimeTicks) - sentAt.WithKind(engine::DateTimeKind::Unspecified);
        EXPECT_LE(ahead, TimeSpan(k, 0, 0, 0));
        EXPECT_GT(ahead, TimeSpan(k, 0, 0, 0) - TimeSpan(0, 0, 1));
    }
    // The chest notices keep their ids apart from the reminders.
    for (int chest : {8, 9}) EXPECT_TRUE(std::none_of(scheduled.begin(), scheduled.end(), [&](const auto& s) {
        return s.id == chest;
    }));
}

TEST_F(Notifications, TenStartsLeaveFourteenRemindersCountedFromTheLastStart) {
    std::int64_t start = kStart;
    for (int run = 0; run < 10; ++run) {
        // Each launch is one hour after the one before, so the last begins 9 hours after kStart.
        // Ids that were not reused would add up to 140 notices instead of 14.
        start = kStart + run * kHour;
        Launch(start);
        Started();
    }
    EXPECT_EQ(DeviceIds(), Range(GameNotificationsManager::kReminderFirstId, 14));
    // Dividing by an hour drops the seconds that start-up takes. With the last start at 02:00, the
    // first reminder must fall in the 02:00 hour of the following day.
    EXPECT_EQ(service->Scheduled().front().notification.fireTimeTicks / kHour, (start + 24 * kHour) / kHour);
    // The manager tracks each once too, and so does the file.
    EXPECT_EQ(PendingIds().size(), 14u);
    Quit();
    // No manager is made in this run. The device service alone reads its store back, and after one
    // hour no reminder is due yet.
    Launch(start + kHour);
    EXPECT_EQ(DeviceIds().size(), 14u);
}

TEST_F(Notifications, ASecondSendOfAnIdReplacesItsEntryAndACancelRemovesIt) {
    Initialised();
    // Both sends use id 9, so the second must replace the first in the manager's list and on the
    // device alike; only then does a single cancel leave both empty.
    Send(9, TimeSpan(3, 0, 0), "first");
    Send(9, TimeSpan(4, 0, 0), "second");
    ASSERT_EQ(PendingIds(), (std::vector<int>{9}));
    EXPECT_EQ(manager().PendingNotifications[0]->Notification->Title(), "second");
    ASSERT_EQ(service->Scheduled().size(), 1u);
    EXPECT_EQ(service->Scheduled()[0].notification.title, "second");

    manager().CancelNotification(9);
    EXPECT_TRUE(PendingIds().empty());
    EXPECT_TRUE(service->Scheduled().empty());
}

TEST_F(Notifications, CallsBeforeInitialisationWaitAndRunInOrderOnceItIsDone) {
    Send(9, TimeSpan(3, 0, 0));
    Send(8, TimeSpan(3, 0, 0, 0));
    // The cancel takes the waiting send of 8 out of the queue but is itself queued. Of the four
    // calls made, three remain: send 9, cancel 8 and dismiss 5.
    manager().CancelNotification(8);  // also whatever an earlier run left under 8
    manager().DismissNotification(5);
    EXPECT_TRUE(service->calls.empty());
    // Creating a notice has to return one straight away, so it can't be queued like the other
    // calls and gives null instead.
    EXPECT_EQ(manager().CreateNotification(), nullptr);
    EXPECT_TRUE(log.Contains("Must call Initialize() first."));
    EXPECT_EQ(manager().QueuedCallCount(), 3u);

    Initialised();
    EXPECT_EQ(DeviceIds(), (std::vector<int>{9}));
    EXPECT_EQ(service->CallCount("cancel 8"), 1);
    EXPECT_EQ(service->CallCount("dismiss 5"), 1);
    EXPECT_EQ(manager().QueuedCallCount(), 0u);
}

TEST_F(Notifications, ACancelAllBeforeInitialisationDropsWhatCameBeforeAndIsRemembered) {
    // Left on the device by an earlier run.
    service->SendNotificationWithExplicitId({"old", "", "", "", -1, kStart + 5 * kHour}, "game_channel0", 77);
    Send(9, TimeSpan(3, 0, 0));
    // Switching off drops the waiting send of 9 and leaves a cancel-all to be run at
    // initialisation. Switching on again must not withdraw it, or notice 77 would survive.
    manager().SetEnableNotification(false);
    EXPECT_TRUE(manager().CancelAllQueued());
    manager().SetEnableNotification(true);
    Send(8, TimeSpan(3, 0, 0, 0));

    Initialised();
    EXPECT_EQ(DeviceIds(), (std::vector<int>{8}));
    const auto cancelAll = std::find(service->calls.begin(), service->calls.end(), "cancelAll");
    const auto send8 = std::find(service->calls.begin(), service->calls.end(), "send 8 game_channel0");
    ASSERT_NE(cancelAll, service->calls.end());
    // The order matters: run the other way round, the cancel would remove the new notice 8 too. A
    // missing send would also pass this comparison, but the device list above already rules that
    // out.
    EXPECT_LT(cancelAll, send8);
    EXPECT_FALSE(manager().CancelAllQueued());
}

TEST_F(Notifications, SwitchingOffCancelsEverythingAndDropsLaterSends) {
    Started();
    Send(9, TimeSpan(3, 0, 0));
    ASSERT_EQ(DeviceIds().size(), 15u);

    manager().SetEnableNotification(false);
    EXPECT_FALSE(game::DataManager::I().isNotification());
    // The default passed is 1, so reading 0 proves that the setting was actually written. The next
    // launch depends on that.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NotificationOn", 1), 0);
    EXPECT_TRUE(DeviceIds().empty());
    EXPECT_TRUE(PendingIds().empty());
    Send(8, TimeSpan(1, 0, 0));
    EXPECT_TRUE(DeviceIds().empty());

    // Off stays off at the next start: no reminders either.
    Launch(kStart + kHour);
    // Runs the full start-up, which would normally send the 14 reminders; the stored setting has
    // to hold them back.
    Started();
    EXPECT_TRUE(DeviceIds().empty());
    // Switching on schedules nothing by itself.
    manager().SetEnableNotification(true);
    EXPECT_TRUE(DeviceIds().empty());
    Send(8, TimeSpan(1, 0, 0));
    EXPECT_EQ(DeviceIds(), (std::vector<int>{8}));
}

TEST_F(Notifications, InQueueModeNothingReachesTheDeviceUntilFocusIsLostAndTheSoonOnesAreDropped) {
    Initialised(Mode::Queue);
    Send(1, TimeSpan(0, 0, 1));  // due in under 2 s
    Send(2, TimeSpan(0, 0, 3));
    Send(3, TimeSpan(1, 0, 0));
    EXPECT_TRUE(DeviceIds().empty());

    world->SendApplicationFocus(false);
    // Losing focus hands the queue over. Notice 1 is too close to its time and is dropped from the
    // list as well, while 2 and 3 stay tracked after being sent.
    EXPECT_EQ(DeviceIds(), (std::vector<int>{2, 3}));
    EXPECT_EQ(PendingIds().size(), 2u);
}

TEST_F(Notifications, InQueueModeANoticeWithoutAnIdGetsOneMadeFromTheTime) {
    Initialised(Mode::Queue);
    auto n = manager().CreateNotification();
    n->SetTitle("no id");
    n->SetDeliveryTime(Now() + TimeSpan(1, 0, 0));
    const auto entry = manager().ScheduleNotification(n);
    ASSERT_NE(entry, nullptr);
    // The id is assigned by scheduling, not by creation, and must be there before it is
    // dereferenced. The notice is not yet marked as scheduled because it is only queued.
    ASSERT_TRUE(n->Id());
    EXPECT_GE(*n->Id(), 0);
    EXPECT_FALSE(n->Scheduled());
}

TEST_F(Notifications, InQueueModeBadgesFollowTheDeliveryTimesAndAreNotStored) {
    Initialised(Mode::Queue);
    // Sent out of time order on purpose: badges must follow delivery time, so the notice due after
    // 1 hour gets 1 although it was queued second.
    Send(30, TimeSpan(3, 0, 0));
    Send(10, TimeSpan(1, 0, 0));
    Send(20, TimeSpan(2, 0, 0));
    world->SendApplicationFocus(false);

    ASSERT_EQ(service->sent.size(), 3u);
    std::map<int, int> badges;
    for (const auto& s : service->sent) badges[s.id] = s.notification.number;
    EXPECT_EQ(badges, (std::map<int, int>{{10, 1}, {20, 2}, {30, 3}}));
    // The numbers exist only in what the device receives. Afterwards neither the pending entries
    // nor the saved records may carry a badge.
    for (const auto& e : manager().PendingNotifications) EXPECT_FALSE(e->Notification->BadgeNumber());
    const auto records = FileRecords();
    ASSERT_EQ(records.size(), 3u);
    for (const auto& r : records) EXPECT_FALSE(r.badge);
}

TEST_F(Notifications, InQueueModeAGivenBadgeTurnsAutomaticBadgesOff) {
    Initialised(Mode::Queue);
    Send(10, TimeSpan(1, 0, 0));
    // One explicit badge of 5 is enough to stop the numbering for the whole batch, so notice 10
    // goes out with -1, the value seen for a notice without a badge.
    manager().SendNotification(20, "T", "b", Now() + TimeSpan(2, 0, 0), 5, true, "", "", "");
    world->SendApplicationFocus(false);
    std::map<int, int> badges;
    for (const auto& s : service->sent) badges[s.id] = s.notification.number;
    EXPECT_EQ(badges, (std::map<int, int>{{10, -1}, {20, 5}}));
}

TEST_F(Notifications, InQueueModeAPassedNoticeLeavesTheListAsExpired) {
    Initialised(Mode::Queue);
    int expired = 0;
    manager().LocalNotificationExpired.Subscribe([&](const game::PendingNotification&) { ++expired; });
    Send(1, TimeSpan(0, 0, 1));
    Send(2, TimeSpan(1, 0, 0));
    // 120 frames are 2 s, which takes notice 1 past its time while the game is still in front. It
    // was never handed to the device, so it counts as expired and not as delivered.
    world->StepFrames(2 * 60);
    EXPECT_EQ(PendingIds(), (std::vector<int>{2}));
    EXPECT_EQ(expired, 1);
}

struct ModeCase {
    const char* name;
    Mode mode;
    std::vector<int> written;
};

class SavingByMode : public Notifications, public ::testing::WithParamInterface<ModeCase> {};

// Modes that don't clear on return save both notices. Clearing alone saves nothing, since nothing
// would be restored, and clearing with reschedule saves only the notice sent with its reschedule
// flag on.
TEST_P(SavingByMode, WritesTheEntriesTheModeSelects) {
    Initialised(GetParam().mode);
    Send(1, TimeSpan(1, 0, 0), "kept", true);
    Send(2, TimeSpan(2, 0, 0), "once", false);
    world->SendApplicationFocus(false);
    std::vector<int> written;
    for (const auto& r : FileRecords()) written.push_back(r.id.value_or(-1));
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SavingByMode,
    ::testing::Values(ModeCase{"NoQueue", Mode::NoQueue, {1, 2}}, ModeCase{"Queue", Mode::Queue, {1, 2}},
                      ModeCase{"RescheduleOnly", Mode::RescheduleAfterClearing, {1, 2}},
                      ModeCase{"ClearOnForegrounding", Mode::ClearOnForegrounding, {}},
                      ModeCase{"QueueAndClear", Mode::QueueAndClear, {}},
                      ModeCase{"ClearAndReschedule", static_cast<Mode>(6), {1}},
                      ModeCase{"QueueClearAndReschedule", Mode::QueueClearAndReschedule, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Notifications, ComingBackInNoQueueModeTracksTheStoredOnesAgainAndForgetsPassedOnes) {
    Initialised();
    Send(1, TimeSpan(0, 0, 10));
    Send(2, TimeSpan(1, 0, 0));
    world->SendApplicationFocus(false);
    // 1200 frames are 20 s, well past the 10 s of notice 1. Regaining focus then rebuilds the list
    // from the file and leaves that one out.
    world->StepFrames(20 * 60);  // 1 is past now; the device has delivered it
    world->SendApplicationFocus(true);
    EXPECT_EQ(PendingIds(), (std::vector<int>{2}));
    EXPECT_TRUE(manager().PendingNotifications[0]->Notification->Scheduled());
    // The space after the 2 keeps the count from matching ids that merely begin with 2. One
    // hand-over in total means that restoring only tracks the notice again.
    EXPECT_EQ(service->CallCount("send 2 "), 1);  // not handed over again

    // What was restored is still kept at the next loss of focus.
    world->SendApplicationFocus(false);
    ASSERT_EQ(FileRecords().size(), 1u);
    EXPECT_EQ(FileRecords()[0].id, 2);
}

TEST_F(Notifications, ComingBackInNoQueueModeLeavesAPassedNoticeWithTheDevice) {
    Initialised();
    Send(1, TimeSpan(0, 0, 10));
    world->SendApplicationFocus(false);
    // Focus comes back after its time, before the device has had a frame to deliver it.
    world->clock().unscaledTime += 20.0;
    world->SendApplicationFocus(true);
    EXPECT_TRUE(PendingIds().empty());
    // Forgetting a passed notice must not cancel it: it leaves the manager's list but stays with
    // the device, which still has to deliver it.
    EXPECT_EQ(DeviceIds(), (std::vector<int>{1}));
}

TEST_F(Notifications, ComingBackInQueueAndClearModeCancelsEveryNoticeOfTheGame) {
    Started(Mode::QueueAndClear);
    world->SendApplicationFocus(false);
    EXPECT_EQ(DeviceIds().size(), 14u);  // the reminders went out
    // Nothing is saved in this mode, so regaining focus has nothing to bring back once the device
    // has been cleared.
    EXPECT_TRUE(FileRecords().empty());
    world->SendApplicationFocus(true);
    EXPECT_TRUE(DeviceIds().empty());
    EXPECT_TRUE(PendingIds().empty());
}

TEST_F(Notifications, ComingBackWithRescheduleSchedulesTheStoredOnesAnew) {
    Initialised(Mode::QueueClearAndReschedule);
    Send(1, TimeSpan(1, 0, 0), "again", true);
    // Sent with rescheduling off, so it is not saved and is lost for good when the return to the
    // front clears the device.
    Send(2, TimeSpan(1, 0, 0), "once", false);
    world->SendApplicationFocus(false);
    world->SendApplicationFocus(true);
    EXPECT_TRUE(DeviceIds().empty());  // cancelled; queued again until focus goes
    EXPECT_EQ(PendingIds(), (std::vector<int>{1}));
    EXPECT_TRUE(manager().PendingNotifications[0]->Reschedule);
    // The restored notice takes the normal queue path, so it needs this second loss of focus to
    // reach the device again.
    world->SendApplicationFocus(false);
    EXPECT_EQ(DeviceIds(), (std::vector<int>{1}));
}

TEST_F(Notifications, ComingBackWithRescheduleRespectsTheSetting) {
    Initialised(Mode::QueueClearAndReschedule);
    Send(1, TimeSpan(1, 0, 0));
    world->SendApplicationFocus(false);
    game::DataManager::I().SetNotification(false);  // switched off elsewhere, without a cancel
    // The restore has to look at the setting itself. Without that, notice 1 would be queued here
    // and handed over again at the next loss of focus.
    world->SendApplicationFocus(true);
    EXPECT_TRUE(PendingIds().empty());
    world->SendApplicationFocus(false);
    EXPECT_TRUE(DeviceIds().empty());
}

TEST_F(Notifications, ARepeatedFocusEventChangesNothing) {
    Initialised();
    Send(1, TimeSpan(1, 0, 0));
    // No loss of focus came before, so no file has been written for this list. Treating the event
    // as a return would lose notice 1.
    world->SendApplicationFocus(true);  // already in front: the list is not read back from an older file
    EXPECT_EQ(PendingIds(), (std::vector<int>{1}));
}

TEST_F(Notifications, ANoticeArrivingInFrontLeavesTheList) {
    Initialised();
    int delivered = 0;
    manager().LocalNotificationDelivered.Subscribe([&](const game::PendingNotification& e) {
        EXPECT_EQ(e.Notification->Id(), 1);
        ++delivered;
    });
    Send(1, TimeSpan(1, 0, 0));
    Send(2, TimeSpan(1, 0, 0));
    ASSERT_TRUE(service->Arrive(1));
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(PendingIds(), (std::vector<int>{2}));

    world->SendApplicationFocus(false);
    // The device still accepts the arrival, but the delivered event must not be raised again, so
    // the count stays at 1.
    ASSERT_TRUE(service->Arrive(2));  // in the background the manager does not see it
    EXPECT_EQ(delivered, 1);
}

TEST_F(Notifications, ANoticeScheduledBeforeQuittingIsDeliveredOnceAfterItsTime) {
    Initialised();
    Send(9, TimeSpan(1, 0, 0), "Common Chest FREE!");
    Quit();

    // The notice came due an hour before this launch. The device service reports it while it is
    // being set up, before any manager exists, and marks it as delivered while closed.
    Launch(kStart + 2 * kHour);
    ASSERT_EQ(service->Delivered().size(), 1u);
    EXPECT_EQ(service->Delivered()[0].id, 9);
    EXPECT_TRUE(service->Delivered()[0].whileClosed);
    EXPECT_EQ(log.Count("delivered 9 \"Common Chest FREE!\""), 1);
    Started();
    // Start-up has added the reminders by now, so the check looks for id 9 alone and not for an
    // empty list.
    EXPECT_TRUE(std::none_of(manager().PendingNotifications.begin(), manager().PendingNotifications.end(),
                             [](const auto& e) { return e->Notification->Id() == 9; }));

    // A further launch must find the delivery recorded in the store; otherwise the notice would be
    // delivered and logged a second time.
    Launch(kStart + 3 * kHour);
    Started();
    EXPECT_EQ(service->Delivered().size(), 1u);
    EXPECT_EQ(log.Count("delivered 9 "), 1);
}

TEST_F(Notifications, ADamagedFileStillLetsTheManagerStartAndIsReplacedAtTheNextSave) {
    std::ofstream(dir / GameNotificationsManager::DefaultFilename, std::ios::binary) << "\x00\xff\xff\xff\x7f junk";
    Initialised();
    EXPECT_TRUE(PendingIds().empty());
    // One log line and an empty list are the whole effect. The save at the next loss of focus then
    // writes a readable file holding only the new notice.
    EXPECT_EQ(log.Count("is damaged"), 1);
    Send(3, TimeSpan(1, 0, 0));
    world->SendApplicationFocus(false);
    ASSERT_EQ(FileRecords().size(), 1u);
    EXPECT_EQ(FileRecords()[0].id, 3);
}

TEST_F(Notifications, TextIdsAreStableAndNeverNegative) {
    for (const char* text : {"Your energy are full!. It's time to play!", "You've got 1 hour to buy gems x2",
                             "You've got 2 hour to buy coins x2", "", "a", "b", "c", "d"}) {
        const int id = GameNotificationsManager::TextId(text);
        EXPECT_GE(id, 0) << text;
        // The id is the stable hash with its top bit removed, which keeps it non-negative: a hash
        // of 0x80000005 would give 5. The rule holds for the empty text too.
        EXPECT_EQ(static_cast<std::uint32_t>(id), engine::StableHash32(text) & 0x7FFF'FFFFu) << text;
    }
}

TEST_F(Notifications, TheDumpAndThePanelListWhatIsScheduledAndDelivered) {
    GameNotificationsManager::RegisterListings(*world);
    Initialised();
    Send(9, TimeSpan(0, 0, 1), "Common Chest FREE!");
    Send(8, TimeSpan(1, 0, 0), "Epic Chest FREE!");
    // 2 s pass, so notice 9 has been delivered and notice 8 is still waiting. The listings must
    // show them in different places.
    world->StepFrames(2 * 60);

    const auto dump = world->Service<engine::StateDump>().Build()["notifications"];
    EXPECT_EQ(dump["initialized"], true);
    ASSERT_EQ(dump["pending"].size(), 1u);
    EXPECT_EQ(dump["pending"][0]["id"], 8);
    // The run starts at 17:00:00 and no frame had passed when the notice was sent, so one hour
    // ahead is exactly 18:00:00.
    EXPECT_EQ(dump["pending"][0]["time"], "2026-01-03T18:00:00");
    ASSERT_EQ(dump["scheduled"].size(), 1u);
    EXPECT_EQ(dump["scheduled"][0]["title"], "Epic Chest FREE!");
    ASSERT_EQ(dump["delivered"].size(), 1u);
    EXPECT_EQ(dump["delivered"][0]["id"], 9);

    const auto& options = world->Service<engine::DebugOptions>();
    ASSERT_NE(options.Find("Notifications/Scheduled"), nullptr);
    EXPECT_NE(options.Find("Notifications/Scheduled")->text().find("8 \"Epic Chest FREE!\" 2026-01-03T18:00:00"),
              std::string::npos);
    EXPECT_NE(options.Find("Notifications/Delivered")->text().find("9 \"Common Chest FREE!\""), std::string::npos);
    EXPECT_NE(options.Find("Notifications/Manager")->text().find("1 pending"), std::string::npos);
}

}  // namespace
