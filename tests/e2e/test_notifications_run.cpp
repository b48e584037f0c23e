// Three runs of the real executable on one data folder, the device's clock a
// day apart: the come-back reminders are scheduled at every start, and the
// one that fell due while the game was closed is delivered once.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/AppRun.h"

namespace {

class NotificationsRun : public ::testing::Test {
protected:
    testsupport::AppRun app{"e2e-notifications"};

    nlohmann::json RunAt(const std::string& deviceTime) {
        testsupport::RunOptions options;
        options.name = "at-" + deviceTime.substr(0, 13);
        options.deviceTime = deviceTime;
        options.flags = "--frames 240";
        testsupport::AppResult run = app.Run(options);
        EXPECT_TRUE(run.ok()) << run.Why();
        return run.dump["notifications"];
    }
};

int CountId(const nlohmann::json& list, int id) {
    int n = 0;
    for (const auto& e : list) n += e["id"] == id ? 1 : 0;
    return n;
}

TEST_F(NotificationsRun, TheRemindersCountFromEachStartAndADueOneIsDeliveredOnce) {
    nlohmann::json first = RunAt("2026-01-03T17:00:00");
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(first["initialized"], true);
    ASSERT_EQ(first["scheduled"].size(), 14u);
    EXPECT_EQ(first["scheduled"][0]["id"], 1001);
    EXPECT_EQ(first["scheduled"][0]["time"].get<std::string>().substr(0, 16), "2026-01-04T17:00");
    EXPECT_TRUE(first["delivered"].empty());
    EXPECT_TRUE(std::filesystem::exists(app.dataDir() / "notifications.bin"));

    nlohmann::json second = RunAt("2026-01-04T18:00:00");
    ASSERT_EQ(CountId(second["delivered"], 1001), 1);
    EXPECT_EQ(second["delivered"][0]["whileClosed"], true);
    ASSERT_EQ(second["scheduled"].size(), 14u);
    EXPECT_EQ(second["scheduled"][0]["time"].get<std::string>().substr(0, 16), "2026-01-05T18:00");

    nlohmann::json third = RunAt("2026-01-04T19:00:00");
    EXPECT_EQ(CountId(third["delivered"], 1001), 1);
    EXPECT_EQ(third["scheduled"].size(), 14u);
}

}  // namespace
