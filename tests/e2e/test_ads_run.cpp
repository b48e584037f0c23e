// The advert stand-in on the real executable: the data folder's ads.json
// scripts the outcomes, a tester's click closes an interactive advert, and
// the state dump's "ads" section lists every request with its outcome.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/AppRun.h"

namespace {

class AdsRun : public ::testing::Test {
protected:
    testsupport::AppRun app{"e2e-ads"};

    nlohmann::json Play(const std::string& adsFile, const std::string& script) {
        app.Write("data/ads.json", adsFile);
        const testsupport::AppResult run = app.Run("ads", script, "--developer");
        EXPECT_TRUE(run.ok()) << "the run failed: " << run.Why();
        return run.dump;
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
