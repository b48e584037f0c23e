#pragma once
// The player data store: the one owner of the balances and the save records,
// and the only way balances change. Every add or spend changes the value,
// saves, raises OnItemChange and reports to analytics, in that order. It never
// checks a balance: callers test before they spend.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/GameSaveData.h"
#include "game/core/GameTypes.h"
#include "game/core/PackItem.h"
#include "game/core/SingletonMono.h"
#include "game/core/TalentData.h"
#include "game/core/TournamentData.h"
#include "game/core/WinCache.h"

namespace game {

class DataManager : public SingletonMono<DataManager> {
public:
    static constexpr const char* kSaveKey = "SAVE_GAME_DATA";
    static constexpr const char* kTournamentKey = "tournament.data";
    // The current bracket's champion chest was taken (1); every new draw clears it.
    static constexpr const char* kTournamentChestClaimedKey = "tournament.chest.claimed";
    static constexpr const char* kWinCacheKey = "cache.win.level";
    static constexpr const char* kWinPaidKey = "cache.win.level.paid";

    GameSaveData saveData = GameSaveData{};
    TournamentData tournamentData = TournamentData::CreateShape();
    TalentData talentData = TalentData::Create();
    const std::string talentDataKey = "veltara.talen.data";
    engine::Event<> OnItemChange;
    engine::Event<> OnDailyQuestUpdate;
    // A uniform value in [0, 1) for the bracket's draws; the World's
    // "tournament" stream unless a test scripts it.
    std::function<float()> randomValue;

    // Loads the save, tournament and talent records, then runs the callback.
    void Init(const std::function<void()>& callback);
    [[nodiscard]] bool IsInitialised() const { return initialised_; }

    // ---- balances ----
    void AddMarev(int amount, const std::string& location);
    void SpendMarev(int amount, const std::string& location);
    void AddDiamond(int amount, const std::string& location);
    void SpendDiamond(int amount, const std::string& location);
    void AddCommonKey(int amount, const std::string& location);
    void SpendCommonKey(int amount, const std::string& location);
    void AddEpicKey(int amount, const std::string& location);
    void SpendEpicKey(int amount, const std::string& location);
    void AddTicketSpin(int amount, const std::string& location);
    void SpendTicketSpin(int amount, const std::string& location);
    void AddFreeRevival(int amount, const std::string& location);
    void SpendFreeRevival(const std::string& location);
    void EarnStone(int tier, int amount, const std::string& location);
    void SpendStone(int tier, int amount, const std::string& location);
    void AddFragment(int hero, int amount, const std::string& location);
    void AddAdReward();
    void UnlockAds();
    void LockAds();

    [[nodiscard]] int marev() const { return saveData.marev_; }
    [[nodiscard]] int diamond() const { return saveData.diamond_; }
    [[nodiscard]] int commonkey() const { return saveData.commonkey_; }
    [[nodiscard]] int epickey() const { return saveData.epickey_; }
    [[nodiscard]] int ticket_spin() const { return saveData.ticket_spin_; }
    [[nodiscard]] int freeRevival() const { return saveData.freeRevival_; }
    [[nodiscard]] int get_online_reward_counter() const { return saveData.get_online_reward_counter_; }
    [[nodiscard]] int get_online_reward_counter_video() const { return saveData.get_online_reward_counter_video_; }
    [[nodiscard]] int totalAdsWatched() const { return saveData.totalAdsWatched_; }
    [[nodiscard]] int totalIapPurchased() const { return saveData.totalIapPurchased_; }
    [[nodiscard]] bool isUnlockAds() const { return saveData.isUnlockAds_; }
    [[nodiscard]] bool isGetFreeVideoReward() const { return saveData.isGetFreeVideoReward_; }
    // Tiers 1 to 6 by number; tier 0 for any other number.
    [[nodiscard]] int GetStone(int tier) const;
    [[nodiscard]] int GetFragment(int hero) const;

    // ---- purchases: the count of real-money offers taken, and bought packs
    // kept until they are credited, so a run that ends before its pack dialog
    // has credited a pack loses nothing (DataManagerPurchases.cpp) ----
    static constexpr const char* kPendingPacksKey = "purchase.pending";
    // One offer taken: the count up by one, saved (with whatever the caller
    // saves in the same moment, see DeferSave).
    void AddIapPurchased();
    // Keeps a bought pack until it is credited, saved; its id (> 0).
    int StorePendingPack(const std::vector<PackItem>& items, const std::string& location);
    [[nodiscard]] bool IsPackPending(int id) const;
    [[nodiscard]] std::vector<PendingPack> PendingPacks() const;
    // Drops pack `id`, credited by the caller in the same save; false when it
    // was not waiting (already credited: the caller credits nothing).
    bool TakePendingPack(int id);
    // One item straight to the balances (no fly-to); a kind the store does
    // not know is skipped with a log line.
    void CreditPackItem(const PackItem& item, const std::string& location);
    // Every pack still waiting, credited and dropped in one save.
    void CreditPendingPacks();

    // ---- settings (stored 1 or 0, read as on only when 1) ----
    [[nodiscard]] bool isSoundOn() const;
    void SetSoundOn(bool on);
    [[nodiscard]] bool isMusicOn() const;
    void SetMusicOn(bool on);
    [[nodiscard]] bool isVibrateOn() const;
    void SetVibrateOn(bool on);
    [[nodiscard]] bool isNotification() const;
    void SetNotification(bool on);
    [[nodiscard]] bool isCollectDailyGift() const;
    void SetCollectDailyGift(bool on);

    // ---- daily missions, by mission type ----
    void UpdateDailyMission(int type, int n);
    template <class E>
        requires std::is_enum_v<E>
    void UpdateDailyMission(E type, int n) {
        UpdateDailyMission(static_cast<int>(type), n);
    }
    DailyTaskData& GetDailyMission(int type);
    void ClaimedDailyMission(int type);

    // ---- talents ----
    [[nodiscard]] int GetTalentLevel(ETalent talent) const;
    // The value of a talent at its learned level: 0 when not learned or when
    // the talent table is missing.
    [[nodiscard]] float GetTalentValue(ETalent talent) const;
    [[nodiscard]] int GetTalentUpgradeCount() const { return talentData.upgradeCount; }
    void UpgradeTalent(ETalent talent);
    // The talent has a node in the record below its maximum level.
    [[nodiscard]] bool IsTalentUpgradable(ETalent talent) const;
    // One bought upgrade: `price` coins spent and the talent raised, the
    // count up, both records in one commit, so neither is kept without the
    // other. False, with nothing changed, when the talent cannot be raised.
    bool BuyTalentUpgrade(ETalent talent, int price, const std::string& location);
    void UpTalentUpgradeCount();
    void AddSlotTalentUpgrade();
    [[nodiscard]] bool CanUpgradeTalent() const { return talentData.upgradeCount < talentData.upgradeSlot; }
    [[nodiscard]] bool IsMaxUpgradeTalent() const;

    // ---- fragment conversion and soul stones ----
    // The charges of a trade. Each is meant to run inside the DeferSave that
    // also holds the trade's credit (the reward-grant dialog shown in the same
    // moment), so what is paid and what is given are one commit. None checks
    // a balance; the screens refuse first.
    static constexpr int kConvertFragments = 5;   // of the hero given up
    static constexpr int kConvertedFragments = 3;  // of the hero chosen
    static constexpr const char* kConvertLocation = "PopupConvert";
    // A conversion: `coins` (0 when free or paid by a video) and five
    // fragments of `hero` at "PopupConvert"; the daily conversion mission + 1.
    void SpendConversion(int hero, int coins);
    // A merge of tier `tier`: `gems` and two stones of it at "Merge_Stone_<tier>"; the daily merge mission + 1.
    void SpendStoneMerge(int tier, int gems);
    // A split of tier `tier`: `gems` and one stone of it at "Split_Stone_<tier>"; the daily split mission + 1.
    void SpendStoneSplit(int tier, int gems);
    [[nodiscard]] static std::string MergeLocation(int tier) { return "Merge_Stone_" + std::to_string(tier); }
    [[nodiscard]] static std::string SplitLocation(int tier) { return "Split_Stone_" + std::to_string(tier); }

    // ---- the main save record ----
    // Holds back every save made while it lives (the balances' and any
    // other: the profile, the side records, the pending win) and saves once
    // at its end, so a credit and its charge or its mark are one commit.
    class DeferSave {
    public:
        explicit DeferSave(DataManager& data);
        ~DeferSave();
        DeferSave(const DeferSave&) = delete;
        DeferSave& operator=(const DeferSave&) = delete;

    private:
        DataManager& data_;
        engine::PreferenceStore::SaveHold hold_;
    };
    void LoadSaveGameData();
    void SaveGameData();
    void CheckResetNewDay();
    void ResetDailyTask(bool isNewDay);
    // Reads every record again from the store (after the store was emptied).
    void ReloadFromStore();

    // ---- side records ----
    void LoadTalentData();
    void SaveTalentData();
    void CheckFirstTalent();
    void LoadTournamentData();
    void SaveTournamentData();
    void OnClearTour();
    void ResetTournamentData();
    // A won round: the bracket moves on and the round's coins are credited (location
    // "PopupWin", the round-win popup's), in one save.
    static constexpr const char* kTournamentWinLocation = "PopupWin";
    void OnWinTournament();
    void OnLoseTournament();
    void CacheLevelWin(const WinCache& win);
    [[nodiscard]] WinCache GetCacheLevelWin() const;
    void ClearCacheLevelWin();

    // ---- campaign progress keys (arguments: level, dif, map, then star) ----
    void OnUnlockedLevel(int level, int dif, int map);
    [[nodiscard]] int OnGetUnlockLevel(int level, int dif, int map) const;
    void SetCompletedLevel(int level, int dif, int map);
    [[nodiscard]] bool GetCompletedLevel(int level, int dif, int map) const;
    void SetStarLevel(int level, int dif, int map, int star);
    [[nodiscard]] int GetStarLevel(int level, int dif, int map, int star) const;
    [[nodiscard]] int MapCurrent() const;
    void SetMapCurrent(int value);
    [[nodiscard]] int LevelCurrent() const;
    void SetLevelCurrent(int value);
    [[nodiscard]] int MapHardCurrent() const;
    void SetMapHardCurrent(int value);
    [[nodiscard]] int LevelHardCurrent() const;
    void SetLevelHardCurrent(int value);
    [[nodiscard]] int StarReward() const;
    void SetStarReward(int value);

    static std::string UnlockKey(int level, int dif, int map);
    static std::string CompleteKey(int level, int dif, int map);
    static std::string StarKey(int level, int dif, int map, int star);

private:
    // The four steps of every balance change after the value itself changed.
    void AfterChange(bool save);
    void ReportEarn(const std::string& item, int amount, const std::string& location, bool evenForCheat = false);
    void ReportSpend(const std::string& item, int amount, const std::string& location);
    [[nodiscard]] float NextRandom();
    // Plays out round `round` of the bracket: the player's pair decided by
    // `playerWins`, the others by coin flips; winners go on to the next round.
    void PlayRound(int round, bool playerWins, bool playerStillInIt);
    [[nodiscard]] int MaxTalentsUpgrade() const;
    [[nodiscard]] bool TalentAtMax(ETalent talent, int level) const;

    bool initialised_ = false;
    int deferSaves_ = 0;
    bool savePending_ = false;
};

}  // namespace game
