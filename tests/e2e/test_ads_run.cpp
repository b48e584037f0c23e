// The advert stand-in on the real executable: the data folder's ads.json
// scripts the outcomes, a tester's click closes an interactive advert, and
// the state dump's "ads" section lists every request with its outcome.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

namespace {

class AdsRun : public ::testing::Test {
protected:
    testsupport::TempDir dir{"e2e-ads"};

    nlohmann::json Play(const std::string& adsFile, const std::string& script) {
        std::filesystem::create_directories(dir / "data");
        std::ofstream(dir / "data" / "ads.json") << adsFile;
        std::ofstream(dir / "script.json") << script;
        const std::string command = "cd '" + dir.path().string() + "' && '" + std::string(BRAWL_APP_PATH) +
                                    "' --headless --developer --data-dir data --device-time 2026-01-03T17:00:00"
                                    " --script script.json --dump-state dump.json 2> stderr.txt";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run failed";
        std::ifstream in(dir / "dump.json");
        return nlohmann::json::parse(in, nullptr, false);
    }
};

}  // namespace

TEST_F(AdsRun, ScriptedOutcomesFromTheDataFolderAreRecordedInTheDump) {
    const nlohmann::json dump = Play(R"({"delay": 0.5, "showSeconds": 1, "outcomes": ["skipped", "failed_to_show"]})",
                                     R"({"steps":[
        {"wait": 60},
        {"debugAction": "ShowRewardedVideo"}, {"wait": 120},
        {"debugAction": "ShowRewardedVideo"}, {"wait": 60},
        {"debugAction": "ShowRewardedVideo"}, {"wait": 120}
    ]})");
    ASSERT_FALSE(dump.is_discarded());
    const auto& requests = dump["ads"]["requests"];
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0]["outcome"], "skipped");
    EXPECT_EQ(requests[1]["outcome"], "failed_to_show");
    EXPECT_EQ(requests[2]["outcome"], "completed");
    EXPECT_EQ(requests[2]["placement"], "Developer");
    EXPECT_EQ(dump["ads"]["video"], "none");
}

TEST_F(AdsRun, AnInteractiveAdvertWaitsForTheClick) {
    const nlohmann::json dump = Play(R"({"delay": 0.5, "showSeconds": 1, "outcome": "interactive"})",
                                     R"({"steps":[
        {"wait": 60},
        {"debugAction": "ShowRewardedVideo"},
        {"waitUntil": {"object": "AdvertCanvas/Panel/BtnClose"}, "maxFrames": 120},
        {"wait": 300},
        {"click": "AdvertCanvas/Panel/BtnClose"},
        {"wait": 5}
    ]})");
    ASSERT_FALSE(dump.is_discarded());
    ASSERT_EQ(dump["ads"]["requests"].size(), 1u);
    EXPECT_EQ(dump["ads"]["requests"][0]["outcome"], "completed");
    // The earned video counted toward the next interstitial's cool-down.
    EXPECT_GT(dump["ads"]["timeShowInter"].get<double>(), 100.0);
}
