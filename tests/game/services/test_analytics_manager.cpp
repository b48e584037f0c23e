/*
 * Runs the analytics manager against a recording service and a scripted remote config, both owned
 * by an engine World, and compares what the recorder holds afterwards. The services have to be
 * installed before OnStartAnalytics, and the world has to be stepped until the start-up routine
 * ends, because sends are dropped while IsInit is false. From then on events come either from
 * direct manager calls or from DataManager's currency and fragment operations, and both land in
 * the same recorder. Level, hero, round and play-day values are read from the DataManager and
 * GameManager singletons, so a test sets that state before it sends.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/platform/RecordingAnalytics.h"
#include "engine/platform/ScriptedRemoteConfig.h"
#include "game/battle/TutorialScene.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/TrackingManager.h"
#include "support/TempDir.h"

using namespace game;
using engine::AnalyticsParameter;
using Event = engine::RecordingAnalytics::Event;
using Dependency = engine::RecordingAnalytics::DependencyOutcome;

namespace {

constexpr const char* kDeviceId = "0123456789abcdef0123456789abcdef";

// The world owns both services; service and remote are borrowed pointers to them, kept in their
// concrete types so that tests can script failures and read what was recorded. They are valid only
// while the world still holds those objects.
class Analytics : public ::testing::Test {
protected:
    engine::World world;
    engine::RecordingAnalytics* service = nullptr;
    engine::ScriptedRemoteConfig* remote = nullptr;

    // The device id given here is the one the tests later expect as the analytics user id, so the
    // Device service has to be in place before start-up runs.
    void SetUp() override {
        engine::Device::Config device;
        device.deviceId = kDeviceId;
        world.SetService(std::make_unique<engine::Device>(device));
        service = &Install(std::make_unique<engine::RecordingAnalytics>());
        remote = &static_cast<engine::ScriptedRemoteConfig&>(
            world.SetService<engine::RemoteConfigService>(std::make_unique<engine::ScriptedRemoteConfig>(world)));
        // Runs before the test body, so that fields a test writes into saveData are not
        // overwritten by the initialisation.
        DataManager::I().Init(nullptr);
    }
    // Ownership moves to the world. The downcast holds because the object passed in is a
    // RecordingAnalytics. A test that installs a second recorder must assign the result to
    // service, or its assertions would read the earlier one.
    engine::RecordingAnalytics& Install(std::unique_ptr<engine::RecordingAnalytics> s) {
        return static_cast<engine::RecordingAnalytics&>(world.SetService<engine::AnalyticsService>(std::move(s)));
    }
    AnalyticsManager& manager() { return AnalyticsManager::instance(); }
    // Steps until the start-up routine has ended; returns the frames it took.
    int StartUp() {
        manager().OnStartAnalytics();
        int frames = 0;
        // The limit turns a routine that never ends into a failed check rather than a hang. A
        // result of 100 can therefore mean that the routine is still running, which is why callers
        // test IsInit themselves.
        while (manager().StartupRunning() && frames < 100) {
            world.Step();
            ++frames;
        }
        return frames;
    }
    // The events sent after start-up (the login event left out).
    std::vector<Event> Sent() const {
        std::vector<Event> out;
        for (const auto& e : service->events)
            if (e.name != engine::AnalyticsService::kEventLogin) out.push_back(e);
        return out;
    }
    // Builds parameters whose values are text, keeping the order of the pairs and keeping empty
    // values. A numeric parameter can't be written this way, so the iapPurchased case spells its
    // list out.
    static std::vector<AnalyticsParameter> Text(std::vector<std::pair<std::string, std::string>> pairs) {
        std::vector<AnalyticsParameter> out;
        for (auto& [k, v] : pairs) out.push_back({k, v});
        return out;
    }
};

}  // namespace

TEST_F(Analytics, StartUpPollsTheCheckEachFrameThenSetsUp) {
    // With three polls needed, the check itself is started once, inside OnStartAnalytics and
    // before any frame; the three world steps after it only poll for the answer.
    service->dependencyPolls = 3;
    DataManager::I().saveData.playedDay_ = 4;
    manager().OnStartAnalytics();
    EXPECT_EQ(service->dependencyChecks, 1);
    int frames = 0;
    while (!manager().IsInit && frames < 100) {
        world.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 3);  // one poll a frame
    EXPECT_EQ(service->collectionCalls, 1);
    EXPECT_TRUE(service->CollectionEnabled());
    EXPECT_EQ(service->userProperties.at(engine::AnalyticsService::kUserPropertySignUpMethod), "Google");
    EXPECT_EQ(service->UserId(), kDeviceId);
    EXPECT_EQ(service->SessionTimeoutSeconds(), 30 * 60);
    // Stops the test here if nothing was recorded, since front() on an empty vector is undefined.
    ASSERT_FALSE(service->events.empty());
    EXPECT_EQ(service->events.front().name, engine::AnalyticsService::kEventLogin);
    EXPECT_EQ(service->Count(engine::AnalyticsService::kEventLogin), 1);
    // The saved day 4 goes out as the text "4"; user properties are strings even when their source
    // is a number.
    EXPECT_EQ(service->userProperties.at("playDayTotal"), "4");
    EXPECT_EQ(remote->FetchCount(), 1);
    EXPECT_TRUE(manager().message.IsStarted());
}

// Runs the three ways the check can fail. A failed check must end the routine, leave IsInit false,
// log one error, and start no remote fetch.
TEST_F(Analytics, AFailedDependencyCheckLeavesAnalyticsOffForTheRun) {
    struct Case {
        Dependency outcome;
        const char* named;
    };
    const std::vector<Case> cases = {
        {Dependency::Unavailable, "Unavailable"},
        {Dependency::Faulted, "faulted"},
        {Dependency::Cancelled, "cancelled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        // A separate world for each outcome keeps one case's failure from carrying into the next.
        // The manager is looked up again through instance() each time, so that it works with the
        // services of this world and not the fixture's.
        engine::World fresh;
        auto& s = static_cast<engine::RecordingAnalytics&>(
            fresh.SetService<engine::AnalyticsService>(std::make_unique<engine::RecordingAnalytics>()));
        auto& r = static_cast<engine::ScriptedRemoteConfig&>(
            fresh.SetService<engine::RemoteConfigService>(std::make_unique<engine::ScriptedRemoteConfig>(fresh)));
        // A value that differs from the built-in 1500. If a fetch had been made and applied
        // despite the failure, base_CoinWin would read 7 at the end of the loop.
        r.serverValues = {{"base_coin_win", std::int64_t{7}}};
        s.dependencyOutcome = c.outcome;
        s.dependencyPolls = 1;
        // Must exist before OnStartAnalytics, or an error logged during the call would be missed.
        engine::LogCapture log;
        AnalyticsManager::instance().OnStartAnalytics();
        fresh.StepFrames(5);
        EXPECT_FALSE(AnalyticsManager::instance().IsInit);
        EXPECT_FALSE(AnalyticsManager::instance().StartupRunning());
        int errors = 0;
        // The level and the text must both match, and the search is case sensitive. Other lines
        // logged by the start-up don't disturb the count.
        for (const auto& line : log.Lines())
            if (line.level == engine::LogLevel::Error && line.text.find(c.named) != std::string::npos) ++errors;
        EXPECT_EQ(errors, 1);
        AnalyticsManager::instance().LogEvent("show_video");
        EXPECT_TRUE(s.events.empty());
        EXPECT_EQ(r.FetchCount(), 0);
        EXPECT_EQ(AnalyticsManager::instance().remote.base_CoinWin(), 1500);
    }
}

TEST_F(Analytics, NoServiceAtAllIsOneErrorAndNothingSent) {
    // This world gets no analytics service. Two frames are stepped so that an error repeated per
    // frame would show up as a count above one.
    engine::World bare;
    engine::LogCapture log;
    AnalyticsManager::instance().OnStartAnalytics();
    bare.StepFrames(2);
    EXPECT_FALSE(AnalyticsManager::instance().IsInit);
    EXPECT_EQ(log.Count("Could not resolve all analytics dependencies"), 1);
}

TEST_F(Analytics, NothingIsSentBeforeSetUp) {
    // Start-up is never called in this test, so IsInit stays false. The sink is watched as well as
    // the recorder, because it is a second way out for events and has to be held back by the same
    // condition.
    int hooked = 0;
    manager().sink = [&](const std::string&, const AnalyticsManager::Parameters&) { ++hooked; };
    manager().LogEvent("Play_Level_3");
    manager().videoAds("PopupShop");
    manager().earn_virtual_currency("coin", "5", "", "PopupWin");
    manager().spend_virtual_currency("coin", "5", "", "PopupWin");
    manager().winrate(3, "win", "");
    manager().hero_profile(1, 5, "3");
    manager().winrateTournament("win");
    manager().iapPurchased("pack_1");
    manager().tutorial_begin();
    manager().tutorial_complete();
    manager().OnSetProperty("playDayTotal", 3);
    EXPECT_TRUE(service->events.empty());
    EXPECT_TRUE(service->userProperties.empty());
    EXPECT_EQ(hooked, 0);
}

TEST_F(Analytics, EachEventCarriesItsParametersInOrder) {
    StartUp();
    ASSERT_TRUE(manager().IsInit);
    // These values feed the expected parameters below: level 4 in map 2 gives 4 + 15 * 2 = 34, the
    // played day gives dayLogin "9", the player gives hero_id "6", and round 2 gives "Round_1_4".
    DataManager::I().SetLevelCurrent(4);
    DataManager::I().SetMapCurrent(2);  // story progress 4 + 15 * 2
    DataManager::I().saveData.playedDay_ = 9;
    DataManager::I().tournamentData.roundCurrent = 2;
    GameManager::I().SetPlayer(6);
    struct Case {
        const char* name;
        std::function<void()> send;
        // The complete list of events the call may leave behind, in order. An empty list means
        // that the call has to stay silent.
        std::vector<Event> expected;
    };
    // The lambdas run later, in table order, and share the singletons' state. A case that depends
    // on difficulty or on the tutorial flag therefore sets it itself instead of relying on its
    // neighbours.
    const std::vector<Case> cases = {
        {"videoAds", [&] { manager().videoAds("PopupShop"); },
         {{"videoAds", Text({{"location", "PopupShop"}, {"level", "34"}})}}},
        {"videoAds skipped for an empty location", [&] { manager().videoAds(""); }, {}},
        {"show_video still sent after an empty location",
         [&] {
             // The early return for an empty location must affect this one call only; the event
             // sent right after it still goes out.
             manager().videoAds("");
             manager().LogEvent("show_video");
         },
         {{"show_video", {}}}},
        {"show_inter", [&] { manager().LogEvent("show_inter"); }, {{"show_inter", {}}}},
        {"Play_Level_", [&] { manager().LogEvent("Play_Level_" + std::to_string(GameManager::GetTotalLevel())); },
         {{"Play_Level_34", {}}}},
        {"winrate easy",
         [&] {
             // Difficulty 0 is reported as "easy" and 1 as "hard". The level comes from the
             // argument, so 12 is sent although the current overall level is 34.
             GameManager::I().SetDif(0);
             manager().winrate(12, "win", "");
         },
         {{"winrate", Text({{"level", "12"}, {"status", "win"}, {"dif", "easy"}, {"firstWinCount", ""}})}}},
        {"winrate hard",
         [&] {
             GameManager::I().SetDif(1);
             manager().winrate(12, "lose", "");
         },
         {{"winrate", Text({{"level", "12"}, {"status", "lose"}, {"dif", "hard"}, {"firstWinCount", ""}})}}},
        {"hero_profile", [&] { manager().hero_profile(3, 21, "34"); },
         {{"hero_profile", Text({{"level", "34"}, {"hero_3", "21"}, {"level_hero", "21"}})}}},
        {"hero_profile silent in the tutorial",
         [&] {
             TutorialScene::SetTutorial(true);
             manager().hero_profile(3, 21, "34");
             // The flag is static and outlives the lambda, so it is switched off again here; left
             // on, it would reach the cases that follow.
             TutorialScene::SetTutorial(false);
         },
         {}},
        {"winrate still sent in the tutorial",
         [&] {
             TutorialScene::SetTutorial(true);
             GameManager::I().SetDif(0);
             manager().winrate(0, "lose", "");
             TutorialScene::SetTutorial(false);
         },
         {{"winrate", Text({{"level", "0"}, {"status", "lose"}, {"dif", "easy"}, {"firstWinCount", ""}})}}},
        {"winrateTournament", [&] { manager().winrateTournament("win"); },
         {{"winrate_tournament", Text({{"level", "Round_1_4"}, {"status", "win"}})}}},
        {"iapPurchased with the level as a number", [&] { manager().iapPurchased("pack_chapter_2"); },
         {{"iapPurchased",
           {{"item_id", std::string("pack_chapter_2")},
            {"dayLogin", std::string("9")},
            {"hero_id", std::string("6")},
            {"level", std::int64_t{34}}}}}},
        {"tutorial_begin", [&] { manager().tutorial_begin(); }, {{"tutorial_begin", {}}}},
        {"tutorial_complete", [&] { manager().tutorial_complete(); }, {{"tutorial_complete", {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the login event and whatever the previous case sent, so the comparison covers
        // this case alone and also catches unexpected extra events.
        service->events.clear();
        c.send();
        EXPECT_EQ(service->events, c.expected);
    }
}

TEST_F(Analytics, TheDataStoreReportsByItsRules) {
    StartUp();
    ASSERT_TRUE(manager().IsInit);
    DataManager& data = DataManager::I();
    // Balances are set up front so that the coin spend of 5 and the revival spend have something
    // to draw on.
    data.saveData.marev_ = 100;
    data.saveData.freeRevival_ = 3;
    // The expected shape of a gain, with spend below as its counterpart. The comparison covers
    // parameter order and the empty action, so changing either in the sender breaks these cases.
    auto earn = [](const char* item, const char* value, const char* location) {
        return Event{"earn_virtual_currency",
                     Text({{"action", ""}, {"itemsID", item}, {"value", value}, {"location", location}})};
    };
    auto spend = [](const char* item, const char* value, const char* location) {
        return Event{"spend_virtual_currency",
                     Text({{"action", ""}, {"itemsID", item}, {"value", value}, {"location", location}})};
    };
    struct Case {
        const char* name;
        std::function<void()> op;
        std::vector<Event> expected;
    };
    // The location "cheat" silences coin gains, stone gains and fragment changes, but not coin
    // spends or revival gains. For fragments the sign picks the event: above 0 is an earn, while 0
    // and below is a spend of the amount without its sign, so -3 is reported as "3".
    const std::vector<Case> cases = {
        {"coins for cheat change silently", [&] { data.AddMarev(50, "cheat"); }, {}},
        {"a coin spend for cheat still reports", [&] { data.SpendMarev(5, "cheat"); }, {spend("coin", "5", "cheat")}},
        {"gems earned", [&] { data.AddDiamond(3, "PopupWin"); }, {earn("gem", "3", "PopupWin")}},
        {"stones for cheat are silent", [&] { data.EarnStone(2, 1, "cheat"); }, {}},
        {"stones earned", [&] { data.EarnStone(2, 1, "PopupMerge"); }, {earn("stone_2", "1", "PopupMerge")}},
        {"free revivals earned for cheat still report", [&] { data.AddFreeRevival(1, "cheat"); },
         {earn("freeRevival", "1", "cheat")}},
        {"a free revival spent", [&] { data.SpendFreeRevival("PopupRevive"); },
         {spend("freeRevival", "1", "PopupRevive")}},
        {"fragments gained", [&] { data.AddFragment(4, 2, "RewardView"); }, {earn("hero_4", "2", "RewardView")}},
        {"fragments removed report a spend of the amount", [&] { data.AddFragment(4, -3, "PopupConvert"); },
         {spend("hero_4", "3", "PopupConvert")}},
        {"a fragment change of 0 is a spend", [&] { data.AddFragment(4, 0, "PopupConvert"); },
         {spend("hero_4", "0", "PopupConvert")}},
        {"fragments for cheat are silent both ways",
         [&] {
             data.AddFragment(4, 5, "cheat");
             data.AddFragment(4, -5, "cheat");
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service->events.clear();
        c.op();
        EXPECT_EQ(Sent(), c.expected);
    }
}

TEST_F(Analytics, AFailingServiceNeverReachesTheCaller) {
    StartUp();
    ASSERT_TRUE(manager().IsInit);
    // Set only after start-up, so the manager is fully initialised and just the later calls fail.
    service->failCalls = true;
    engine::LogCapture log;
    EXPECT_NO_THROW(manager().LogEvent("show_video"));
    EXPECT_NO_THROW(manager().iapPurchased("x"));
    EXPECT_NO_THROW(manager().OnSetProperty("playDayTotal", "1"));
    EXPECT_NO_THROW(DataManager::I().AddMarev(5, "PopupWin"));
    // The balance starts at 0 and must still become 5: a failing report may not undo or interrupt
    // the change that caused it.
    EXPECT_EQ(DataManager::I().marev(), 5);
    EXPECT_TRUE(log.Lines().empty());  // swallowed without a log
    // The failure must not stick. The same event that was lost above goes through once the service
    // works again.
    service->failCalls = false;
    manager().LogEvent("show_video");
    EXPECT_EQ(service->Count("show_video"), 1);
}

TEST_F(Analytics, AFailingSetUpCallStillInitialisesAndStartsTheFetch) {
    // Set before start-up, unlike in the previous test, so it hits the set-up calls themselves.
    // Initialisation and the remote fetch have to go ahead regardless.
    service->failCalls = true;  // collection, user id... all throw
    StartUp();
    EXPECT_TRUE(manager().IsInit);
    EXPECT_EQ(remote->FetchCount(), 1);
}

TEST_F(Analytics, OneFailingSetUpCallDoesNotKeepTheOthersBack) {
    // Only the named calls fail here, which shows that set-up guards its calls separately. User
    // id, session timeout and login still arrive, while both user properties, the sign-up method
    // and the day total, are missing.
    service->failingCalls = {"collection", "user_property"};
    StartUp();
    EXPECT_TRUE(manager().IsInit);
    EXPECT_EQ(service->collectionCalls, 0);
    EXPECT_EQ(service->UserId(), kDeviceId);
    EXPECT_EQ(service->SessionTimeoutSeconds(), 30 * 60);
    EXPECT_EQ(service->Count(engine::AnalyticsService::kEventLogin), 1);
    EXPECT_TRUE(service->userProperties.empty());
    EXPECT_EQ(remote->FetchCount(), 1);
}

TEST_F(Analytics, EventsReachTheJsonLinesFileInTheDataFolder) {
    testsupport::TempDir dir("analytics-game");
    // The replacement has to happen before start-up, because the login event is expected as the
    // first event in the file.
    service = &Install(std::make_unique<engine::RecordingAnalytics>(dir.path()));
    StartUp();
    manager().videoAds("PopupEnergy");
    manager().iapPurchased("pack_1");
    // The recorder is still alive while the file is read, so this relies on a line having reached
    // the file by the time the sending call returns.
    std::ifstream in(dir / engine::AnalyticsService::kFileName);
    std::vector<nlohmann::ordered_json> events;
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::ordered_json::parse(line);
        if (j["kind"] == "event") events.push_back(j);
    }
    // Login plus the two events sent above. Lines of another kind were skipped in the loop, and
    // the assertion protects the indexing below.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["name"], engine::AnalyticsService::kEventLogin);
    EXPECT_EQ(events[1]["name"], "videoAds");
    EXPECT_EQ(events[1]["params"]["location"], "PopupEnergy");
    EXPECT_EQ(events[1]["user_id"], kDeviceId);
    EXPECT_EQ(events[2]["params"]["level"], 0);  // a number, not text
}

TEST_F(Analytics, TheSinkSeesTheTextFormOfEveryEvent) {
    StartUp();
    std::vector<std::pair<std::string, AnalyticsManager::Parameters>> hooked;
    // Attached after start-up, so the login event is not among the captured ones. The parameters
    // are copied because the reference is only given for the duration of the call.
    manager().sink = [&](const std::string& name, const AnalyticsManager::Parameters& p) {
        hooked.emplace_back(name, p);
    };
    GameManager::I().SetPlayer(2);
    manager().iapPurchased("pack_9");
    ASSERT_EQ(hooked.size(), 1u);
    // The level is the text "0" here, while the service receives the same parameter as an integer.
    // A sink can therefore treat the values uniformly as strings.
    EXPECT_EQ(hooked[0].second, (AnalyticsManager::Parameters{
                                    {"item_id", "pack_9"}, {"dayLogin", "0"}, {"hero_id", "2"}, {"level", "0"}}));
}

TEST(Tracking, EveryHookDoesNothing) {
    engine::World world;
    // Fetched before the world is stepped, paused and quit, so that the manager exists when those
    // messages go round. The three TrackEvent forms and the messages must all leave the log empty.
    TrackingManager& tracking = TrackingManager::I();
    engine::LogCapture log;
    tracking.TrackEvent("ultimate");
    tracking.TrackEvent("ultra", {{"hero", "1"}});
    tracking.TrackEvent("ultra", "hero", "1");
    world.StepFrames(2);
    world.SendApplicationPause(true);
    world.SendApplicationQuit();
    EXPECT_TRUE(log.Lines().empty());
}
