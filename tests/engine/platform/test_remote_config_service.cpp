/*
 * Checks remote configuration from parsing through fetching to typed reads. FetchAsync starts a
 * worker; its result is stored, handed to the completion on the main thread at the next world
 * step, and becomes readable only after Activate, which also writes a copy for the next run. Tests
 * therefore wait for the result, step once and activate, in that order. The scripted service
 * supplies values and outcomes without a file and can hold its worker. The closing tests cover a
 * server that stays silent at shutdown, a pipe and a large file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/RemoteConfigService.h"
#include "engine/platform/ScriptedRemoteConfig.h"
#include "support/TempDir.h"

using engine::ConfigValue;
using engine::RemoteConfigService;
using engine::ScriptedRemoteConfig;
using TaskEnd = RemoteConfigService::TaskEnd;
using Status = RemoteConfigService::FetchStatus;
using Reason = RemoteConfigService::FailureReason;

namespace {

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Steps frames until the running fetch has been handed over (or gives up).
void FinishFetch(engine::World& world, RemoteConfigService& service) {
    // Waiting first means one step is enough: the result is already stored when the frame runs. A
    // failed ASSERT returns from this helper only, and the calling test goes on.
    ASSERT_TRUE(service.WaitForFetchResult());
    world.Step();
    ASSERT_FALSE(service.FetchRunning());
}

class LocalRemoteConfig : public ::testing::Test {
protected:
    testsupport::TempDir dir{"remote-config"};
    engine::World world;
    std::int64_t now = 638000000000000000LL;

    std::unique_ptr<RemoteConfigService> Make() {
        return std::make_unique<RemoteConfigService>(world, dir.path(), [this] { return now; });
    }
};

}  // namespace

TEST(RemoteConfigParse, ValuesKeepTheirKindsAndUnusableOnesAreSkipped) {
    std::string error;
    // An object with some unusable members still returns values, so a filled error does not by
    // itself mean refusal. The number 18446744073709551615 is above the int64 limit of
    // 9223372036854775807 and is kept as a double; null and the array are dropped.
    const auto values = RemoteConfigService::ParseValues(
        R"({"i": 120, "big": 18446744073709551615, "d": 57.8, "t": "com.game", "b": true, "n": null, "a": [1]})", error);
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(values->at("i"), ConfigValue(std::int64_t{120}));
    EXPECT_EQ(values->at("d"), ConfigValue(57.8));
    EXPECT_EQ(values->at("t"), ConfigValue(std::string("com.game")));
    EXPECT_EQ(values->at("b"), ConfigValue(true));
    EXPECT_TRUE(std::holds_alternative<double>(values->at("big")));  // does not fit an int64
    EXPECT_EQ(values->count("n"), 0u);
    EXPECT_EQ(values->count("a"), 0u);
    EXPECT_NE(error.find("a, n"), std::string::npos) << error;  // named in key order
}

TEST(RemoteConfigParse, MalformedOrNonObjectTextIsRefused) {
    // Two of these parse as JSON, the array and 42, but only an object can hold named values, so
    // they are refused as well.
    for (const char* text : {"", "{\"a\": ", "[1, 2]", "42", "not json"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(RemoteConfigService::ParseValues(text, error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

TEST(RemoteConfigReads, TypedReadsFailOnTheWrongKind) {
    struct Case {
        const char* name;
        ConfigValue value;
        std::optional<std::int64_t> asLong;
        std::optional<double> asDouble;
        std::optional<std::string> asText;
        std::optional<bool> asBool;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // A whole-number read of a double drops the fraction toward zero: 57.8 gives 57 and -2.7 gives
    // -2. The value 1e30 is beyond int64, so it reads as a double alone. The text 12 is not turned
    // into a number, and true is not read as 1.
    const std::vector<Case> cases = {
        {"integer", std::int64_t{7}, 7, 7.0, std::nullopt, std::nullopt},
        {"1.9 truncates", 1.9, 1, 1.9, std::nullopt, std::nullopt},
        {"57.8 truncates", 57.8, 57, 57.8, std::nullopt, std::nullopt},
        {"negative truncates toward zero", -2.7, -2, -2.7, std::nullopt, std::nullopt},
        {"too big for a long", 1e30, std::nullopt, 1e30, std::nullopt, std::nullopt},
        {"infinity", inf, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"not a number", std::nan(""), std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"text", std::string("12"), std::nullopt, std::nullopt, std::string("12"), std::nullopt},
        {"bool", true, std::nullopt, std::nullopt, std::nullopt, true},
    };
    engine::World world;
    ScriptedRemoteConfig service(world);
    // Values go in directly and not as JSON text, which has no way to write infinity or NaN.
    for (const auto& c : cases) service.serverValues[c.name] = c.value;
    ASSERT_TRUE(service.FetchAsync({}));
    FinishFetch(world, service);
    ASSERT_TRUE(service.Activate());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(service.GetLong(c.name), c.asLong);
        EXPECT_EQ(service.GetDouble(c.name), c.asDouble);
        EXPECT_EQ(service.GetString(c.name), c.asText);
        EXPECT_EQ(service.GetBool(c.name), c.asBool);
    }
    EXPECT_FALSE(service.GetLong("missing").has_value());
}

TEST_F(LocalRemoteConfig, FetchReadsTheFileOnAWorkerAndCompletesOnTheMainThread) {
    WriteText(dir / RemoteConfigService::kServerFileName, R"({"time_show_inter": 60, "app_id_android": "com.x"})");
    auto service = Make();
    const auto mainThread = std::this_thread::get_id();
    std::vector<TaskEnd> ends;
    std::thread::id completionThread;
    engine::LogCapture log;
    // The completion captures locals by reference, which holds because it runs inside the Step
    // below, while they are alive.
    ASSERT_TRUE(service->FetchAsync([&](TaskEnd end) {
        ends.push_back(end);
        completionThread = std::this_thread::get_id();
        engine::LogInfo("completion ran");
    }));
    EXPECT_TRUE(service->FetchRunning());
    ASSERT_TRUE(service->WaitForFetchResult());
    EXPECT_TRUE(ends.empty());  // stored by the worker, not yet handed over
    world.Step();
    ASSERT_EQ(ends, std::vector<TaskEnd>{TaskEnd::Completed});
    EXPECT_EQ(completionThread, mainThread);
    EXPECT_TRUE(log.Contains("completion ran"));  // the capture is per thread
    EXPECT_EQ(service->Info().status, Status::Success);
    EXPECT_EQ(service->Info().fetchTimeTicks, now);
    // Fetched values count only once activated.
    EXPECT_FALSE(service->GetLong("time_show_inter").has_value());
    ASSERT_TRUE(service->Activate());
    EXPECT_EQ(service->GetLong("time_show_inter"), 60);
    EXPECT_EQ(service->GetString("app_id_android"), "com.x");
    EXPECT_FALSE(service->Activate());  // nothing new fetched
}

TEST_F(LocalRemoteConfig, ActivatedValuesAreKeptForTheNextRun) {
    WriteText(dir / RemoteConfigService::kServerFileName, R"({"lock_update": 1.9, "sale_x2": 1})");
    {
        auto service = Make();
        ASSERT_TRUE(service->FetchAsync({}));
        FinishFetch(world, *service);
        ASSERT_TRUE(service->Activate());
    }
    EXPECT_TRUE(std::filesystem::exists(dir / RemoteConfigService::kActivatedFileName));
    EXPECT_FALSE(std::filesystem::exists(dir / (std::string(RemoteConfigService::kActivatedFileName) + ".tmp")));
    // With the server file gone, the values read next can come from the kept copy alone.
    std::filesystem::remove(dir / RemoteConfigService::kServerFileName);
    auto next = Make();  // a new run, before any fetch
    EXPECT_EQ(next->GetDouble("lock_update"), 1.9);
    EXPECT_EQ(next->GetLong("sale_x2"), 1);
    // The server now holds nothing: its empty set replaces the kept one once activated.
    ASSERT_TRUE(next->FetchAsync({}));
    FinishFetch(world, *next);
    // A missing server file counts as an empty set and a successful fetch, unlike a malformed one,
    // which fails.
    EXPECT_EQ(next->Info().status, Status::Success);
    EXPECT_EQ(next->GetLong("sale_x2"), 1);
    ASSERT_TRUE(next->Activate());
    EXPECT_FALSE(next->GetLong("sale_x2").has_value());
}

TEST_F(LocalRemoteConfig, AMalformedServerFileFailsTheFetchAndKeepsActiveValues) {
    WriteText(dir / RemoteConfigService::kServerFileName, R"({"sale_x2": 1})");
    auto service = Make();
    ASSERT_TRUE(service->FetchAsync({}));
    FinishFetch(world, *service);
    ASSERT_TRUE(service->Activate());
    // Cut off after the colon, so the parse fails. The active values came from the earlier fetch
    // and must outlast this one.
    WriteText(dir / RemoteConfigService::kServerFileName, "{\"sale_x2\": ");
    engine::LogCapture log;
    std::optional<TaskEnd> end;
    ASSERT_TRUE(service->FetchAsync([&](TaskEnd e) { end = e; }));
    FinishFetch(world, *service);
    EXPECT_EQ(end, TaskEnd::Faulted);
    EXPECT_EQ(service->Info().status, Status::Failure);
    EXPECT_EQ(service->Info().reason, Reason::Error);
    EXPECT_EQ(service->Info().fetchTimeTicks, now);  // the last successful fetch's time stays
    EXPECT_TRUE(log.Contains("remote_config.json is not valid JSON"));  // logged on the main thread
    EXPECT_FALSE(service->Activate());
    EXPECT_EQ(service->GetLong("sale_x2"), 1);
}

TEST_F(LocalRemoteConfig, ABrokenKeptCopyIsLoggedAndIgnored) {
    WriteText(dir / RemoteConfigService::kActivatedFileName, "garbage");
    // The capture has to exist before Make, because the kept copy is read, and its damage logged,
    // while the service is built.
    engine::LogCapture log;
    auto service = Make();
    EXPECT_TRUE(log.Contains("cannot be read"));
    EXPECT_TRUE(service->ActiveValues().empty());
}

TEST(ScriptedRemoteConfigOutcomes, EachOutcomeEndsTheTaskAndRecordsTheFetch) {
    struct Case {
        ScriptedRemoteConfig::Outcome outcome;
        TaskEnd end;
        Status status;
        Reason reason;
        bool activates;
    };
    using O = ScriptedRemoteConfig::Outcome;
    // Completed does not promise new values: a Pending fetch ends its task as Completed, yet
    // Activate returns false. Of these six outcomes, only Success gives something to activate.
    const std::vector<Case> cases = {
        {O::Success, TaskEnd::Completed, Status::Success, Reason::None, true},
        {O::Throttled, TaskEnd::Faulted, Status::Failure, Reason::Throttled, false},
        {O::Failure, TaskEnd::Faulted, Status::Failure, Reason::Error, false},
        {O::Pending, TaskEnd::Completed, Status::Pending, Reason::None, false},
        {O::Cancelled, TaskEnd::Cancelled, Status::Pending, Reason::None, false},  // the record stays as it was
        {O::Faulted, TaskEnd::Faulted, Status::Failure, Reason::Error, false},
    };
    // A new world and service for each row, since a record left by one outcome would show through
    // in a row such as Cancelled, which does not change it.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        engine::World world;
        ScriptedRemoteConfig service(world, {}, [] { return std::int64_t{5}; });
        service.outcome = c.outcome;
        service.throttledUntilTicks = 99;
        service.serverValues["k"] = std::int64_t{3};
        std::optional<TaskEnd> end;
        ASSERT_TRUE(service.FetchAsync([&](TaskEnd e) { end = e; }));
        FinishFetch(world, service);
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(service.Info().status, c.status);
        EXPECT_EQ(service.Info().reason, c.reason);
        if (c.outcome == O::Throttled) {
            EXPECT_EQ(service.Info().throttledEndTicks, 99);
        }
        if (c.outcome == O::Success) {
            EXPECT_EQ(service.Info().fetchTimeTicks, 5);
        }
        EXPECT_EQ(service.Activate(), c.activates);
        EXPECT_EQ(service.GetLong("k").has_value(), c.activates);
    }
}

TEST(ScriptedRemoteConfigThreads, ReadsDuringARunningFetchAreSafeAndSeeTheOldValues) {
    engine::World world;
    ScriptedRemoteConfig service(world);
    service.serverValues["k"] = std::int64_t{1};
    ASSERT_TRUE(service.FetchAsync({}));
    FinishFetch(world, service);
    ASSERT_TRUE(service.Activate());

    // Changed while no fetch runs. The value 2 then passes through three stages: fetched while 1
    // is still read, handed over with 1 still active, and read after Activate.
    service.serverValues["k"] = std::int64_t{2};
    // Keeps the worker from finishing until ReleaseFetches, so the 200 frames below run during the
    // fetch and do not race its end.
    service.HoldFetches();
    int completions = 0;
    ASSERT_TRUE(service.FetchAsync([&](TaskEnd) { ++completions; }));
    EXPECT_FALSE(service.FetchAsync({}));  // one at a time
    // The worker is running; the main thread keeps reading and stepping.
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(service.GetLong("k"), 1);
        world.Step();
    }
    EXPECT_TRUE(service.FetchRunning());
    EXPECT_EQ(completions, 0);
    service.ReleaseFetches();
    FinishFetch(world, service);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(service.GetLong("k"), 1);
    ASSERT_TRUE(service.Activate());
    EXPECT_EQ(service.GetLong("k"), 2);
    EXPECT_EQ(service.FetchCount(), 2);
}

TEST(ScriptedRemoteConfigThreads, AServiceGoneWhileItsFetchRunsEndsCleanly) {
    engine::World world;
    auto service = std::make_unique<ScriptedRemoteConfig>(world);
    service->HoldFetches();
    bool called = false;
    ASSERT_TRUE(service->FetchAsync([&](TaskEnd) { called = true; }));
    service.reset();  // releases and joins the worker
    // This step would hand over a result if the destroyed service were still hooked to the world;
    // the completion is dropped instead of being called late.
    world.Step();
    EXPECT_FALSE(called);
}

namespace {

// A server that never answers until the test lets it.
class SilentServer : public RemoteConfigService {
public:
    // Shared by the test, the service and its worker. The mutex guards open; ended is atomic
    // because the test polls it without the lock.
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        bool open = false;
        std::atomic<bool> ended{false};
    };
    SilentServer(engine::World& world, std::shared_ptr<Gate> gate) : RemoteConfigService(world, {}), gate_(gate) {}

protected:
    // The returned function runs on the worker and holds its own share of the gate instead of
    // this, so it can go on after the service is destroyed.
    std::function<FetchResult()> MakeFetch() override {
        return [gate = gate_] {
            std::unique_lock lock(gate->mutex);
            gate->changed.wait(lock, [&] { return gate->open; });
            gate->ended = true;
            return FetchResult{};
        };
    }

private:
    std::shared_ptr<Gate> gate_;
};

}  // namespace

TEST(RemoteConfigQuit, AFetchThatNeverEndsHoldsUpTheQuitForAboutASecondAtMost) {
    auto gate = std::make_shared<SilentServer::Gate>();
    {
        engine::World world;
        auto service = std::make_unique<SilentServer>(world, gate);
        ASSERT_TRUE(service->FetchAsync({}));
        engine::LogCapture log;
        const auto start = std::chrono::steady_clock::now();
        service.reset();
        const auto waited = std::chrono::steady_clock::now() - start;
        // The lower bound shows that the service does give the worker time to end; the upper bound
        // shows that it stops waiting, with room for a slow machine.
        EXPECT_GE(waited, std::chrono::milliseconds(900));
        EXPECT_LT(waited, std::chrono::milliseconds(1800));
        EXPECT_TRUE(log.Contains("left to end on its own"));
    }
    {
        // Set under the mutex and followed by the notify: without the lock the worker could test
        // open, miss the change and then sleep through the wake.
        std::lock_guard lock(gate->mutex);
        gate->open = true;
    }
    gate->changed.notify_all();
    for (int i = 0; i < 500 && !gate->ended; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(gate->ended);  // the worker left behind still ends, with nothing of the service to touch
}

TEST_F(LocalRemoteConfig, APipeInPlaceOfTheServerFileFailsTheFetchAtOnce) {
    const auto file = dir / RemoteConfigService::kServerFileName;
    // Opening a pipe for reading normally blocks until another side opens it for writing, so a
    // plain open would hang the worker.
    ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
    auto service = Make();
    std::vector<TaskEnd> ends;
    engine::LogCapture log;
    ASSERT_TRUE(service->FetchAsync([&](TaskEnd end) { ends.push_back(end); }));
    ASSERT_TRUE(service->WaitForFetchResult(2000));
    world.Step();
    EXPECT_EQ(ends, std::vector<TaskEnd>{TaskEnd::Faulted});
    EXPECT_TRUE(log.Contains("cannot read"));
}

TEST_F(LocalRemoteConfig, ALargeServerFileIsReadKeptAndReadBackWhole) {
    std::string text = "{";
    // Builds k0 with value 0, k1 with value 1 and so on up to k39999; the comma is left out for
    // the first entry, where i is 0.
    for (int i = 0; i < 40000; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    text += "}";
    WriteText(dir / RemoteConfigService::kServerFileName, text);
    {
        auto service = Make();
        ASSERT_TRUE(service->FetchAsync({}));
        FinishFetch(world, *service);
        ASSERT_TRUE(service->Activate());
        EXPECT_EQ(service->ActiveValues().size(), 40000u);
    }
    auto next = Make();  // the kept copy, read at start
    EXPECT_EQ(next->ActiveValues().size(), 40000u);
    // The last entry written: its value shows that the end of the copy came back, as well as the
    // right number of entries.
    EXPECT_EQ(next->GetLong("k39999"), 39999);
}
