/*
 * Checks how remote configuration values reach the game: which built-in default applies, when a
 * served value replaces it, and what gets logged on the way. The fixture puts a scripted server
 * and a recording analytics service into a World, and reads go through the RemoteConfig held by
 * AnalyticsManager. A fetch runs on a worker that merely stores its result; the next World::Step
 * delivers it on the main thread. Tests therefore wait for the result first and step afterwards.
 * Some use the whole start-up routine, others connect the service by hand and run a fetch and
 * Activate per case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/platform/RecordingAnalytics.h"
#include "engine/platform/ScriptedRemoteConfig.h"
#include "engine/serial/DateTime.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RemoteConfig.h"

using namespace game;
using engine::ConfigValue;
using Outcome = engine::ScriptedRemoteConfig::Outcome;

namespace {

// Serves as the scripted server's clock, so the fetch time in the log text can be predicted
// exactly.
constexpr std::int64_t kFetchTicks = 639030564000000000LL;

class Remote : public ::testing::Test {
protected:
    engine::World world;
    // Non-owning: the world takes over both services through unique_ptr, so these pointers are
    // good for as long as the world is.
    engine::ScriptedRemoteConfig* server = nullptr;
    engine::RecordingAnalytics* analytics = nullptr;

    void SetUp() override {
        // Registered under the interface type, so SetService hands back the interface and the cast
        // recovers the scripted class with its test controls.
        server = &static_cast<engine::ScriptedRemoteConfig&>(world.SetService<engine::RemoteConfigService>(
            std::make_unique<engine::ScriptedRemoteConfig>(world, std::filesystem::path{}, [] { return kFetchTicks; })));
        analytics = &static_cast<engine::RecordingAnalytics&>(
            world.SetService<engine::AnalyticsService>(std::make_unique<engine::RecordingAnalytics>()));
    }
    RemoteConfig& remote() { return AnalyticsManager::instance().remote; }
    // Runs the start-up routine and the fetch to their ends.
    void StartUp() {
        // The loop gives initialisation up to ten frames. A fetch still running is then waited for
        // and followed by one Step, because the result is not applied before a frame runs. A
        // failed ASSERT leaves this helper only; the calling test carries on with its own checks.
        AnalyticsManager::instance().OnStartAnalytics();
        for (int i = 0; i < 10 && !AnalyticsManager::instance().IsInit; ++i) world.Step();
        ASSERT_TRUE(AnalyticsManager::instance().IsInit);
        if (server->FetchRunning()) {
            ASSERT_TRUE(server->WaitForFetchResult());
            world.Step();
        }
    }
};

}  // namespace

TEST_F(Remote, EveryKeyHasItsBuiltInDefault) {
    // Map equality is strict both ways: a missing key, an additional key or a number held as text
    // fails the test, since variants compare the stored type before the value.
    const std::map<std::string, std::variant<long, std::string>> expected = {
        {"time_show_inter", 120L},   {"level_show_inter", 0L}, {"version_current", 0L},
        {"lock_update", 0L},         {"sale_x2", 0L},          {"tutorial_skip_ad", 0L},
        {"test_iap", 1L},            {"base_coin_win", 1500L}, {"base_coinmap_win", 500L},
        {"xcoin_win", 200L},         {"show_pack_ingame", 5L}, {"idpack_x2", 1L},
        {"app_id_android", std::string(RemoteValue::APPID_ANDROID)},
        {"app_id", std::string(RemoteValue::APPID)},
        {"show_inter", 0L},          {"lock_luckycard", 1L},   {"rate_popup_free", 3L},
        {"random_fragment", 0L},     {"show_att", 0L},         {"level_show_att", 1L},
        {"lock_feature", 1L},
    };
    EXPECT_EQ(remote().defaults, expected);
}

TEST_F(Remote, FirstLaunchWithoutAnyServiceReadsTheDefaults) {
    RemoteConfig& r = remote();  // the manager is not initialised
    // Set on the server but never fetched, so neither the 9 nor the 99.0 may show up in the reads
    // below.
    server->serverValues = {{"base_coin_win", std::int64_t{9}}, {"version_current", 99.0}};
    EXPECT_EQ(r.base_CoinWin(), 1500);
    EXPECT_EQ(r.base_CoinMapWin(), 500);
    EXPECT_EQ(r.xCoin_Win(), 200);
    EXPECT_EQ(r.TimeShowInter(), 120);
    EXPECT_EQ(r.LevelShowInter(), 0);
    EXPECT_EQ(r.ShowPackInGame(), 5);
    EXPECT_EQ(r.GetIDPackX2(), 1);
    EXPECT_FALSE(r.isSaleX2());
    EXPECT_FALSE(r.isTutorial_SkipAd());
    EXPECT_TRUE(r.isTest_IAP());
    // The table above holds 1 for lock_feature, yet this getter is expected to answer false, the
    // opposite of isTest_IAP with its 1.
    EXPECT_FALSE(r.isLockFeature());
    EXPECT_EQ(r.GetDoubleValue(RemoteKey::VersionCurrent, RemoteValue::VersionCurrent), 0.0);
    EXPECT_EQ(r.app_id_android(), RemoteValue::APPID_ANDROID);
}

TEST_F(Remote, ServedValuesReplaceTheDefaultsOnlyWhenTheyFitTheirType) {
    // The reader is stored as a function because the getters return different types; the lambdas
    // widen them to long so that one comparison serves every row.
    struct Case {
        const char* name;
        const char* key;
        ConfigValue served;
        std::function<long(const RemoteConfig&)> read;
        long expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Braces allow only conversions that cannot lose a value, so a getter changed to return a
    // double would no longer compile here.
    auto coinWin = [](const RemoteConfig& r) { return long{r.base_CoinWin()}; };
    auto timeInter = [](const RemoteConfig& r) { return long{r.TimeShowInter()}; };
    auto saleX2 = [](const RemoteConfig& r) { return long{r.isSaleX2()}; };
    auto skipAd = [](const RemoteConfig& r) { return long{r.isTutorial_SkipAd()}; };
    auto testIap = [](const RemoteConfig& r) { return long{r.isTest_IAP()}; };
    // A fraction is cut off, not rounded: 57.8 gives 57, and a sale_x2 of 1.5 becomes 1 and counts
    // as on. A number that does not fit falls back to the default instead of wrapping: 5000000000
    // exceeds the 32-bit maximum of 2147483647, so 1500 stays. Text and bools are not converted to
    // numbers, even when the text is "90".
    const std::vector<Case> cases = {
        {"integer", "base_coin_win", std::int64_t{2500}, coinWin, 2500},
        {"1.9 narrows to 1", "base_coin_win", 1.9, coinWin, 1},
        {"57.8 narrows to 57", "time_show_inter", 57.8, timeInter, 57},
        {"too big for 32 bits", "base_coin_win", std::int64_t{5000000000LL}, coinWin, 1500},
        {"too big for a long", "base_coin_win", 1e300, coinWin, 1500},
        {"infinite", "time_show_inter", inf, timeInter, 120},
        {"not a number", "time_show_inter", std::nan(""), timeInter, 120},
        {"text for a number", "time_show_inter", std::string("90"), timeInter, 120},
        {"bool for a number", "base_coin_win", true, coinWin, 1500},
        {"sale_x2 of 1 is on", "sale_x2", std::int64_t{1}, saleX2, 1},
        {"sale_x2 of 2 is off", "sale_x2", std::int64_t{2}, saleX2, 0},
        {"sale_x2 of 1.5 is on (integer part)", "sale_x2", 1.5, saleX2, 1},
        {"tutorial_skip_ad of 1", "tutorial_skip_ad", std::int64_t{1}, skipAd, 1},
        {"test_iap of 0", "test_iap", std::int64_t{0}, testIap, 0},
    };
    // Marks the manager ready and connects the reads directly instead of calling StartUp, so that
    // each pass of the loop can drive a fetch of its own.
    AnalyticsManager::instance().IsInit = true;
    remote().ConnectService();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning replaces the whole table, so the server offers nothing from an earlier case.
        server->serverValues = {{c.key, c.served}};
        // The order is fixed: start the fetch, wait for the worker's result, let a frame deliver
        // it, then activate the values before reading them.
        ASSERT_TRUE(server->FetchAsync({}));
        ASSERT_TRUE(server->WaitForFetchResult());
        world.Step();
        ASSERT_TRUE(server->Activate());
        EXPECT_EQ(c.read(remote()), c.expected);
    }
}

TEST_F(Remote, DoubleReadsKeepTheFractionForTheBootToTruncate) {
    server->serverValues = {{"version_current", 57.8}, {"lock_update", 1.9}, {"idpack_x2", std::int64_t{3}}};
    // There is no Activate call in this test, so the start-up path itself has to make the fetched
    // values live by the time StartUp returns.
    StartUp();
    // Exact comparison is fine here, as the double is handed through without any arithmetic.
    EXPECT_EQ(remote().GetDoubleValue(RemoteKey::VersionCurrent, RemoteValue::VersionCurrent), 57.8);
    EXPECT_EQ(static_cast<int>(remote().GetDoubleValue(RemoteKey::LockUpdate, RemoteValue::LockUpdate)), 1);
    EXPECT_EQ(remote().GetIDPackX2(), 3);
    EXPECT_EQ(remote().GetDoubleValue("idpack_x2", 0), 3.0);  // integers read as doubles too
}

TEST_F(Remote, TheApplicationIdMustLookLikeOne) {
    struct Case {
        std::string served;
        std::string expected;
    };
    const std::string builtIn = RemoteValue::APPID_ANDROID;
    // Letters, digits, underscores and dots pass. A space, a slash or the characters of a URL
    // query make the whole value fall back to the built-in id; it is not trimmed or repaired.
    const std::vector<Case> cases = {
        {"com.other_game.v2", "com.other_game.v2"},
        {"com.x&referrer=evil", builtIn},
        {"com.x/../y", builtIn},
        {"", builtIn},
        {"com x", builtIn},
    };
    AnalyticsManager::instance().IsInit = true;
    remote().ConnectService();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.served);
        server->serverValues = {{"app_id_android", c.served}};
        ASSERT_TRUE(server->FetchAsync({}));
        ASSERT_TRUE(server->WaitForFetchResult());
        world.Step();
        ASSERT_TRUE(server->Activate());
        // Created after the fetch, so it captures just what the read itself logs.
        engine::LogCapture log;
        EXPECT_EQ(remote().app_id_android(), c.expected);
        // Expected and served differ exactly in the rejected cases, so this demands the message
        // there and its absence for the accepted id.
        EXPECT_EQ(log.Contains("not an application id"), c.expected != c.served);
    }
}

TEST_F(Remote, AFailedFetchKeepsEveryReadAtItsDefault) {
    server->outcome = Outcome::Failure;
    server->serverValues = {{"base_coin_win", std::int64_t{9}}, {"sale_x2", std::int64_t{1}}};
    StartUp();
    // IsInit means that the fetch has been dealt with, not that it succeeded; code waiting for it
    // is released after a failure too.
    EXPECT_TRUE(remote().IsInit);
    EXPECT_EQ(remote().base_CoinWin(), 1500);
    EXPECT_FALSE(remote().isSaleX2());
}

TEST_F(Remote, AThrowingServiceReadGivesTheDefaultSilently) {
    AnalyticsManager::instance().IsInit = true;
    // Replaces the lookup with one that throws for every key. The exception must not reach the
    // caller.
    remote().service = [](const std::string&) -> std::optional<RemoteConfig::Value> { throw std::runtime_error("x"); };
    engine::LogCapture log;
    EXPECT_EQ(remote().TimeShowInter(), 120);
    // The key has an entry in the defaults table, but the fallback passed by the caller is what
    // comes back.
    EXPECT_EQ(remote().GetStringValue("app_id_android", "d"), "d");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Remote, TheCompletionLogsEachOutcomeOnTheMainThread) {
    struct Case {
        Outcome outcome;
        std::vector<std::string> lines;
    };
    const std::string fetchTime = engine::DateTime(kFetchTicks).ToRoundTripString();
    // Ticks are 100 nanoseconds long, so 36000000000 of them are 3600 seconds: the throttle ends
    // one hour after the fetch.
    const std::int64_t throttleEnd = kFetchTicks + 36000000000LL;
    const std::string throttleText = engine::DateTime(throttleEnd).ToRoundTripString();
    // The first line tells how the fetch task ended and the second what the service reports about
    // the fetch. The two can disagree: Pending logs a completed task and then a call still
    // pending. Failure and Faulted give the same pair.
    const std::vector<Case> cases = {
        {Outcome::Success,
         {"Fetch completed successfully!", "Remote data loaded and ready (last fetch time " + fetchTime + ")."}},
        {Outcome::Throttled, {"Fetch encountered an error.", "Fetch throttled until " + throttleText}},
        {Outcome::Failure, {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
        {Outcome::Pending, {"Fetch completed successfully!", "Latest Fetch call still pending."}},
        {Outcome::Cancelled, {"Fetch canceled.", "Latest Fetch call still pending."}},
        {Outcome::Faulted, {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        // A new world per outcome brings a new server, and the IsInit check before the Step
        // confirms that the remote state has started over as well.
        engine::World fresh;
        auto& scripted = static_cast<engine::ScriptedRemoteConfig&>(fresh.SetService<engine::RemoteConfigService>(
            std::make_unique<engine::ScriptedRemoteConfig>(fresh, std::filesystem::path{}, [] { return kFetchTicks; })));
        fresh.SetService<engine::AnalyticsService>(std::make_unique<engine::RecordingAnalytics>());
        scripted.outcome = c.outcome;
        scripted.throttledUntilTicks = throttleEnd;
        engine::LogCapture log;  // this thread's lines only
        AnalyticsManager::instance().OnStartAnalytics();
        ASSERT_TRUE(AnalyticsManager::instance().IsInit);
        EXPECT_FALSE(log.Contains("Fetch"));  // nothing before the hand-over
        ASSERT_TRUE(scripted.WaitForFetchResult());
        // The worker has finished, but without a frame nothing has been applied or logged as
        // complete.
        EXPECT_FALSE(AnalyticsManager::instance().remote.IsInit);
        fresh.Step();
        std::vector<std::string> fetchLines;
        // rfind with position 0 tests for a prefix. The filter drops unrelated lines, among them
        // the one tagged [RemoteConfig], which is checked separately below.
        for (const auto& line : log.Lines())
            if (line.text.rfind("Fetch", 0) == 0 || line.text.rfind("Remote data", 0) == 0 ||
                line.text.rfind("Latest", 0) == 0)
                fetchLines.push_back(line.text);
        EXPECT_EQ(fetchLines, c.lines);
        EXPECT_TRUE(AnalyticsManager::instance().remote.IsInit);
        EXPECT_TRUE(log.Contains("[RemoteConfig] remote configuration started"));
    }
}

TEST_F(Remote, ReadsDuringARunningFetchAreSafeAndTheValuesArriveOnTheMainThread) {
    server->serverValues = {{"base_coin_win", std::int64_t{2000}}};
    // Has to come before start-up, which begins the fetch; a later hold could miss a worker that
    // has already finished.
    server->HoldFetches();
    AnalyticsManager::instance().OnStartAnalytics();
    ASSERT_TRUE(AnalyticsManager::instance().IsInit);
    ASSERT_TRUE(server->FetchRunning());
    for (int i = 0; i < 120; ++i) {  // two seconds of frames with the worker still running
        EXPECT_EQ(remote().base_CoinWin(), 1500);
        world.Step();
    }
    EXPECT_FALSE(remote().IsInit);
    server->ReleaseFetches();
    ASSERT_TRUE(server->WaitForFetchResult());
    EXPECT_EQ(remote().base_CoinWin(), 1500);  // stored by the worker, applied only by the frame
    world.Step();
    EXPECT_TRUE(remote().IsInit);
    EXPECT_EQ(remote().base_CoinWin(), 2000);
    // Still one after 121 frames, so stepping the world does not start further fetches.
    EXPECT_EQ(server->FetchCount(), 1);  // one fetch per run
}

TEST_F(Remote, ATestHookInstalledBeforeStartUpIsKept) {
    AnalyticsManager::instance().IsInit = true;
    // Answers for a single key and returns nullopt for others, which means that the service has no
    // value.
    remote().service = [](const std::string& key) -> std::optional<RemoteConfig::Value> {
        if (key == RemoteKey::VersionCurrent) return 16.0;
        return std::nullopt;
    };
    AnalyticsManager::instance().OnStartAnalytics();
    // The fallback passed here and the built-in default are both 0, so 16.0 shows that start-up
    // did not replace the hook with the server's own lookup.
    EXPECT_EQ(remote().GetDoubleValue(RemoteKey::VersionCurrent, 0), 16.0);
}
