/*
 * Pins down the saved game record as JSON text and how that text is loaded and stored.
 * GameSaveData is first checked alone: its starting values, then the exact text it writes and
 * reads back. The later tests go through the DataManager singleton, which keeps the text in
 * PlayerPrefs under kSaveKey. The fixture supplies the world and a fixed +07:00 local offset,
 * since the record writes some of its times with an offset.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serial/JsonRecord.h"
#include "game/core/DataManager.h"
#include "game/core/GameSaveData.h"

using namespace game;

namespace {

class SaveRecord : public ::testing::Test {
protected:
    engine::World world;
    // Read while the fixture is built, so before SetUp replaces the offset; TearDown can then put
    // back the value that was in force.
    engine::TimeSpan previousOffset = engine::DateTime::LocalOffset();
    void SetUp() override { engine::DateTime::SetLocalOffset(engine::TimeSpan(7, 0, 0)); }
    void TearDown() override { engine::DateTime::SetLocalOffset(previousOffset); }
};

constexpr const char* kGolden =
    R"({"playedDay_":3,"cv":0,"stone_0":1,"stone_1":0,"stone_2":0,"stone_3":0,"stone_4":0,"stone_5":0,)"
    R"("stone_6":7,"isGetFreeVideoReward":false,"isUnlockAds":true,"get_online_reward_counter":-1,)"
    R"("get_online_reward_counter_video":-1,"freeRevival":2,"commonkey":0,"epickey":0,"ticket_spin":0,)"
    R"("marev":1500,"diamond":25,"buffgold":false,"dayLogin":0,"playedDay":3,"ratingCounter":0,)"
    R"("rewardVideoView":0,"doubleDailyTaskReward":false,"refreshDailyTaskReward":false,"dailyDiamondRemain":0,)"
    R"("glacenAdsWatched":0,"futureAdsWatched":0,"glacen3AdsWatched":0,"blueOstrakAdsWatched":0,)"
    R"("totalAdsWatched":0,"totalIapPurchased":0,"dt":{"0":{"n":2,"ic":false},"13":{"n":1,"ic":true}},)"
    R"("lastHeroChoose":0,"lastLogin":"0001-01-01T00:00:00","lastFreeCasino":"2025-01-03T17:00:00+07:00",)"
    R"("starterPackTime":"2026-01-03T17:00:00.25+07:00"})";

}  // namespace

TEST_F(SaveRecord, FreshRecordStartsAsAFirstLaunch) {
    GameSaveData r = GameSaveData::Create();
    r.InitData();
    EXPECT_EQ(r.marev_, 0);
    EXPECT_EQ(r.get_online_reward_counter_, -1);
    EXPECT_EQ(r.get_online_reward_counter_video_, -1);
    EXPECT_EQ(r.starterPackTime_.Year(), 2026);
    EXPECT_EQ(r.lastFreeCasino_.Year(), 2025);
    EXPECT_EQ(r.lastLogin_.Ticks(), 0);
}

TEST_F(SaveRecord, WritesTheGoldenTextInMemberOrder) {
    GameSaveData r = GameSaveData::Create();
    r.stone_0_ = 1;
    r.stone_6_ = 7;
    r.isUnlockAds_ = true;
    r.freeRevival_ = 2;
    r.marev_ = 1500;
    r.diamond_ = 25;
    r.playedDay_ = 3;
    // Task 13 goes in before task 0, yet the expected dt object lists 0 first: the order comes
    // from the key, not from insertion.
    r.dailyTask_[13] = {1, true};
    r.dailyTask_[0] = {2, false};
    // 250 ms is written as .25, with the trailing zero dropped.
    r.starterPackTime_ = r.starterPackTime_.AddMilliseconds(250);
    EXPECT_EQ(engine::ToJsonText(r), kGolden);

    GameSaveData back = GameSaveData::Create();
    ASSERT_TRUE(engine::ReadInto(std::string_view(kGolden), back));
    EXPECT_EQ(engine::ToJsonText(back), kGolden);
    EXPECT_EQ(back.dailyTask_.at(13).number_, 1);
    EXPECT_TRUE(back.dailyTask_.at(13).isClaimed_);
}

struct StoredCase {
    const char* name;
    const char* stored;  // null: no key
    int expectedCoins;
    bool backedUp;
};

TEST_F(SaveRecord, LoadingTheStoredText) {
    // The third text is exactly ten characters long and also cut short, yet leaves no backup: at
    // that length it counts as no save. The damaged text is longer, so it leaves a .backup key,
    // and the 700 that could be read before the break is not kept.
    const std::vector<StoredCase> cases = {
        {"absent", nullptr, 0, false},
        {"empty", "", 0, false},
        {"ten characters or fewer", R"({"marev":5)", 0, false},
        {"members in any order, unknown ones and type annotations ignored",
         R"({"$type":"Evil.Type, Assembly","diamond":4,"somethingNew":[1,2],"marev":700})", 700, false},
        {"damaged", R"({"marev":700,"diamond":)", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteAll();
        if (c.stored != nullptr) engine::PlayerPrefs::SetString(DataManager::kSaveKey, c.stored);
        DataManager& data = DataManager::I();
        data.LoadSaveGameData();
        EXPECT_EQ(data.marev(), c.expectedCoins);
        EXPECT_EQ(data.get_online_reward_counter(), -1);
        EXPECT_EQ(engine::PlayerPrefs::HasKey(std::string(DataManager::kSaveKey) + ".backup"), c.backedUp);
    }
}

TEST_F(SaveRecord, ShortTextsAreNeverStored) {
    DataManager& data = DataManager::I();
    data.Init(nullptr);
    data.SaveGameData();
    const std::string text = engine::PlayerPrefs::GetString(DataManager::kSaveKey);
    // Loading takes ten characters or fewer for no save, so a shorter text would be lost at the
    // next load.
    EXPECT_GT(text.size(), 10u);
    EXPECT_EQ(text.rfind("{\"playedDay_\":0,\"cv\":0,", 0), 0u);
}
