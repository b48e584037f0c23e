/*
 * Drives the local notification service with a hand-set clock and frame steps, then reads its
 * lists, events, log lines and store file. A notice moves from scheduled to delivered on a world
 * step once the clock has reached its fire time, or while a service is being built if it fell due
 * with none running. A second service on the same folder stands for the next start of the game.
 * The last test uses the scripted service, where a call and not the clock makes a notice arrive.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/LocalNotificationService.h"
#include "engine/platform/ScriptedNotificationService.h"
#include "engine/serial/DateTime.h"
#include "engine/serial/Json.h"
#include "engine/serial/TimeSpan.h"
#include "support/TempDir.h"

using engine::DeliveredNotice;
using engine::DeviceNotification;
using engine::LocalNotificationService;
using engine::TimeSpan;

namespace {

constexpr std::int64_t kStart = 639'030'564'000'000'000LL;  // 2026-01-03T17:00:00
constexpr std::int64_t kHour = TimeSpan::TicksPerHour;

DeviceNotification Notice(const std::string& title, std::int64_t fireTicks) {
    DeviceNotification n;
    n.title = title;
    n.text = title + " text";
    n.fireTimeTicks = fireTicks;
    return n;
}

engine::NotificationChannel Channel(const std::string& id, const std::string& name) {
    engine::NotificationChannel c;
    c.id = id;
    c.name = name;
    return c;
}

class NotificationServiceTest : public ::testing::Test {
protected:
    testsupport::TempDir dir{"notices"};
    engine::World world;
    // The clock lambda reads this field at each call, so assigning to it moves time for a service
    // that is already running.
    std::int64_t now = kStart;
    engine::LogCapture log;

    // The caller owns the result, and its reset or scope end plays the game closing. The clock
    // lambda points at the fixture.
    [[nodiscard]] std::unique_ptr<LocalNotificationService> Start() {
        return std::make_unique<LocalNotificationService>(world, dir.path(), [this] { return now; });
    }
};

TEST_F(NotificationServiceTest, AnExplicitIdReplacesTheNoticeOfThatId) {
    auto service = Start();
    service->SendNotificationWithExplicitId(Notice("A", kStart + kHour), "game_channel0", 9);
    service->SendNotificationWithExplicitId(Notice("B", kStart + 2 * kHour), "game_channel0", 9);
    ASSERT_EQ(service->Scheduled().size(), 1u);
    EXPECT_EQ(service->Scheduled()[0].notification.title, "B");
}

TEST_F(NotificationServiceTest, ChosenIdsNeverTakeOneInUse) {
    auto service = Start();
    // Id 1 is taken by hand first, so a chooser that simply counted up from 1 would collide with
    // it here.
    service->SendNotificationWithExplicitId(Notice("taken", kStart + kHour), "c", 1);
    const int a = service->SendNotification(Notice("a", kStart + kHour), "c");
    const int b = service->SendNotification(Notice("b", kStart + kHour), "c");
    EXPECT_NE(a, 1);
    EXPECT_NE(b, 1);
    EXPECT_NE(a, b);
    EXPECT_EQ(service->Scheduled().size(), 3u);
}

TEST_F(NotificationServiceTest, ANoticeArrivesOnceWhenItsTimeComesWhileTheGameRuns) {
    auto service = Start();
    std::vector<int> arrived;
    auto sub = service->NotificationReceived.SubscribeScoped([&](const DeliveredNotice& d) { arrived.push_back(d.id); });
    // The later notice is sent first, so the expected order 1, 2 cannot come from the order of
    // sending.
    service->SendNotificationWithExplicitId(Notice("Later", kStart + 2 * kHour), "c", 2);
    service->SendNotificationWithExplicitId(Notice("Soon", kStart + kHour), "c", 1);
    world.Step();
    EXPECT_TRUE(arrived.empty());

    // Jumps past both fire times, at one and two hours, so the first step has two notices to
    // deliver and the second must add none.
    now = kStart + 3 * kHour;
    world.Step();
    world.Step();
    EXPECT_EQ(arrived, (std::vector<int>{1, 2}));  // earliest first, each once
    ASSERT_EQ(service->Delivered().size(), 2u);
    EXPECT_FALSE(service->Delivered()[0].whileClosed);
    EXPECT_EQ(service->Delivered()[0].deliveredTicks, now);
    EXPECT_TRUE(service->Scheduled().empty());
    EXPECT_TRUE(log.Contains("delivered 1 \"Soon\""));
}

TEST_F(NotificationServiceTest, WhatFellDueWhileClosedIsDeliveredOnceAtTheNextStart) {
    {
        auto service = Start();
        service->RegisterChannel(Channel("game_channel0", "Default Game Channel"));
        // Due after one hour and after 24: when the next service starts at five hours, the first
        // has passed and the second still waits.
        service->SendNotificationWithExplicitId(Notice("Chest", kStart + kHour), "game_channel0", 9);
        service->SendNotificationWithExplicitId(Notice("Tomorrow", kStart + 24 * kHour), "game_channel0", 1001);
    }
    now = kStart + 5 * kHour;
    {
        auto service = Start();
        ASSERT_EQ(service->Delivered().size(), 1u);
        EXPECT_EQ(service->Delivered()[0].id, 9);
        EXPECT_TRUE(service->Delivered()[0].whileClosed);
        ASSERT_EQ(service->Scheduled().size(), 1u);
        EXPECT_EQ(service->Scheduled()[0].id, 1001);
        ASSERT_EQ(service->Channels().size(), 1u);
        EXPECT_EQ(service->Channels()[0].name, "Default Game Channel");
        // The capture belongs to the fixture and spans all three services, so the count stays 1
        // only if no later start logs the delivery again.
        EXPECT_EQ(log.Count("delivered 9"), 1);
    }
    now = kStart + 6 * kHour;
    auto third = Start();
    EXPECT_EQ(third->Delivered().size(), 1u);
    EXPECT_EQ(log.Count("delivered 9"), 1);
}

// A kill right after a notice shows must not show it again at the next start:
// by the time it is shown, the store already has it delivered.
TEST_F(NotificationServiceTest, ANoticeIsRecordedAsDeliveredBeforeItIsShown) {
    auto service = Start();
    service->SendNotificationWithExplicitId(Notice("Chest", kStart + kHour), "c", 9);
    world.Step();
    auto stored = [this] {
        std::ifstream in(dir / LocalNotificationService::kFileName);
        return engine::Json::parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    };
    int seen = 0;
    auto sub = service->NotificationReceived.SubscribeScoped([&](const DeliveredNotice& d) {
        ++seen;
        const engine::Json file = stored();
        EXPECT_TRUE(file.at("scheduled").empty());
        // An ASSERT inside a lambda leaves the lambda and not the test. The counter is raised
        // before it, and its check at the end shows that the handler ran once.
        ASSERT_EQ(file.at("delivered").size(), 1u);
        EXPECT_EQ(file.at("delivered")[0].at("id"), d.id);
    });
    now = kStart + 2 * kHour;
    world.Step();
    EXPECT_EQ(seen, 1);
}

TEST_F(NotificationServiceTest, ChangesReachTheStoreFileAtTheEndOfTheFrame) {
    auto service = Start();
    // A file that does not exist yet reads as an empty string here, so the search before the first
    // frame works whether or not one was made.
    auto stored = [this] {
        std::ifstream in(dir / LocalNotificationService::kFileName);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    for (int id = 1001; id <= 1014; ++id) service->SendNotificationWithExplicitId(Notice("R", kStart + kHour), "c", id);
    EXPECT_EQ(stored().find("1014"), std::string::npos);
    world.Step();
    EXPECT_NE(stored().find("1014"), std::string::npos);
}

TEST_F(NotificationServiceTest, CancellingAndDismissing) {
    auto service = Start();
    // The fire time equals the clock, and the notice still arrives on the next step: due means at
    // or before now.
    service->SendNotificationWithExplicitId(Notice("A", kStart), "c", 1);
    service->SendNotificationWithExplicitId(Notice("B", kStart + kHour), "c", 2);
    service->SendNotificationWithExplicitId(Notice("C", kStart + kHour), "c", 3);
    world.Step();  // 1 arrives
    service->CancelScheduledNotification(2);
    ASSERT_EQ(service->Scheduled().size(), 1u);
    EXPECT_EQ(service->Scheduled()[0].id, 3);
    service->CancelDisplayedNotification(1);
    EXPECT_TRUE(service->Delivered().empty());
    service->CancelAllScheduledNotifications();
    EXPECT_TRUE(service->Scheduled().empty());
    // The emptied device is what the next start finds.
    service.reset();
    // No step runs between the last cancel and the reset, so this start finds empty lists only if
    // the cancels or the closing of the service saved them.
    auto next = Start();
    EXPECT_TRUE(next->Scheduled().empty());
    EXPECT_TRUE(next->Delivered().empty());
}

TEST_F(NotificationServiceTest, TheTrayKeepsTheNewestNoticesOnly) {
    auto service = Start();
    const int total = static_cast<int>(LocalNotificationService::kMaxDelivered) + 5;
    // All notices are due at once and exceed the limit by five. The highest id is sent last and
    // must stand at the back, so the newest are at the end of the list.
    for (int i = 1; i <= total; ++i) service->SendNotificationWithExplicitId(Notice("n", kStart), "c", i);
    world.Step();
    ASSERT_EQ(service->Delivered().size(), LocalNotificationService::kMaxDelivered);
    EXPECT_EQ(service->Delivered().back().id, total);
}

// One broken store file. The name becomes part of the test's name, so gtest needs it to be unique
// and made of letters and digits.
struct DamagedStore {
    const char* name;
    const char* content;
};

class DamagedStoreTest : public NotificationServiceTest, public ::testing::WithParamInterface<DamagedStore> {};

TEST_P(DamagedStoreTest, GivesAnEmptyDeviceAndIsReplacedAtTheNextChange) {
    std::ofstream(dir / LocalNotificationService::kFileName) << GetParam().content;
    auto service = Start();
    EXPECT_TRUE(service->Scheduled().empty());
    EXPECT_EQ(log.Count(LocalNotificationService::kFileName), 1);
    service->SendNotificationWithExplicitId(Notice("A", kStart + kHour), "c", 4);
    // Closing without a step must still write the pending notice; the next start then finds id 4
    // in place of the damaged content.
    service.reset();
    auto next = Start();
    ASSERT_EQ(next->Scheduled().size(), 1u);
    EXPECT_EQ(next->Scheduled()[0].id, 4);
}

// Three levels of damage: text that does not parse, JSON that parses but is an array, and an
// object whose entry holds a string where the id should be a number.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedStoreTest,
                         ::testing::Values(DamagedStore{"Garbage", "\x01\x02 not json"},
                                           DamagedStore{"NotAnObject", "[1, 2]"},
                                           DamagedStore{"BadEntry",
                                                        R"({"scheduled": [{"id": "nine", "channel": "c"}]})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotificationServiceTest, TheDumpListsScheduledAndDeliveredWithReadableTimes) {
    auto service = Start();
    service->SendNotificationWithExplicitId(Notice("Due", kStart), "c", 1);
    service->SendNotificationWithExplicitId(Notice("Later", kStart + kHour), "c", 2);
    world.Step();
    const auto dump = service->Dump();
    ASSERT_EQ(dump["scheduled"].size(), 1u);
    EXPECT_EQ(dump["scheduled"][0]["id"], 2);
    EXPECT_EQ(dump["scheduled"][0]["title"], "Later");
    EXPECT_EQ(dump["scheduled"][0]["time"], "2026-01-03T18:00:00");
    ASSERT_EQ(dump["delivered"].size(), 1u);
    EXPECT_EQ(dump["delivered"][0]["title"], "Due");
    EXPECT_EQ(dump["delivered"][0]["whileClosed"], false);
}

TEST_F(NotificationServiceTest, TheScriptedServiceRecordsCallsAndDeliversOnDemand) {
    engine::ScriptedNotificationService service(world, {}, [this] { return now; });
    int arrivals = 0;
    auto sub = service.NotificationReceived.SubscribeScoped([&](const DeliveredNotice&) { ++arrivals; });
    service.RegisterChannel(Channel("game_channel0", "n"));
    // Due only after 24 hours, yet Arrive delivers it at once. The second Arrive finds it no
    // longer scheduled and returns false.
    service.SendNotificationWithExplicitId(Notice("A", kStart + 24 * kHour), "game_channel0", 5);
    service.CancelScheduledNotification(6);
    EXPECT_TRUE(service.Arrive(5));
    EXPECT_FALSE(service.Arrive(5));
    EXPECT_EQ(arrivals, 1);
    // Calls are recorded whether or not they had an effect: cancel 6 matches no notice and the
    // second arrive 5 fails, yet both are listed.
    EXPECT_EQ(service.calls, (std::vector<std::string>{"channel game_channel0", "send 5 game_channel0", "cancel 6",
                                                       "arrive 5", "arrive 5"}));
    EXPECT_EQ(service.CallCount("send"), 1);
}

}  // namespace
