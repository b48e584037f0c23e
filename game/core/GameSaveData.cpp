/*
 * Makes and resets the save record. Create starts from the member defaults and adds two dates,
 * while InitData overwrites an existing record in place.
 */
#include "game/core/GameSaveData.h"

#include "game/core/DateTimeHelper.h"

namespace game {

GameSaveData GameSaveData::Create() {
    GameSaveData record;
    const engine::DateTime now = DateTimeHelper::GetTimeNow();
    record.lastFreeCasino_ = now.AddYears(-1);
    // The member default is the zero date, so the year test tells an unset date from a real one.
    if (record.starterPackTime_.Year() < 2000) record.starterPackTime_ = now;
    return record;
}

// Resets just the members named here; others, such as isUnlockAds_, dailyTask_ and lastLogin_,
// keep their values.
void GameSaveData::InitData() {
    stone_0_ = stone_1_ = stone_2_ = stone_3_ = stone_4_ = stone_5_ = stone_6_ = 0;
    commonkey_ = epickey_ = marev_ = ticket_spin_ = diamond_ = freeRevival_ = 0;
    dayLogin_ = rewardVideoView_ = lastHeroChoose_ = playedDay_ = 0;
    isGetFreeVideoReward_ = false;
    get_online_reward_counter_ = -1;
    get_online_reward_counter_video_ = -1;
    const engine::DateTime now = DateTimeHelper::GetTimeNow();
    lastFreeCasino_ = now.AddYears(-1);
    starterPackTime_ = now;
}

int* GameSaveData::StoneSlot(int tier) {
    switch (tier) {
        case 0: return &stone_0_;
        case 1: return &stone_1_;
        case 2: return &stone_2_;
        case 3: return &stone_3_;
        case 4: return &stone_4_;
        case 5: return &stone_5_;
        case 6: return &stone_6_;
        default: return nullptr;
    }
}

}  // namespace game
