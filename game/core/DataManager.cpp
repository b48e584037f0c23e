/*
 * Holds the player's progress in memory and moves it to and from the preferences. Balances, daily
 * missions and flags live in saveData, which is written as one JSON text; talents, the tournament
 * bracket and the cached level win have texts of their own, and fragments, settings and campaign
 * progress are single integer keys. Init must run first, since it replaces the records in memory.
 * Most balance changes then follow one path: change the field, let AfterChange save and notify,
 * then report to analytics. A DeferSave scope merges the saves of several such changes into one.
 */
#include "game/core/DataManager.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serial/JsonRecord.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/CurrentUser.h"
#include "game/core/DateTimeHelper.h"
#include "game/core/ServiceHooks.h"
#include "game/core/StoredRecord.h"
#include "game/core/TrueTime.h"

namespace game {
namespace {

using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::SetInt;

// Earnings with this location are kept out of analytics unless the caller asks otherwise.
constexpr const char* kCheat = "cheat";

// Balances saturate: a reward can never wrap a balance round to a debt.
int SatAdd(int a, long long b) {
    // The sum is formed in 64 bits and then clamped: 2000000000 + 500000000 gives 2147483647
    // instead of a negative number.
    const long long r = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(r, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Tested before a talent is used as an index into the saved list.
bool IsTalent(ETalent t) { return static_cast<int>(t) >= 0 && static_cast<int>(t) < kTalentCount; }

std::string FragmentKey(int hero) { return "hero_" + std::to_string(hero); }

}  // namespace

void DataManager::Init(const std::function<void()>& callback) {
    // Loading replaces saveData as a whole, so pending packs are credited afterwards; the other
    // way round the load would discard the credit in memory. The callback comes last and sees the
    // finished state.
    LoadSaveGameData();
    initialised_ = true;
    // A pack bought on a run that ended before its dialog credited it.
    CreditPendingPacks();
    if (callback) callback();
}

// ---------------------------------------------------------------- balances

void DataManager::AfterChange(bool save) {
    // Inside a DeferSave scope the save is only noted. Listeners are still told at once, so they
    // can see a balance that has not been stored yet.
    if (save && deferSaves_ > 0) savePending_ = true;
    else if (save) SaveGameData();
    OnItemChange.Raise();
}

DataManager::DeferSave::DeferSave(DataManager& data) : data_(data), hold_(engine::PlayerPrefs::Store()) {
    ++data_.deferSaves_;
}

DataManager::DeferSave::~DeferSave() {
    // Only the outermost scope saves: with two nested scopes the counter goes from 2 to 1 and
    // returns, then from 1 to 0 and writes. Nothing is written when no change asked for it. The
    // member hold_ is destroyed after this body, so the save runs while it still exists.
    if (--data_.deferSaves_ > 0 || !data_.savePending_) return;
    data_.savePending_ = false;
    data_.SaveGameData();
}

void DataManager::ReportEarn(const std::string& item, int amount, const std::string& location, bool evenForCheat) {
    if (location == kCheat && !evenForCheat) return;
    AnalyticsHooks::Current().EarnCurrency(item, amount, location);
}

void DataManager::ReportSpend(const std::string& item, int amount, const std::string& location) {
    AnalyticsHooks::Current().SpendCurrency(item, amount, location);
}

// Each use defines an earn and a spend method for one balance. The amount is widened before it is
// negated, because negating the smallest int would overflow. The balance is not tested here:
// spending 50 out of 30 leaves -20, so affordability is a question to settle before the call.
#define BRAWL_BALANCE_OPS(Add, Spend, member, item)                      \
    void DataManager::Add(int amount, const std::string& location) {    \
        saveData.member = SatAdd(saveData.member, amount);               \
        AfterChange(true);                                               \
        ReportEarn(item, amount, location);                              \
    }                                                                    \
    void DataManager::Spend(int amount, const std::string& location) {  \
        saveData.member = SatAdd(saveData.member, -static_cast<long long>(amount)); \
        AfterChange(true);                                               \
        ReportSpend(item, amount, location);                             \
    }

// The last argument is the item name sent to analytics, which differs from the member name: marev_
// is reported as "coin".
BRAWL_BALANCE_OPS(AddMarev, SpendMarev, marev_, "coin")
BRAWL_BALANCE_OPS(AddDiamond, SpendDiamond, diamond_, "gem")
BRAWL_BALANCE_OPS(AddCommonKey, SpendCommonKey, commonkey_, "common_key")
BRAWL_BALANCE_OPS(AddEpicKey, SpendEpicKey, epickey_, "epic_key")
BRAWL_BALANCE_OPS(AddTicketSpin, SpendTicketSpin, ticket_spin_, "ticket_spin")
#undef BRAWL_BALANCE_OPS

void DataManager::AddFreeRevival(int amount, const std::string& location) {
    // Saved like the other balances, but reported even when the location is a cheat.
    saveData.freeRevival_ = SatAdd(saveData.freeRevival_, amount);
    AfterChange(true);
    ReportEarn("freeRevival", amount, location, /*evenForCheat=*/true);
}

void DataManager::SpendFreeRevival(const std::string& location) {
    saveData.freeRevival_ = SatAdd(saveData.freeRevival_, -1);
    AfterChange(true);
    ReportSpend("freeRevival", 1, location);
}

// An invalid tier names no balance: nothing changes, nothing is saved or reported.
void DataManager::EarnStone(int tier, int amount, const std::string& location) {
    // The slot points into saveData, so it must be used before anything replaces that record.
    int* slot = saveData.StoneSlot(tier);
    if (slot == nullptr) {
        engine::LogWarning("[DataManager] no soul-stone tier " + std::to_string(tier));
        return;
    }
    *slot = SatAdd(*slot, amount);
    AfterChange(true);
    ReportEarn("stone_" + std::to_string(tier), amount, location);
}

void DataManager::SpendStone(int tier, int amount, const std::string& location) {
    int* slot = saveData.StoneSlot(tier);
    if (slot == nullptr) {
        engine::LogWarning("[DataManager] no soul-stone tier " + std::to_string(tier));
        return;
    }
    *slot = SatAdd(*slot, -static_cast<long long>(amount));
    AfterChange(true);
    ReportSpend("stone_" + std::to_string(tier), amount, location);
}

int DataManager::GetStone(int tier) const {
    // Any tier outside 1 to 6 reads tier 0, without the warning that EarnStone and SpendStone
    // give.
    switch (tier) {
        case 1: return saveData.stone_1_;
        case 2: return saveData.stone_2_;
        case 3: return saveData.stone_3_;
        case 4: return saveData.stone_4_;
        case 5: return saveData.stone_5_;
        case 6: return saveData.stone_6_;
        default: return saveData.stone_0_;
    }
}

// Fragments live in their own keys; the end-of-frame commit persists them.
void DataManager::AddFragment(int hero, int amount, const std::string& location) {
    const std::string key = FragmentKey(hero);
    SetInt(key, SatAdd(GetInt(key, 0), amount));
    // No save of the main record, which holds no fragments; this only notifies the listeners.
    AfterChange(false);
    if (location == kCheat) return;
    // The sign picks the report: 5 is reported as 5 earned, -5 as 5 spent. Cheats have returned by
    // now, so they are reported in neither direction.
    if (amount > 0) {
        ReportEarn(key, amount, location);
    } else {
        ReportSpend(key, std::abs(amount), location);
    }
}

int DataManager::GetFragment(int hero) const { return GetInt(FragmentKey(hero), 0); }

void DataManager::AddAdReward() {
    saveData.totalAdsWatched_ = SatAdd(saveData.totalAdsWatched_, 1);
    AfterChange(true);
}

void DataManager::UnlockAds() {
    // Saved directly and not through AfterChange, so no item event is raised and an open DeferSave
    // scope does not delay it.
    saveData.isUnlockAds_ = true;
    SaveGameData();
}

void DataManager::LockAds() {
    saveData.isUnlockAds_ = false;
    SaveGameData();
}

// ---------------------------------------------------------------- settings

#define BRAWL_SETTING(Getter, Setter, key, fallback)                       \
    bool DataManager::Getter() const { return GetInt(key, fallback) == 1; } \
    void DataManager::Setter(bool on) { SetInt(key, on ? 1 : 0); }

// The last argument is the value of a key never written: the first four settings start on and the
// daily gift starts uncollected. Only a stored 1 reads as on. The setters change the key alone and
// do not commit it.
BRAWL_SETTING(isSoundOn, SetSoundOn, "SoundOn", 1)
BRAWL_SETTING(isMusicOn, SetMusicOn, "MusicOn", 1)
BRAWL_SETTING(isVibrateOn, SetVibrateOn, "VibrateOn", 1)
BRAWL_SETTING(isNotification, SetNotification, "NotificationOn", 1)
BRAWL_SETTING(isCollectDailyGift, SetCollectDailyGift, "isCollectDailyGift", 0)
#undef BRAWL_SETTING

// ---------------------------------------------------------------- daily missions

void DataManager::UpdateDailyMission(int type, int n) {
    // An existing entry is kept and added to; try_emplace makes a new one only for a type not seen
    // since the last reset.
    auto [it, made] = saveData.dailyTask_.try_emplace(type, DailyTaskData{});
    it->second.number_ = SatAdd(it->second.number_, n);
    // Raised before the save, so whatever listeners change in saveData goes into the same write.
    OnDailyQuestUpdate.Raise();
    SaveGameData();
}

// Asking for an unknown type creates its entry in memory without saving. Do not keep the reference
// past ResetDailyTask, which clears the entries.
DailyTaskData& DataManager::GetDailyMission(int type) { return saveData.dailyTask_[type]; }

void DataManager::ClaimedDailyMission(int type) {
    saveData.dailyTask_[type].isClaimed_ = true;
    SaveGameData();
}

// ---------------------------------------------------------------- talents

int DataManager::GetTalentLevel(ETalent talent) const {
    // A negative talent becomes a huge index here, but the tests that follow return -1 before it
    // is used. That is also the value of a talent not learned yet.
    const auto index = static_cast<std::size_t>(static_cast<int>(talent));
    if (!IsTalent(talent) || index >= talentData.talents.size()) return -1;
    return talentData.talents[index].level;
}

// Raises a talent by one level without charging; BuyTalentUpgrade is the form with a price. The
// new level is stored by the save inside UpTalentUpgradeCount.
void DataManager::UpgradeTalent(ETalent talent) {
    if (!IsTalentUpgradable(talent)) {
        engine::LogWarning("[DataManager] talent " + std::to_string(static_cast<int>(talent)) + " cannot be raised");
        return;
    }
    ++talentData.talents[static_cast<std::size_t>(static_cast<int>(talent))].level;
    UpTalentUpgradeCount();
}

bool DataManager::IsTalentUpgradable(ETalent talent) const {
    const auto index = static_cast<std::size_t>(static_cast<int>(talent));
    // The order of the tests matters: the list is indexed only once the talent and the index are
    // known to be valid.
    return IsTalent(talent) && index < talentData.talents.size() && !TalentAtMax(talent, talentData.talents[index].level);
}

// Tests first and charges second, so a refused upgrade costs nothing. The price is taken as given;
// neither the balance nor the table's current price is compared with it.
bool DataManager::BuyTalentUpgrade(ETalent talent, int price, const std::string& location) {
    if (!IsTalentUpgradable(talent)) {
        engine::LogWarning("[DataManager] talent " + std::to_string(static_cast<int>(talent)) +
                           " cannot be raised; nothing is charged");
        return false;
    }
    ++talentData.talents[static_cast<std::size_t>(static_cast<int>(talent))].level;
    talentData.upgradeCount = SatAdd(talentData.upgradeCount, 1);
    // Only placed in the store here; the commit follows once the coins have been taken too.
    // SpendMarev is not used because it would save and notify on its own.
    engine::PlayerPrefs::SetString(talentDataKey, engine::ToJsonText(talentData));
    if (price > 0) saveData.marev_ = SatAdd(saveData.marev_, -static_cast<long long>(price));
    // One commit writes the talent record and the main record together.
    SaveGameData();
    // SaveGameData returns without a commit when its text is 10 characters or shorter; this call
    // still commits the talent record then.
    engine::PlayerPrefs::Save();
    OnItemChange.Raise();
    // A price of zero or less leaves the balance alone and reports no spending, but the level
    // still rises.
    if (price > 0) ReportSpend("coin", price, location);
    return true;
}

void DataManager::UpTalentUpgradeCount() {
    talentData.upgradeCount = SatAdd(talentData.upgradeCount, 1);
    SaveTalentData();
}

void DataManager::AddSlotTalentUpgrade() {
    // Slots stop at the number of upgrades in the table. Without a table that limit is 0, so no
    // slot is added.
    if (talentData.upgradeSlot >= MaxTalentsUpgrade()) return;
    ++talentData.upgradeSlot;
    SaveTalentData();
}

float DataManager::GetTalentValue(ETalent talent) const {
    const ConfigTalentData* table = ConfigDataManager::configTalentData();
    return table != nullptr ? table->GetTalentValue(talent, GetTalentLevel(talent)) : 0.0f;
}

// Without a table the limit is 0, so this answers true, in line with TalentAtMax.
bool DataManager::IsMaxUpgradeTalent() const { return talentData.upgradeCount >= MaxTalentsUpgrade(); }

int DataManager::MaxTalentsUpgrade() const {
    const ConfigTalentData* table = ConfigDataManager::configTalentData();
    return table != nullptr ? table->MaxTalentsUpgrade() : 0;
}

bool DataManager::TalentAtMax(ETalent talent, int level) const {
    const ConfigTalentData* table = ConfigDataManager::configTalentData();
    // A missing table counts as being at the maximum, which makes every talent refuse upgrades.
    return table == nullptr || table->IsTalentMaxLevel(talent, level);
}

// ---------------------------------------------------------------- the main save record

void DataManager::LoadSaveGameData() {
    const std::string text = engine::PlayerPrefs::GetString(kSaveKey, "");
    saveData = GameSaveData::Create();
    // A text of 10 characters or fewer counts as no save at all. The record is made afresh after a
    // failed read, which may have filled part of it, and InitData then gives the starting values.
    if (text.size() <= 10 || !ReadStoredRecord(kSaveKey, text, saveData)) {
        saveData = GameSaveData::Create();
        saveData.InitData();
    }
    LoadTournamentData();
    LoadTalentData();
}

void DataManager::SaveGameData() {
    const std::string text = engine::ToJsonText(saveData);
    // The same limit as in LoadSaveGameData: a text that the loader would ignore never replaces a
    // stored one.
    if (text.size() <= 10) return;
    engine::PlayerPrefs::SetString(kSaveKey, text);
    engine::PlayerPrefs::Save();
}

// Changes in memory that have not been saved are lost, in the talents and the bracket as well as
// in the main record.
void DataManager::ReloadFromStore() { LoadSaveGameData(); }

void DataManager::CheckResetNewDay() {
    // Without a game clock there is no period to test: a day cannot be said to have passed.
    const std::shared_ptr<CurrentUser> user = CurrentUser::main();
    if (!TrueTime::IsKnown() || user == nullptr) return;
    // While the one-day countdown is still running, the day's counters stay as they are, so this
    // can be called repeatedly.
    if (user->_OnedaySchedule.IsCountDown()) return;

    const auto setEach = [](const std::string& prefix, int from, int to, int value) {
        // Both ends are included: from 0 to 9 writes ten keys.
        for (int i = from; i <= to; ++i) SetInt(prefix + std::to_string(i), value);
    };
    setEach("mission.complete.id", 0, 4, 0);  // daily-mission milestones
    SetInt("mission.all", 0);
    SetInt("counter.removeads", 3);  // offer stock
    SetInt("counter.money", 3);
    setEach("counter.chapter.", 0, 9, 3);
    SetInt("counter.supersale", 50);
    SetInt("counter.combopack", 30);
    SetInt("remaining.spin", 0);
    SetInt("remaining.x2", 0);
    SetInt("remaining.freespin", 0);
    SetInt("freegift_0", 0);  // gifts
    SetInt("freegift_1", 0);
    setEach("daily_freegift_", 0, 3, 0);
    // These two gifts keep partial progress from one day to the next. The first starts again only
    // above 4, so a stored 4 stays and 5 becomes 0; the second starts again from 20 on.
    if (GetInt("freegift_2", 0) > 4) SetInt("freegift_2", 0);
    if (GetInt("freegift_3", 0) >= 20) SetInt("freegift_3", 0);
    SetInt("casinoview.free.today", 0);
    SetInt("remainning.life", 0);
    SetCollectDailyGift(false);
    saveData.playedDay_ = SatAdd(saveData.playedDay_, 1);
    saveData.isGetFreeVideoReward_ = false;
    saveData.get_online_reward_counter_ = -1;
    saveData.get_online_reward_counter_video_ = -1;
    saveData.totalAdsWatched_ = 0;
    setEach("onlinereward.itemonline", 0, 4, 0);
    user->_OnedaySchedule.OnResetTimer();
    TrueTime::OnResetTimeGetRewardOnline();
    // Has to come before the save below, since ResetDailyTask changes saveData without storing it.
    ResetDailyTask(true);
    SaveGameData();  // also persists every key set above
}

void DataManager::ResetDailyTask(bool isNewDay) {
    // A reset within the same day leaves this flag as it is, while the other fields are cleared
    // either way.
    if (isNewDay) saveData.refreshDailyTaskReward_ = false;
    saveData.doubleDailyTaskReward_ = false;
    saveData.rewardVideoView_ = 0;
    saveData.dailyTask_.clear();
    saveData.lastLogin_ = DateTimeHelper::GetTimeNow();
}

// ---------------------------------------------------------------- side records

void DataManager::LoadTalentData() {
    const std::string text = engine::PlayerPrefs::GetString(talentDataKey, "");
    talentData = TalentData::Create();
    // Only an absent text leads to the first-time grant of upgrade slots; a text that cannot be
    // read does not.
    if (text.empty()) {
        CheckFirstTalent();
        return;
    }
    ReadStoredRecord(talentDataKey, text, talentData);
}

void DataManager::SaveTalentData() {
    engine::PlayerPrefs::SetString(talentDataKey, engine::ToJsonText(talentData));
    engine::PlayerPrefs::Save();
}

void DataManager::CheckFirstTalent() {
    const std::string firstKey = talentDataKey + ".first";
    // The marker lets the grant run once per store. It is set before the slots are counted, so the
    // talent table must already be loaded: without it the limit is 0, no slot is granted and later
    // calls return here.
    if (GetInt(firstKey, 0) == 1) return;
    SetInt(firstKey, 1);
    const int max = MaxTalentsUpgrade();
    for (int chapter = 0; chapter < kChapterCount; ++chapter) {
        // One slot for each level completed at difficulty 0, leaving out the last level of every
        // chapter and the first four of chapter 0. Completing levels 0 to 5 of chapter 0 therefore
        // counts only 4 and 5, for two slots.
        for (int level = 0; level < kLevelsPerChapter - 1; ++level) {
            if (chapter == 0 && level < 4) continue;
            if (GetCompletedLevel(level, 0, chapter) && talentData.upgradeSlot < max) ++talentData.upgradeSlot;
        }
    }
    SaveTalentData();
}

void DataManager::LoadTournamentData() {
    const std::string text = engine::PlayerPrefs::GetString(kTournamentKey, "");
    tournamentData = TournamentData::CreateShape();
    if (text.empty() || !ReadStoredRecord(kTournamentKey, text, tournamentData)) {
        // The new bracket exists in memory only; its text is not written until SaveTournamentData
        // runs.
        ResetTournamentData();
        return;
    }
    // A bracket of another shape (an older or damaged text) cannot be played on.
    const TournamentData shape = TournamentData::CreateShape();
    // The round counts are compared first, so that the loop can index both brackets with the same
    // r. It stops at the first round whose size differs.
    bool sameShape = tournamentData.rounds.size() == shape.rounds.size();
    for (std::size_t r = 0; sameShape && r < shape.rounds.size(); ++r)
        sameShape = tournamentData.rounds[r].nodes.size() == shape.rounds[r].nodes.size();
    // Round 5 is accepted because OnLoseTournament stores it once the tournament is over.
    if (!sameShape || tournamentData.roundCurrent < 0 || tournamentData.roundCurrent > 5) {
        engine::LogError("[DataManager] the stored tournament bracket has an unknown shape; a new one was drawn");
        // The original text is kept under a second key, because the next SaveTournamentData
        // overwrites the main one.
        engine::PlayerPrefs::SetString(std::string(kTournamentKey) + ".backup", text);
        tournamentData = TournamentData::CreateShape();
        ResetTournamentData();
    }
}

void DataManager::SaveTournamentData() {
    // Places the text in the store without committing it; the win and loss paths call Save
    // afterwards.
    engine::PlayerPrefs::SetString(kTournamentKey, engine::ToJsonText(tournamentData));
}

// An empty text makes the next LoadTournamentData draw a new bracket. The bracket in memory is not
// touched.
void DataManager::OnClearTour() { engine::PlayerPrefs::SetString(kTournamentKey, ""); }

float DataManager::NextRandom() {
    // A function set in randomValue replaces the World's stream, which makes draws repeatable. It
    // should give values from 0 to 1, as the callers scale or compare them on that range.
    if (randomValue) return randomValue();
    return engine::World::Current().RandomStream("tournament").Value();
}

void DataManager::ResetTournamentData() {
    if (tournamentData.rounds.empty()) {
        engine::LogError("[DataManager] the tournament bracket has no rounds to reset");
        return;
    }
    // A CharId of -1 marks a free slot, which PlayRound looks for when it moves winners on. Slot 0
    // of each round is the player's.
    for (auto& round : tournamentData.rounds) {
        round.unlock = false;
        for (auto& node : round.nodes) {
            node.isWin = false;
            node.CharId = -1;
        }
        if (!round.nodes.empty()) round.nodes[0].isUser = true;
    }
    auto& first = tournamentData.rounds[0];
    // A draw of 0.5 gives 18.5, cut to 18, so opponent 41. A draw of exactly 1 would give 37,
    // which the limit of 36 holds at 59. Draws are independent, so an opponent can appear twice.
    for (std::size_t i = 0; i < first.nodes.size() && i < 16; ++i) {
        // A uniform integer from 23 to 59, the opponents a tournament draws from.
        first.nodes[i].CharId = 23 + std::min(36, static_cast<int>(NextRandom() * 37.0f));
    }
    tournamentData.roundCurrent = 0;
    first.unlock = true;
    // A new bracket has its own chest to win, however the old one ended (a
    // new bracket asked for, or a damaged one drawn again).
    engine::PlayerPrefs::SetInt(kTournamentChestClaimedKey, 0);
}

// Decides every match of round r and moves the winners into the next round. There is no range
// check on r, so callers test it first. Slots 0 and 1 are the player's match, whose result is
// given; the others are drawn.
void DataManager::PlayRound(int r, bool playerWins, bool playerStillInIt) {
    auto& round = tournamentData.rounds[static_cast<std::size_t>(r)];
    if (round.unlock && round.nodes.size() >= 2) {
        round.nodes[0].isWin = playerWins;
        // After a defeat, slot 0 stays marked as the player's only in the round that was lost;
        // later rounds are played on without the player.
        if (!playerWins) round.nodes[0].isUser = playerStillInIt;
        round.nodes[1].isWin = !playerWins;
        // Slots are paired as 2 and 3, 4 and 5 and so on, and each pair gets exactly one winner. A
        // round of 16 takes seven draws.
        for (std::size_t i = 2; i + 1 < round.nodes.size(); i += 2) {
            const bool even = NextRandom() > 0.5f;
            round.nodes[i].isWin = even;
            round.nodes[i + 1].isWin = !even;
        }
    }
    // The next round to fill: the first one still locked (round 0 when all are open,
    // whose slots are all taken, so nothing moves).
    TournamentRoundData* next = &tournamentData.rounds[0];
    for (auto& candidate : tournamentData.rounds) {
        if (!candidate.unlock) {
            next = &candidate;
            break;
        }
    }
    next->unlock = true;
    // Winners are taken in slot order and each fills the first free slot, so the winner of slots 0
    // and 1 lands in slot 0 and the winner of 2 and 3 in slot 1. This keeps a winning player in
    // slot 0 throughout.
    for (const auto& node : round.nodes) {
        if (!node.isWin) continue;
        auto free = std::find_if(next->nodes.begin(), next->nodes.end(), [](const auto& n) { return n.CharId == -1; });
        if (free != next->nodes.end()) free->CharId = node.CharId;
    }
    tournamentData.roundCurrent = r + 1;
}

void DataManager::OnWinTournament() {
    const int r = tournamentData.roundCurrent;
    // PlayRound indexes the rounds directly, so a finished or damaged position is turned away
    // here.
    if (r < 0 || r >= static_cast<int>(tournamentData.rounds.size())) {
        engine::LogWarning("[DataManager] no tournament round " + std::to_string(r) + " to win");
        return;
    }
    // The bracket moving on and the round's coins are one save: a game ended
    // on the result popup neither replays the round nor loses its coins. The
    // popup only shows them arriving.
    DeferSave oneSave(*this);
    PlayRound(r, true, true);
    SaveTournamentData();
    // PlayRound has already moved roundCurrent on, so winning round 0 asks for the coins of 1.
    // Moving this line above it would pay for the wrong round.
    AddMarev(TournamentData::RoundCoinsAfterWin(tournamentData.roundCurrent), kTournamentWinLocation);
    engine::PlayerPrefs::Save();
}

void DataManager::OnLoseTournament() {
    const int first = tournamentData.roundCurrent;
    // Plays the rest of the bracket without the player. PlayRound raises roundCurrent each time,
    // which ends the loop: a loss in round 1 plays rounds 1, 2 and 3. A loss in round 4 skips the
    // loop and goes straight to 5.
    while (tournamentData.roundCurrent <= 3 && tournamentData.roundCurrent >= 0 &&
           tournamentData.roundCurrent < static_cast<int>(tournamentData.rounds.size())) {
        const int r = tournamentData.roundCurrent;
        // True only for the round in which the player lost.
        PlayRound(r, false, r == first);
    }
    tournamentData.roundCurrent = 5;
    SaveTournamentData();
    engine::PlayerPrefs::Save();
}

void DataManager::CacheLevelWin(const WinCache& win) {
    engine::PlayerPrefs::SetString(kWinCacheKey, engine::ToJsonText(win));
    // The paid mark has a key of its own. Deleting it for an unpaid result keeps the mark of an
    // earlier win from applying to this one.
    if (win.paid) {
        SetInt(kWinPaidKey, 1);
    } else {
        engine::PlayerPrefs::DeleteKey(kWinPaidKey);
    }
    engine::PlayerPrefs::Save();
}

WinCache DataManager::GetCacheLevelWin() const {
    WinCache win;
    const std::string text = engine::PlayerPrefs::GetString(kWinCacheKey, "");
    if (!text.empty()) ReadStoredRecord(kWinCacheKey, text, win);
    // Whatever the text gave for paid is replaced by the separate key, and a result that is not a
    // win never counts as paid.
    win.paid = win.isWin && GetInt(kWinPaidKey, 0) == 1;
    return win;
}

void DataManager::ClearCacheLevelWin() {
    // GetCacheLevelWin takes an empty text as no cached result and returns a default one.
    engine::PlayerPrefs::SetString(kWinCacheKey, "");
    engine::PlayerPrefs::DeleteKey(kWinPaidKey);
    engine::PlayerPrefs::Save();
}

// ---------------------------------------------------------------- campaign keys

std::string DataManager::UnlockKey(int level, int dif, int map) {
    // Level 3, difficulty 0, map 2 gives "storymode.level.3.dif.0.map2". Stored progress is found
    // by this exact spelling, with no dot before the map number; changing it would lose that
    // progress.
    return "storymode.level." + std::to_string(level) + ".dif." + std::to_string(dif) + ".map" + std::to_string(map);
}
std::string DataManager::CompleteKey(int level, int dif, int map) {
    return "campaign.complete.level." + std::to_string(level) + ".dif." + std::to_string(dif) + ".map" +
           std::to_string(map);
}
std::string DataManager::StarKey(int level, int dif, int map, int star) {
    // Each star has a key of its own, such as "campaign.star.level.3.dif.0.map2.st1", so setting
    // star 3 does not set stars 1 and 2.
    return "campaign.star.level." + std::to_string(level) + ".dif." + std::to_string(dif) + ".map" +
           std::to_string(map) + ".st" + std::to_string(star);
}

// Sets the key and nothing more: no commit, no event, and no check that the level exists.
void DataManager::OnUnlockedLevel(int level, int dif, int map) { SetInt(UnlockKey(level, dif, map), 1); }
int DataManager::OnGetUnlockLevel(int level, int dif, int map) const { return GetInt(UnlockKey(level, dif, map), 0); }
void DataManager::SetCompletedLevel(int level, int dif, int map) { SetInt(CompleteKey(level, dif, map), 1); }
bool DataManager::GetCompletedLevel(int level, int dif, int map) const {
    // CheckFirstTalent counts levels through this test, so a value other than 1 would also cost a
    // talent slot.
    return GetInt(CompleteKey(level, dif, map), 0) == 1;
}
void DataManager::SetStarLevel(int level, int dif, int map, int star) { SetInt(StarKey(level, dif, map, star), 1); }
int DataManager::GetStarLevel(int level, int dif, int map, int star) const {
    return GetInt(StarKey(level, dif, map, star), 0);
}

// The hard campaign keeps its position under separate keys, so moving in one campaign leaves the
// other where it was. A position never stored reads as 0, the first map or level.
int DataManager::MapCurrent() const { return GetInt("campaign.target.map", 0); }
void DataManager::SetMapCurrent(int value) { SetInt("campaign.target.map", value); }
int DataManager::LevelCurrent() const { return GetInt("campaign.target.level", 0); }
void DataManager::SetLevelCurrent(int value) { SetInt("campaign.target.level", value); }
int DataManager::MapHardCurrent() const { return GetInt("campaign.target.map.hard", 0); }
void DataManager::SetMapHardCurrent(int value) { SetInt("campaign.target.map.hard", value); }
int DataManager::LevelHardCurrent() const { return GetInt("campaign.target.level.hard", 0); }
void DataManager::SetLevelHardCurrent(int value) { SetInt("campaign.target.level.hard", value); }
int DataManager::StarReward() const { return GetInt("campaign.starreward", 0); }
void DataManager::SetStarReward(int value) { SetInt("campaign.starreward", value); }

}  // namespace game
