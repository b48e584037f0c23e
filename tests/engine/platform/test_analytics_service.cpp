/*
 * Checks the analytics service through the file it leaves behind, where each recorded call becomes
 * one line of JSON. The tests make calls on a service in a temporary folder, read the file back
 * and compare the number, order and content of the lines. The recording variant is tested for its
 * scripted dependency check and its injected failures, and the last test reaches the service
 * through the world, as the host installs it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Host.h"
#include "engine/platform/RemoteConfigService.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/RecordingAnalytics.h"
#include "support/TempDir.h"

using engine::AnalyticsParameter;
using engine::AnalyticsService;
using engine::RecordingAnalytics;
using State = AnalyticsService::DependencyCheck::State;

namespace {

// A missing file gives an empty list, and a line that is not complete JSON throws and fails the
// test. The ordered type keeps the keys as they stand in the file, while the plain one would sort
// them and hide a wrong parameter order.
std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& path) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

}  // namespace

TEST(AnalyticsServiceFile, EveryCallIsAppendedAsOneJsonLine) {
    testsupport::TempDir dir("analytics");
    {
        // The scope ends this service before the next one opens the same file, as with two runs of
        // the program.
        AnalyticsService service(dir.path());
        auto check = service.CheckAndFixDependencies();
        EXPECT_EQ(check->Poll(), State::Completed);
        EXPECT_EQ(check->Status(), AnalyticsService::DependencyStatus::Available);
        service.SetAnalyticsCollectionEnabled(true);
        service.SetUserId("abc");
        service.SetUserProperty("playDayTotal", "4");
        service.SetSessionTimeoutSeconds(1800);
        // The parameters carry their exact types, and the file must keep them apart: 17 as an
        // integer, 0.5 as a float and "4" as text, although it looks like a number.
        service.LogEvent("iapPurchased", {{"item_id", std::string("pack1")},
                                          {"level", std::int64_t{17}},
                                          {"ratio", 0.5},
                                          {"dayLogin", std::string("4")}});
        service.LogEvent("show_video");
    }
    {
        AnalyticsService again(dir.path());  // a later run appends
        again.LogEvent("tutorial_begin");
    }
    const auto lines = ReadLines(dir / AnalyticsService::kFileName);
    // Four settings calls, two events and the one of the later run. The dependency check leaves no
    // line.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0]["kind"], "collection");
    EXPECT_EQ(lines[1]["value"], "abc");
    EXPECT_EQ(lines[2]["name"], "playDayTotal");
    EXPECT_EQ(lines[2]["value"], "4");
    EXPECT_EQ(lines[3]["seconds"], 1800);
    const auto& event = lines[4];
    EXPECT_EQ(event["name"], "iapPurchased");
    // The user id set earlier is repeated in the event line, so an event can be read without
    // looking back through the file.
    EXPECT_EQ(event["user_id"], "abc");
    std::vector<std::string> order;
    for (const auto& [key, value] : event["params"].items()) order.push_back(key);
    EXPECT_EQ(order, (std::vector<std::string>{"item_id", "level", "ratio", "dayLogin"}));
    EXPECT_TRUE(event["params"]["level"].is_number_integer());
    EXPECT_TRUE(event["params"]["ratio"].is_number_float());
    EXPECT_TRUE(event["params"]["dayLogin"].is_string());
    EXPECT_EQ(lines[5]["name"], "show_video");
    EXPECT_TRUE(lines[5]["params"].empty());
    EXPECT_EQ(lines[6]["name"], "tutorial_begin");
}

TEST(AnalyticsServiceFile, CollectionOffDropsEvents) {
    testsupport::TempDir dir("analytics");
    AnalyticsService service(dir.path());
    service.SetAnalyticsCollectionEnabled(false);
    service.LogEvent("dropped");
    service.SetAnalyticsCollectionEnabled(true);
    service.LogEvent("kept");
    const auto lines = ReadLines(dir / AnalyticsService::kFileName);
    // Both switches are lines of their own, so the kept event is the third line and the dropped
    // one left nothing. The service is still alive here, so a call must have reached the file by
    // the time it returns.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2]["name"], "kept");
}

TEST(AnalyticsServiceFile, AnUnwritableFolderMakesTheServiceUnavailableAndCallsThrow) {
    testsupport::TempDir dir("analytics");
    // A plain file stands where the folder should be. That stops the service whatever rights the
    // user has, whereas a write-protected folder would not stop an administrator.
    const auto blocker = dir / "not-a-folder";
    std::ofstream(blocker) << "x";
    AnalyticsService service(blocker);
    auto check = service.CheckAndFixDependencies();
    EXPECT_EQ(check->Poll(), State::Completed);
    EXPECT_EQ(check->Status(), AnalyticsService::DependencyStatus::Unavailable);
    EXPECT_FALSE(check->Detail().empty());
    // Starts after the dependency check, so only the two failing events are counted. Both of them
    // throw, but the reason is logged once.
    engine::LogCapture log;
    EXPECT_THROW(service.LogEvent("x"), std::runtime_error);
    EXPECT_THROW(service.LogEvent("y"), std::runtime_error);
    EXPECT_EQ(log.Count("cannot write"), 1);  // one line, not one per event
}

TEST(RecordingAnalyticsCheck, TheScriptedDependencyCheckRunsForItsPollsThenEnds) {
    // One way the scripted check can go, with the final state and status expected. Faulted and
    // Cancelled differ from Unavailable in the state alone, as the status is Unavailable for all
    // three.
    struct Case {
        RecordingAnalytics::DependencyOutcome outcome;
        State end;
        AnalyticsService::DependencyStatus status;
    };
    using O = RecordingAnalytics::DependencyOutcome;
    using S = AnalyticsService::DependencyStatus;
    const std::vector<Case> cases = {
        {O::Available, State::Completed, S::Available},
        {O::Unavailable, State::Completed, S::Unavailable},
        {O::Faulted, State::Faulted, S::Unavailable},
        {O::Cancelled, State::Cancelled, S::Unavailable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        RecordingAnalytics service;
        service.dependencyOutcome = c.outcome;
        // Two polls answer Running and the third gives the end. The fourth shows that the end
        // state stays put when polled again.
        service.dependencyPolls = 2;
        auto check = service.CheckAndFixDependencies();
        EXPECT_EQ(check->Poll(), State::Running);
        EXPECT_EQ(check->Poll(), State::Running);
        EXPECT_EQ(check->Poll(), c.end);
        EXPECT_EQ(check->Poll(), c.end);
        EXPECT_EQ(check->Status(), c.status);
        // Counts the checks started, not the polls: four polls still make one check.
        EXPECT_EQ(service.dependencyChecks, 1);
    }
}

TEST(RecordingAnalyticsCalls, RecordsInOrderAndInjectedFailuresThrowWithoutRecording) {
    testsupport::TempDir dir("analytics");
    RecordingAnalytics service(dir.path());
    service.LogEvent("a", {{"p", std::string("1")}});
    service.SetUserProperty("k", "v");
    // From here calls throw before they leave any trace: neither the lists nor the file may show
    // event "b" or the value "w".
    service.failCalls = true;
    EXPECT_THROW(service.LogEvent("b"), std::runtime_error);
    EXPECT_THROW(service.SetUserProperty("k", "w"), std::runtime_error);
    service.failCalls = false;
    service.LogEvent("a");
    ASSERT_EQ(service.events.size(), 2u);
    EXPECT_EQ(service.events[0], (RecordingAnalytics::Event{"a", {{"p", std::string("1")}}}));
    EXPECT_EQ(service.Count("a"), 2);
    EXPECT_EQ(service.Count("b"), 0);
    EXPECT_EQ(service.userProperties.at("k"), "v");
    // The two "a" events and the one property. The failed calls would have made it five.
    EXPECT_EQ(ReadLines(dir / AnalyticsService::kFileName).size(), 3u);  // the recorder writes the file too
}

TEST(HostServices, InstallTheLocalRemoteConfigurationAndAnalytics) {
    // Declared before the world, so the world and its services are destroyed while the folder
    // still exists.
    testsupport::TempDir dir("host-services");
    engine::World world;
    engine::InstallHostServices(world, {dir.path(), true, true});
    auto* analytics = world.FindService<AnalyticsService>();
    ASSERT_NE(analytics, nullptr);
    ASSERT_NE(world.FindService<engine::RemoteConfigService>(), nullptr);
    // The file appears directly in the folder handed to the host, with no subfolder between.
    analytics->LogEvent("x");
    EXPECT_EQ(ReadLines(dir / AnalyticsService::kFileName).size(), 1u);
}
