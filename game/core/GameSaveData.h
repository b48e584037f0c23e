#pragma once
// The main save record: balances, day and advert counters, today's
// daily-mission progress and a few dates. Stored as one JSON text under
// "SAVE_GAME_DATA"; members are written in the order below.
#include <map>

#include "engine/serial/DateTime.h"

namespace game {

struct DailyTaskData {
    int number_ = 0;
    bool isClaimed_ = false;

    template <class V>
    void Fields(V& v) {
        v("n", number_);
        v("ic", isClaimed_);
    }
};

struct GameSaveData {
    int playedDay_public = 0;  // written first as "playedDay_": the same value as playedDay_
    int codeVersion_ = 0;
    int stone_0_ = 0, stone_1_ = 0, stone_2_ = 0, stone_3_ = 0, stone_4_ = 0, stone_5_ = 0, stone_6_ = 0;
    bool isGetFreeVideoReward_ = false;
    bool isUnlockAds_ = false;
    int get_online_reward_counter_ = -1;
    int get_online_reward_counter_video_ = -1;
    int freeRevival_ = 0;
    int commonkey_ = 0;
    int epickey_ = 0;
    int ticket_spin_ = 0;
    int marev_ = 0;
    int diamond_ = 0;
    bool buffgold_ = false;
    int dayLogin_ = 0;
    int playedDay_ = 0;
    int ratingCounter_ = 0;
    int rewardVideoView_ = 0;
    bool doubleDailyTaskReward_ = false;
    bool refreshDailyTaskReward_ = false;
    int dailyDiamondRemain_ = 0;
    int glacenAdsWatched_ = 0;
    int futureAdsWatched_ = 0;
    int glacen3AdsWatched_ = 0;
    int blueOstrakAdsWatched_ = 0;
    int totalAdsWatched_ = 0;
    int totalIapPurchased_ = 0;
    std::map<int, DailyTaskData> dailyTask_;
    int lastHeroChoose_ = 0;
    engine::DateTime lastLogin_{};  // the zero date until the first new-day reset
    engine::DateTime lastFreeCasino_{};
    engine::DateTime starterPackTime_{};

    // A new record as the game makes one: counters at -1, the casino a year
    // back, the starter-pack window opening now.
    static GameSaveData Create();
    // Puts the record into its first-launch state.
    void InitData();

    // The member of stone tier t (0..6); null for any other tier.
    [[nodiscard]] int* StoneSlot(int tier);

    template <class V>
    void Fields(V& v) {
        playedDay_public = playedDay_;
        v("playedDay_", playedDay_public);
        v("cv", codeVersion_);
        v("stone_0", stone_0_);
        v("stone_1", stone_1_);
        v("stone_2", stone_2_);
        v("stone_3", stone_3_);
        v("stone_4", stone_4_);
        v("stone_5", stone_5_);
        v("stone_6", stone_6_);
        v("isGetFreeVideoReward", isGetFreeVideoReward_);
        v("isUnlockAds", isUnlockAds_);
        v("get_online_reward_counter", get_online_reward_counter_);
        v("get_online_reward_counter_video", get_online_reward_counter_video_);
        v("freeRevival", freeRevival_);
        v("commonkey", commonkey_);
        v("epickey", epickey_);
        v("ticket_spin", ticket_spin_);
        v("marev", marev_);
        v("diamond", diamond_);
        v("buffgold", buffgold_);
        v("dayLogin", dayLogin_);
        v("playedDay", playedDay_);
        v("ratingCounter", ratingCounter_);
        v("rewardVideoView", rewardVideoView_);
        v("doubleDailyTaskReward", doubleDailyTaskReward_);
        v("refreshDailyTaskReward", refreshDailyTaskReward_);
        v("dailyDiamondRemain", dailyDiamondRemain_);
        v("glacenAdsWatched", glacenAdsWatched_);
        v("futureAdsWatched", futureAdsWatched_);
        v("glacen3AdsWatched", glacen3AdsWatched_);
        v("blueOstrakAdsWatched", blueOstrakAdsWatched_);
        v("totalAdsWatched", totalAdsWatched_);
        v("totalIapPurchased", totalIapPurchased_);
        v("dt", dailyTask_);
        v("lastHeroChoose", lastHeroChoose_);
        v("lastLogin", lastLogin_);
        v("lastFreeCasino", lastFreeCasino_);
        v("starterPackTime", starterPackTime_);
    }
};

}  // namespace game
