/*
 * Checks the game's timed schedules against a stepped clock: when a waiting period starts, counts
 * down, ends, is stored and is announced. A CurrentUser profile owns the schedules; registering
 * one with TrueTime applies its start rule, world steps advance the clock and fire the end of the
 * period, and OnResetTimer begins the next one. Parameterised suites run the same checks over
 * eleven schedules, over time attribute texts and over countdown texts. Single tests add the
 * notices, the sale's stock, the energy task and the case of no clock.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serial/DateTime.h"
#include "engine/serial/StableHash.h"
#include "engine/serial/TimeSpan.h"
#include "game/core/CurrentUser.h"
#include "game/core/DateTimeHelper.h"
#include "game/core/LifeSystemTask.h"
#include "game/core/Schedules.h"
#include "game/core/TrueTime.h"
#include "game/core/UserUtils.h"
#include "game/services/GameNotificationsManager.h"

using engine::DateTime;
using engine::TimeSpan;
using game::CurrentUser;
using game::TimedSchedule;
using game::TrueTime;
using game::UserUtils;
using Rule = TimedSchedule::StartRule;

namespace {

// One world step as a TimeSpan, converted from the engine's own step so that now plus kFrame lands
// on the very tick the next step produces; a hand-written duration could miss it by a rounding
// error.
const TimeSpan kFrame = TimeSpan::FromSeconds(static_cast<double>(engine::FrameClock::kFixedStep));

using Pick = std::function<TimedSchedule&(CurrentUser&)>;

// Member order matters: the world is built before the profile and destroyed after it. The profile
// already exists when SetUp installs the clock, and creating it registers nothing there, so a
// schedule stays off the clock until a test calls Register.
class Schedules : public ::testing::Test {
protected:
    engine::World world;
    std::shared_ptr<CurrentUser> user = CurrentUser::New();

    void SetUp() override {
        TrueTime::Install(world);
        // As the game's registration does: the timers' notices go to the notifications manager.
        game::GameNotificationsManager::InstallCoreHooks(world);
    }

    // Share turns a schedule, which is a plain member of the profile, into the shared pointer the
    // clock takes. It still points at that member, which is why Registered can compare addresses.
    void Register(game::ScheduledTask& schedule) { TrueTime::Schedule(user->Share(schedule)); }
    [[nodiscard]] bool Registered(const TimedSchedule& schedule) const {
        for (const auto& task : TrueTime::RegisteredTasks())
            if (task.get() == &schedule) return true;
        return false;
    }
    [[nodiscard]] static bool Saved() { return engine::PlayerPrefs::HasKey(UserUtils::kProfileKey); }
    [[nodiscard]] static const std::vector<game::GameNotificationsManager::SentNotification>& Notices() {
        return game::GameNotificationsManager::I().sent();
    }
};

struct ScheduleCase {
    const char* name;
    Pick pick;
    const char* uniqueID;
    TimeSpan delay;
    const char* element;
    Rule rule;
};

std::vector<ScheduleCase> AllSchedules() {
    const TimeSpan day(1, 0, 0, 0);
    return {
        {"FreeCoin", [](CurrentUser& u) -> TimedSchedule& { return u._freeCoinSchedule; }, "FreeCoinSchedule",
         TimeSpan(6, 0, 0), "freeCoinScheduleElement", Rule::StartsPeriod},
        {"FreeCoinVideo", [](CurrentUser& u) -> TimedSchedule& { return u._freeCoinVideoSchedule; },
         "FreeCoinVideoSchedule", TimeSpan(3, 0, 0), "freeCoinVideoScheduleElement", Rule::SavesWhenIdle},
        {"FreeGem", [](CurrentUser& u) -> TimedSchedule& { return u._freeGemSchedule; }, "FreeGemSchedule",
         TimeSpan(6, 0, 0), "freeGemScheduleElement", Rule::StartsPeriod},
        {"FreeGemVideo", [](CurrentUser& u) -> TimedSchedule& { return u._freeGemVideoSchedule; },
         "FreeGemVideoSchedule", TimeSpan(3, 0, 0), "freeGemVideoScheduleElement", Rule::SavesWhenIdle},
        {"FreeSpinVideo", [](CurrentUser& u) -> TimedSchedule& { return u._FreeSpinVideoSchedule; },
         "FreeSpinVideoSchedule", TimeSpan(0, 1, 0), "FreeSpinVideoScheduleElement", Rule::SavesWhenIdle},
        {"CommonChest", [](CurrentUser& u) -> TimedSchedule& { return u._CommonChestSchedule; },
         "CommonChestSchedule", day, "commonChestScheduleElement", Rule::SavesWhenIdle},
        {"EpicChest", [](CurrentUser& u) -> TimedSchedule& { return u._EpicChestSchedule; }, "EpicChestSchedule",
         TimeSpan(3, 0, 0, 0), "epicChestScheduleElement", Rule::StartsPeriod},
        {"Oneday", [](CurrentUser& u) -> TimedSchedule& { return u._OnedaySchedule; }, "OnedaySchedule", day,
         "OnedayScheduleElement", Rule::StartsPeriod},
        {"OnlineReward", [](CurrentUser& u) -> TimedSchedule& { return u.onlineRewardSchedule; },
         "OnlineRewardSchedule", TimeSpan(0, 0, 30), "onlineReward_Element", Rule::StartsPeriod},
        {"SaleHero", [](CurrentUser& u) -> TimedSchedule& { return u._SaleHeroSchedule; }, "SaleHeroSchedule", day,
         "HeroSaleScheduleElement", Rule::QuietWhenIdle},
        {"X2SuperSale", [](CurrentUser& u) -> TimedSchedule& { return u._X2SuperSaleSchedule; },
         "X2SuperSaleSchedule", day, "FreeX2SuperSaleScheduleElement", Rule::SavesWhenIdle},
    };
}

class EachSchedule : public Schedules, public ::testing::WithParamInterface<ScheduleCase> {
protected:
    TimedSchedule& schedule() { return GetParam().pick(*user); }
};

TEST_P(EachSchedule, IsNamedAndTimedAsTheFeatureNeeds) {
    const ScheduleCase& c = GetParam();
    EXPECT_EQ(schedule().uniqueID, c.uniqueID);
    EXPECT_EQ(schedule().delay, c.delay);
    EXPECT_STREQ(schedule().elementName(), c.element);
    EXPECT_EQ(schedule().startRule(), c.rule);
    EXPECT_FALSE(schedule().ExpiredTime);
}

// The rule is applied inside Register, before any step, which is why the new end is exactly now
// plus delay: FreeCoin ends 6 hours from now. StartsPeriod begins and saves, SavesWhenIdle saves
// without a period, and QuietWhenIdle does neither. No end callback is planned, even when a period
// has just begun.
TEST_P(EachSchedule, FollowsItsStartRuleWhenNoPeriodIsStored) {
    const DateTime now = TrueTime::Now();
    Register(schedule());
    EXPECT_FALSE(schedule().nextCall);
    switch (GetParam().rule) {
        case Rule::StartsPeriod:
            EXPECT_EQ(schedule().ExpiredTime, now + GetParam().delay);
            EXPECT_TRUE(schedule().IsCounDown());
            EXPECT_TRUE(Saved());
            break;
        case Rule::SavesWhenIdle:
            EXPECT_FALSE(schedule().ExpiredTime);
            EXPECT_TRUE(Saved());
            break;
        case Rule::QuietWhenIdle:
            EXPECT_FALSE(schedule().ExpiredTime);
            EXPECT_FALSE(Saved());
            break;
    }
    // Nothing pending: it leaves the clock after its first tick.
    world.StepFrames(2);
    EXPECT_FALSE(Registered(schedule()));
}

// With an end still ahead, the start rule is set aside: Register plans a call at the stored end
// and writes nothing. Three frames do not reach the five-second end, so the period stays open and
// the task must remain on the clock.
TEST_P(EachSchedule, WaitsForAStoredPeriodToEndWithoutSaving) {
    const DateTime end = TrueTime::Now() + TimeSpan(0, 0, 5);
    schedule().ExpiredTime = end;
    Register(schedule());
    ASSERT_TRUE(schedule().nextCall);
    EXPECT_EQ(schedule().nextCall->time, end);
    EXPECT_FALSE(Saved());
    world.StepFrames(3);
    EXPECT_EQ(schedule().ExpiredTime, end);  // not due yet
    EXPECT_TRUE(Registered(schedule()));
}

// The end instant itself still counts as counting down; one step later it does not. The schedule
// is not registered here, so no callback clears ExpiredTime and the answer has to come from
// comparing it with the clock.
TEST_P(EachSchedule, CountsDownUpToAndIncludingItsEnd) {
    schedule().ExpiredTime = TrueTime::Now();
    EXPECT_TRUE(schedule().IsCounDown());
    EXPECT_TRUE(schedule().IsCountDown());
    world.Step();
    EXPECT_FALSE(schedule().IsCounDown());
    EXPECT_TRUE(schedule().ExpiredTime);  // unregistered schedules keep the stored time
}

TEST_P(EachSchedule, LeavesTheClockAtTheExactInstantItsPeriodEnds) {
    const DateTime end = TrueTime::Now() + kFrame;  // the next tick's time
    schedule().ExpiredTime = end;
    Register(schedule());
    world.Step();
    ASSERT_EQ(TrueTime::Now(), end);
    // The end-of-period callback falls due at that very instant and clears the
    // period, so it can start again, and stores that at once.
    EXPECT_FALSE(schedule().ExpiredTime);
    EXPECT_FALSE(schedule().IsCounDown());
    EXPECT_TRUE(Saved());
    world.Step();
    EXPECT_FALSE(Registered(schedule()));
}

// An end one hour in the past is treated as a finished period, not as an absent one. It is cleared
// within the first frames, and even a StartsPeriod schedule does not begin a new period by itself
// during this registration. The later OnResetTimer measures from the current clock, not from the
// old end, so the hour that has passed is not deducted.
TEST_P(EachSchedule, ClearsAPassedPeriodAtStartAndRestartsWhenItsFeatureAsks) {
    const DateTime passed = TrueTime::Now() - TimeSpan(1, 0, 0);
    schedule().ExpiredTime = passed;
    Register(schedule());
    EXPECT_FALSE(schedule().IsCounDown());
    world.StepFrames(3);
    EXPECT_FALSE(schedule().ExpiredTime);
    EXPECT_FALSE(Registered(schedule()));
    schedule().OnResetTimer();
    EXPECT_TRUE(schedule().IsCounDown());
    EXPECT_EQ(schedule().ExpiredTime, TrueTime::Now() + GetParam().delay);
}

// OnResetTimer works without registration: it sets the end to now plus delay and saves. A second
// call during the wait must change nothing, or repeated calls would keep pushing the end back and
// repeat the notices.
TEST_P(EachSchedule, RestartsOnlyWhenIdle) {
    world.Step();
    schedule().OnResetTimer();
    const DateTime started = TrueTime::Now();
    EXPECT_EQ(schedule().ExpiredTime, started + GetParam().delay);
    EXPECT_TRUE(Saved());
    EXPECT_FALSE(Registered(schedule()));  // a restart does not register the schedule again
    const std::size_t notices = Notices().size();

    // The first restart has already stored the profile; with the key removed, Saved turns true
    // again only if something saves after this point.
    engine::PlayerPrefs::DeleteKey(UserUtils::kProfileKey);
    world.Step();
    schedule().OnResetTimer();  // still counting down: nothing at all
    EXPECT_EQ(schedule().ExpiredTime, started + GetParam().delay);
    EXPECT_FALSE(Saved());
    EXPECT_EQ(Notices().size(), notices);
}

// No period is stored as a missing time attribute, and reading an element without it succeeds and
// clears ExpiredTime. The last read goes into a schedule that already holds a time, to show that
// the old value does not linger.
TEST_P(EachSchedule, WritesAndReadsItsTime) {
    pugi::xml_document document;
    pugi::xml_node element = document.append_child(GetParam().element);
    schedule().Serialize(element);
    EXPECT_FALSE(element.attribute("time"));

    // At this size a double can hold just multiples of 128, so the final 123 would be lost if the
    // tick count passed through floating point on its way to or from text.
    schedule().ExpiredTime = DateTime(638'000'000'000'000'123LL);
    pugi::xml_node written = document.append_child(GetParam().element);
    schedule().Serialize(written);
    EXPECT_STREQ(written.attribute("time").value(), "638000000000000123");

    auto fresh = CurrentUser::New();
    TimedSchedule& read = GetParam().pick(*fresh);
    ASSERT_TRUE(read.Deserialize(written));
    EXPECT_EQ(read.ExpiredTime, schedule().ExpiredTime);
    ASSERT_TRUE(read.Deserialize(element));
    EXPECT_FALSE(read.ExpiredTime);
}

INSTANTIATE_TEST_SUITE_P(All, EachSchedule, ::testing::ValuesIn(AllSchedules()),
                         [](const auto& info) { return std::string(info.param.name); });

struct TimeTextCase {
    const char* text;
    bool readable;
    std::optional<std::int64_t> ticks;
};

class TimeAttribute : public Schedules, public ::testing::WithParamInterface<TimeTextCase> {};

TEST_P(TimeAttribute, IsATickCountOrNothing) {
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("freeCoinScheduleElement");
    element.append_attribute("time").set_value(GetParam().text);
    // A value that no readable case uses, so a match afterwards shows the text was read and not
    // that an old time was left in place.
    user->_freeCoinSchedule.ExpiredTime = DateTime(5);
    EXPECT_EQ(user->_freeCoinSchedule.Deserialize(element), GetParam().readable);
    if (GetParam().readable) {
        ASSERT_TRUE(user->_freeCoinSchedule.ExpiredTime);
        EXPECT_EQ(user->_freeCoinSchedule.ExpiredTime->Ticks(), *GetParam().ticks);
    }
}

// The whole text must be digits and fit 64 bits: 12x fails on its tail, a leading space and a
// minus sign are refused, and the long run of nines exceeds the signed maximum of
// 9223372036854775807. An attribute that is present but empty is an error, unlike a missing
// attribute, which means no period.
INSTANTIATE_TEST_SUITE_P(Cases, TimeAttribute,
                         ::testing::Values(TimeTextCase{"0", true, 0}, TimeTextCase{"639030564000000000", true,
                                                                                   639030564000000000},
                                           TimeTextCase{"", false, {}}, TimeTextCase{"abc", false, {}},
                                           TimeTextCase{"12x", false, {}}, TimeTextCase{" 12", false, {}},
                                           TimeTextCase{"-5", false, {}},
                                           TimeTextCase{"99999999999999999999", false, {}}));

// Calls the callback by hand ten minutes early. OnPeriodEnd clears the period when its end has
// come, so a call that arrives too soon cannot cut short a wait that is still running.
TEST_F(Schedules, EndOfPeriodKeepsATimeThatHasNotPassed) {
    auto& chest = user->_CommonChestSchedule;
    chest.ExpiredTime = TrueTime::Now() + TimeSpan(0, 10, 0);
    chest.OnPeriodEnd();
    EXPECT_TRUE(chest.ExpiredTime);
}

TEST_F(Schedules, CommonChestRestartSendsItsNotice) {
    user->_CommonChestSchedule.OnResetTimer();
    ASSERT_EQ(Notices().size(), 1u);
    const auto& n = Notices()[0];
    EXPECT_EQ(n.id, 9);
    EXPECT_EQ(n.title, "Common Chest FREE!");
    // At the end of the one-day wait, when the chest is free again, and the
    // text promises nothing else (no hour that is not there).
    EXPECT_EQ(n.body, "Brave hero, the Common Chest is FREE again. Come and collect it!");
    EXPECT_EQ(n.deliveryTime, game::DateTimeHelper::GetTimeNow() + TimeSpan(1, 0, 0, 0));
    EXPECT_FALSE(n.badgeNumber);
    EXPECT_TRUE(n.reschedule);
    EXPECT_EQ(n.channelId, "");
    EXPECT_EQ(n.smallIcon, "notify_icon_small");
    EXPECT_EQ(n.largeIcon, "notify_large_icon");
}

TEST_F(Schedules, EpicChestRestartSendsItsNotice) {
    user->_EpicChestSchedule.OnResetTimer();
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_EQ(Notices()[0].id, 8);
    EXPECT_EQ(Notices()[0].title, "Epic Chest FREE!");
    EXPECT_EQ(Notices()[0].deliveryTime, game::DateTimeHelper::GetTimeNow() + TimeSpan(3, 0, 0, 0));
    EXPECT_EQ(Notices()[0].body, "Brave hero, the Epic Chest is FREE again. Come and collect it!");
}

TEST_F(Schedules, NoticesFallOnTheDeviceClockNotTheGameClock) {
    world.StepFrames(600);  // the game clock drifts from the device clock by its rounding per frame
    // Without a real difference between the two clocks, the delivery check below could pass for
    // either one. Delivery is counted from the device clock, while ExpiredTime is counted from
    // TrueTime.
    ASSERT_NE(TrueTime::Now(), game::DateTimeHelper::GetTimeNow());
    user->_CommonChestSchedule.OnResetTimer();
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_EQ(Notices()[0].deliveryTime, game::DateTimeHelper::GetTimeNow() + TimeSpan(1, 0, 0, 0));
}

// The window lasts one day, so a notice 23 hours from now leaves one hour for gems and one 22
// hours from now leaves two for coins. The restart that opens the window sets the stock to 50. A
// restart ten frames later falls inside the same window: the 12 still in stock must survive and no
// second pair of notices may be sent.
TEST_F(Schedules, SuperSaleRefillsItsStockOncePerWindowAndSendsTwoNotices) {
    auto& sale = user->_X2SuperSaleSchedule;
    sale.OnResetTimer();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("counter.supersale"), 50);
    ASSERT_EQ(Notices().size(), 2u);
    const char* gems = "You've got 1 hour to buy gems x2";
    const char* coins = "You've got 2 hour to buy coins x2";
    EXPECT_EQ(Notices()[0].body, gems);
    EXPECT_EQ(Notices()[0].id, game::GameNotificationsManager::TextId(gems));
    EXPECT_EQ(Notices()[0].deliveryTime, game::DateTimeHelper::GetTimeNow() + TimeSpan(23, 0, 0));
    EXPECT_EQ(Notices()[1].body, coins);
    EXPECT_EQ(Notices()[1].id, game::GameNotificationsManager::TextId(coins));
    EXPECT_EQ(Notices()[1].deliveryTime, game::DateTimeHelper::GetTimeNow() + TimeSpan(22, 0, 0));
    EXPECT_EQ(Notices()[0].title, "Super Offer!");

    engine::PlayerPrefs::SetInt("counter.supersale", 12);  // some sold
    world.StepFrames(10);
    sale.OnResetTimer();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("counter.supersale"), 12);
    EXPECT_EQ(Notices().size(), 2u);
}

TEST_F(Schedules, SchedulesWithoutNoticesSendNone) {
    user->_freeCoinVideoSchedule.OnResetTimer();
    user->_OnedaySchedule.OnResetTimer();
    user->_SaleHeroSchedule.OnResetTimer();
    EXPECT_TRUE(Notices().empty());
}

// pick says whose period to set and text which layout to read. They are separate because one
// schedule can have several layouts: _OnedaySchedule has three, each with a method of its own.
struct TextCase {
    const char* name;
    Pick pick;
    std::function<std::string(CurrentUser&)> text;
    std::optional<TimeSpan> left;  // none: no period stored
    const char* expected;
};

class CountdownText : public Schedules, public ::testing::WithParamInterface<TextCase> {};

TEST_P(CountdownText, ShowsTheTimeLeft) {
    const TextCase& c = GetParam();
    // The clock is not stepped between setting the end and reading the text, so the time left is
    // exact. With no value, ExpiredTime stays empty and the expected text is three dots.
    if (c.left) c.pick(*user).ExpiredTime = TrueTime::Now() + *c.left;
    EXPECT_EQ(c.text(*user), c.expected);
}

std::vector<TextCase> TextCases() {
    auto coinVideo = [](CurrentUser& u) -> TimedSchedule& { return u._freeCoinVideoSchedule; };
    auto gemVideo = [](CurrentUser& u) -> TimedSchedule& { return u._freeGemVideoSchedule; };
    auto spin = [](CurrentUser& u) -> TimedSchedule& { return u._FreeSpinVideoSchedule; };
    auto sale = [](CurrentUser& u) -> TimedSchedule& { return u._X2SuperSaleSchedule; };
    auto epic = [](CurrentUser& u) -> TimedSchedule& { return u._EpicChestSchedule; };
    auto common = [](CurrentUser& u) -> TimedSchedule& { return u._CommonChestSchedule; };
    auto oneday = [](CurrentUser& u) -> TimedSchedule& { return u._OnedaySchedule; };
    auto hero = [](CurrentUser& u) -> TimedSchedule& { return u._SaleHeroSchedule; };
    auto coinVideoText = [](CurrentUser& u) { return u._freeCoinVideoSchedule.GetTimer(); };
    auto gemVideoText = [](CurrentUser& u) { return u._freeGemVideoSchedule.GetTimer(); };
    auto spinText = [](CurrentUser& u) { return u._FreeSpinVideoSchedule.GetTimer(); };
    auto saleText = [](CurrentUser& u) { return u._X2SuperSaleSchedule.GetTimer(); };
    auto epicText = [](CurrentUser& u) { return u._EpicChestSchedule.GetTimer(); };
    auto commonText = [](CurrentUser& u) { return u._CommonChestSchedule.GetTimer(); };
    auto onedayText = [](CurrentUser& u) { return u._OnedaySchedule.GetTimer(); };
    auto onedayHm = [](CurrentUser& u) { return u._OnedaySchedule.GetTimerMinutesAndHour(); };
    auto onedayHms = [](CurrentUser& u) { return u._OnedaySchedule.GetTimerMinutesAndHourAndSecond(); };
    auto heroHms = [](CurrentUser& u) { return u._SaleHeroSchedule.GetTimerMinutesAndHourAndSecond(); };
    // The layouts treat days and passed ends differently. The sale folds days into hours, so 2
    // days 3 hours reads 51:00:00, while the common chest shows the hours part alone and 1 day
    // 02:03:04 loses its day. The epic chest keeps days apart and unpadded, as in 2D 05H 07M. One
    // second past the end gives Timeup for the coin video and epic timers; the common chest,
    // Oneday and hero sale clamp to zero, which keeps minus signs out of the text.
    return {
        {"ThreeHourWait", coinVideo, coinVideoText, TimeSpan(2, 45, 0), "02:45:00"},
        {"GemVideo", gemVideo, gemVideoText, TimeSpan(0, 5, 9), "00:05:09"},
        {"SpinMinute", spin, spinText, TimeSpan(0, 0, 59), "00:00:59"},
        {"WholeHoursOverDays", sale, saleText, TimeSpan(2, 3, 0, 0), "51:00:00"},
        {"AtTheEnd", sale, saleText, TimeSpan::Zero(), "00:00:00"},
        {"VideoTimeup", coinVideo, coinVideoText, TimeSpan(0, 0, -1), "Timeup"},
        {"VideoNoPeriod", coinVideo, coinVideoText, std::nullopt, "..."},
        {"EpicDays", epic, epicText, TimeSpan(2, 5, 7, 0), "2D 05H 07M"},
        {"EpicBelowADay", epic, epicText, TimeSpan(0, 3, 4, 0), "0D 03H 04M"},
        {"EpicTimeup", epic, epicText, TimeSpan(0, 0, -1), "Timeup"},
        {"EpicNoPeriod", epic, epicText, std::nullopt, "..."},
        {"CommonHoursPart", common, commonText, TimeSpan(1, 2, 3, 4), "02:03:04"},
        {"CommonPassed", common, commonText, TimeSpan(0, 0, -90), "00:00:00"},
        {"CommonAtTheEnd", common, commonText, TimeSpan::Zero(), "00:00:00"},
        {"OnedayLetters", oneday, onedayText, TimeSpan(5, 7, 9), "05H 07M 09S"},
        {"OnedayLettersPassed", oneday, onedayText, TimeSpan(-1, -2, -3), "00H 00M 00S"},
        {"OnedayHoursMinutesPassed", oneday, onedayHm, TimeSpan(0, -1, 0), "00:00"},
        {"OnedayHoursMinutes", oneday, onedayHm, TimeSpan(5, 7, 9), "05:07"},
        {"OnedayClock", oneday, onedayHms, TimeSpan(23, 59, 59), "23:59:59"},
        {"OnedayNoPeriod", oneday, onedayHms, std::nullopt, "..."},
        {"HeroSaleClock", hero, heroHms, TimeSpan(12, 0, 1), "12:00:01"},
        {"HeroSalePassed", hero, heroHms, TimeSpan(-1, -30, -5), "00:00:00"},
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, CountdownText, ::testing::ValuesIn(TextCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses plain TEST because the fixture would install the clock. The stored end lies one hour after
// the device clock's start, yet without a TrueTime reading nothing counts down and the text falls
// back to dots. A restart has no current time to add the delay to, so it sets no period, saves
// nothing and logs instead.
TEST(SchedulesWithoutClock, AreIdleAndShowNoTime) {
    engine::World world;
    auto user = CurrentUser::New();
    user->_OnedaySchedule.ExpiredTime = DateTime(world.config().deviceClockStartTicks) + TimeSpan(1, 0, 0);
    EXPECT_FALSE(user->_OnedaySchedule.IsCountDown());
    EXPECT_EQ(user->_OnedaySchedule.GetTimer(), "...");
    EXPECT_EQ(user->_EpicChestSchedule.GetTimer(), "...");

    engine::LogCapture log;
    user->_CommonChestSchedule.OnResetTimer();
    EXPECT_FALSE(user->_CommonChestSchedule.ExpiredTime);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(UserUtils::kProfileKey));
    EXPECT_TRUE(log.Contains("no time yet"));
}

// The energy task stores two independent times, each left out of the XML when unset, with time
// written ahead of unlimited. Reading the empty element back must clear both, or a profile would
// keep the times it held before.
TEST_F(Schedules, EnergyTaskKeepsItsStoredTiming) {
    auto& life = user->lifeSystem;
    EXPECT_EQ(life.uniqueID, "Life");
    pugi::xml_document document;
    pugi::xml_node empty = document.append_child("life");
    life.Serialize(empty);
    EXPECT_FALSE(empty.first_attribute());

    life.nextLifeTime = DateTime(639'030'564'000'000'000LL);
    life.unlimitedLivesEnd = DateTime(639'030'565'000'000'000LL);
    pugi::xml_node full = document.append_child("life");
    life.Serialize(full);
    EXPECT_STREQ(full.first_attribute().name(), "time");
    EXPECT_STREQ(full.attribute("time").value(), "639030564000000000");
    EXPECT_STREQ(full.attribute("unlimited").value(), "639030565000000000");

    auto other = CurrentUser::New();
    ASSERT_TRUE(other->lifeSystem.Deserialize(full));
    EXPECT_EQ(other->lifeSystem.nextLifeTime, life.nextLifeTime);
    EXPECT_EQ(other->lifeSystem.unlimitedLivesEnd, life.unlimitedLivesEnd);
    ASSERT_TRUE(other->lifeSystem.Deserialize(empty));
    EXPECT_FALSE(other->lifeSystem.nextLifeTime);
    EXPECT_FALSE(other->lifeSystem.unlimitedLivesEnd);

    // The time attribute is still valid here; one unreadable attribute is enough for the whole
    // read to report failure.
    full.attribute("unlimited").set_value("soon");
    EXPECT_FALSE(other->lifeSystem.Deserialize(full));
}

}  // namespace
