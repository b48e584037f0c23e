/*
 * Checks the stored player data: balances, fragments, settings, missions, campaign progress,
 * talents and the tournament bracket. The tests call the DataManager singleton and compare what
 * comes out on several sides: the record in memory, the text in PlayerPrefs, the change event and
 * the analytics calls caught by a sink. Fixtures build on each other, with Bracket adding a
 * scripted random source so that draws and coin flips have known results. The sink must be in
 * place before an operation runs, or its report would be missed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serial/JsonRecord.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/services/AnalyticsManager.h"

using namespace game;
using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::GetString;

namespace {

// One analytics call reduced to the parameters the tests compare; a parameter that was not sent
// stays empty. The defaulted comparison lets whole lists be matched, so an extra, missing or
// reordered call fails.
struct Sent {
    std::string name;
    std::string item;
    std::string value;
    std::string location;
    bool operator==(const Sent&) const = default;
};

class DataStore : public ::testing::Test {
protected:
    engine::World world;
    DataManager& data = DataManager::I();
    std::vector<Sent> sent;
    int changes = 0;

    void SetUp() override {
        auto& analytics = AnalyticsManager::instance();
        analytics.IsInit = true;
        // The analytics object is shared between tests, so each SetUp installs a sink that writes
        // into its own fixture's `sent`.
        analytics.sink = [this](const std::string& name, const AnalyticsManager::Parameters& p) {
            Sent s{name, "", "", ""};
            for (const auto& [k, v] : p) {
                if (k == "itemsID") s.item = v;
                if (k == "value") s.value = v;
                if (k == "location") s.location = v;
            }
            sent.push_back(s);
        };
        data.Init(nullptr);
        data.OnItemChange.Subscribe([this] { ++changes; });
    }
    // The stored record, read back as a fresh store would.
    GameSaveData Stored() {
        // Reads the saved text instead of data.saveData, so a change that was made in memory but
        // never saved shows up as a difference.
        GameSaveData r;
        EXPECT_TRUE(engine::ReadInto(std::string_view(GetString(DataManager::kSaveKey)), r));
        return r;
    }
};

// One row of the balance table. The operation is a plain function pointer, which the lambdas
// convert to because they capture nothing, and the member pointer picks the balance to preset and
// check.
struct BalanceCase {
    const char* name;
    void (*op)(DataManager&, int, const std::string&);
    int GameSaveData::*member;
    int amount;
    const char* location;
    int expectedBalance;   // starting from 300
    std::vector<Sent> expectedEvents;
};

}  // namespace

// Spending has no floor: 300 - 500 leaves -200. The location "cheat" silences the report of earned
// diamonds but not of spent ones, and earned free revivals are reported even then. Each row must
// also save at once and raise the change event exactly once.
TEST_F(DataStore, BalanceOperationsChangeSaveRaiseAndReport) {
    const std::vector<BalanceCase> cases = {
        {"spend more than owned", [](DataManager& d, int a, const std::string& l) { d.SpendMarev(a, l); }, &GameSaveData::marev_, 500, "ShopView", -200,
         {{"spend_virtual_currency", "coin", "500", "ShopView"}}},
        {"earn coins", [](DataManager& d, int a, const std::string& l) { d.AddMarev(a, l); }, &GameSaveData::marev_, 50, "PopupWin", 350,
         {{"earn_virtual_currency", "coin", "50", "PopupWin"}}},
        {"cheat earns silently", [](DataManager& d, int a, const std::string& l) { d.AddDiamond(a, l); }, &GameSaveData::diamond_, 10, "cheat", 310, {}},
        {"cheat spends still report", [](DataManager& d, int a, const std::string& l) { d.SpendDiamond(a, l); }, &GameSaveData::diamond_, 10, "cheat", 290,
         {{"spend_virtual_currency", "gem", "10", "cheat"}}},
        {"common keys", [](DataManager& d, int a, const std::string& l) { d.AddCommonKey(a, l); }, &GameSaveData::commonkey_, 2, "TabChestCommon", 302,
         {{"earn_virtual_currency", "common_key", "2", "TabChestCommon"}}},
        {"epic keys", [](DataManager& d, int a, const std::string& l) { d.SpendEpicKey(a, l); }, &GameSaveData::epickey_, 1, "TabChestEpic", 299,
         {{"spend_virtual_currency", "epic_key", "1", "TabChestEpic"}}},
        {"tickets", [](DataManager& d, int a, const std::string& l) { d.AddTicketSpin(a, l); }, &GameSaveData::ticket_spin_, 3, "CasinoView", 303,
         {{"earn_virtual_currency", "ticket_spin", "3", "CasinoView"}}},
        {"free revivals report even for cheat", [](DataManager& d, int a, const std::string& l) { d.AddFreeRevival(a, l); }, &GameSaveData::freeRevival_, 1,
         "cheat", 301, {{"earn_virtual_currency", "freeRevival", "1", "cheat"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Writing the member directly raises no event and sends no report, so the counters cleared
        // next hold only what the operation does.
        data.saveData.*(c.member) = 300;
        sent.clear();
        changes = 0;
        c.op(data, c.amount, c.location);
        EXPECT_EQ(data.saveData.*(c.member), c.expectedBalance);
        EXPECT_EQ(Stored().*(c.member), c.expectedBalance);  // saved at once
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(sent, c.expectedEvents);
    }
}

TEST_F(DataStore, SpendFreeRevivalTakesExactlyOne) {
    data.saveData.freeRevival_ = 3;
    data.SpendFreeRevival("PopupRevive");
    EXPECT_EQ(data.freeRevival(), 2);
    EXPECT_EQ(sent, (std::vector<Sent>{{"spend_virtual_currency", "freeRevival", "1", "PopupRevive"}}));
}

// The sum is 7 - 5 + 0 + 100 = 102. A negative amount is reported as spending with its sign
// removed, zero also counts as spending, and "cheat" is not reported, so four changes give three
// reports.
TEST_F(DataStore, FragmentsLiveInTheirOwnKeys) {
    data.AddFragment(3, 7, "RewardView");
    data.AddFragment(3, -5, "PopupConvert");
    data.AddFragment(3, 0, "PopupConvert");
    data.AddFragment(3, 100, "cheat");
    EXPECT_EQ(data.GetFragment(3), 102);
    EXPECT_EQ(GetInt("hero_3"), 102);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(sent, (std::vector<Sent>{{"earn_virtual_currency", "hero_3", "7", "RewardView"},
                                       {"spend_virtual_currency", "hero_3", "5", "PopupConvert"},
                                       {"spend_virtual_currency", "hero_3", "0", "PopupConvert"}}));
}

// Tiers 7 and -1 are turned away before anything is saved, raised or sent, and each leaves one log
// line. Reading is more lenient than writing, as an unknown tier falls back to tier 0.
TEST_F(DataStore, AnInvalidStoneTierChangesAndReportsNothing) {
    engine::LogCapture log;
    const std::string before = GetString(DataManager::kSaveKey);
    data.EarnStone(7, 10, "RewardView");
    data.SpendStone(-1, 10, "RewardView");
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(GetString(DataManager::kSaveKey), before);
    EXPECT_EQ(log.Count("soul-stone tier"), 2);
    data.EarnStone(3, 10, "RewardView");
    EXPECT_EQ(data.GetStone(3), 10);
    EXPECT_EQ(sent.back().item, "stone_3");
    EXPECT_EQ(data.GetStone(9), data.GetStone(0));  // any other number reads tier 0
}

// The second addition would pass INT_MAX and stays there. In the other direction INT_MIN + 5 - 100
// would wrap round to a large positive balance, and stops at INT_MIN instead.
TEST_F(DataStore, BalancesSaturateRatherThanOverflow) {
    data.AddMarev(INT_MAX, "cheat");
    data.AddMarev(INT_MAX, "cheat");
    EXPECT_EQ(data.marev(), INT_MAX);
    data.saveData.diamond_ = INT_MIN + 5;
    data.SpendDiamond(100, "ShopView");
    EXPECT_EQ(data.diamond(), INT_MIN);
}

TEST_F(DataStore, SettingsReadOnOnlyWhenOne) {
    EXPECT_TRUE(data.isSoundOn());  // absent: on
    engine::PlayerPrefs::SetInt("SoundOn", 2);
    EXPECT_FALSE(data.isSoundOn());
    data.SetMusicOn(false);
    // The fallback of 7 tells a stored 0 from a key that was never written.
    EXPECT_EQ(GetInt("MusicOn", 7), 0);
    EXPECT_FALSE(data.isCollectDailyGift());
}

TEST_F(DataStore, DailyMissionsCreateTheirEntries) {
    int updates = 0;
    data.OnDailyQuestUpdate.Subscribe([&] { ++updates; });
    data.UpdateDailyMission(5, 2);
    EXPECT_EQ(data.GetDailyMission(5).number_, 2);
    EXPECT_FALSE(data.GetDailyMission(5).isClaimed_);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Stored().dailyTask_.at(5).number_, 2);
    // Claiming a mission that was never updated creates its entry too, with no progress but marked
    // as claimed.
    data.ClaimedDailyMission(9);
    EXPECT_TRUE(Stored().dailyTask_.at(9).isClaimed_);
    EXPECT_EQ(Stored().dailyTask_.at(9).number_, 0);
}

// The arguments run level, difficulty, chapter, and the chapter becomes the "map" part of the key;
// a star key adds the star's index at the end. Swapping two arguments would still compile, since
// they are plain numbers, but would address another level's progress.
TEST_F(DataStore, CampaignKeysTakeLevelDifficultyChapter) {
    EXPECT_EQ(DataManager::UnlockKey(3, 0, 1), "storymode.level.3.dif.0.map1");
    EXPECT_EQ(DataManager::CompleteKey(3, 0, 1), "campaign.complete.level.3.dif.0.map1");
    EXPECT_EQ(DataManager::StarKey(14, 1, 9, 2), "campaign.star.level.14.dif.1.map9.st2");
    data.SetCompletedLevel(3, 0, 1);
    EXPECT_TRUE(data.GetCompletedLevel(3, 0, 1));
    EXPECT_FALSE(data.GetCompletedLevel(3, 1, 1));
    engine::PlayerPrefs::SetInt(DataManager::CompleteKey(4, 0, 1), 2);
    EXPECT_FALSE(data.GetCompletedLevel(4, 0, 1));  // only 1 counts
}

// The paid mark lives under its own key, so the JSON text is the same before and after it is set.
// Clearing has to remove both, or the next win would be taken as already credited.
TEST_F(DataStore, PendingWinRoundTripsAndDefaultsToNothingWon) {
    WinCache none = data.GetCacheLevelWin();
    EXPECT_FALSE(none.isWin);
    EXPECT_EQ(none.isStars, (std::array<bool, 3>{false, false, false}));
    data.CacheLevelWin(WinCache{4, 2, 1, true, {true, false, true}});
    EXPECT_EQ(GetString(DataManager::kWinCacheKey),
              R"({"level":4,"map":2,"dif":1,"isWin":true,"isStars":[true,false,true]})");
    WinCache back = data.GetCacheLevelWin();
    EXPECT_EQ(back.map, 2);
    EXPECT_EQ(back.isStars[2], true);
    EXPECT_FALSE(back.paid);
    // The popup's mark that it has credited the reward sits beside the record.
    back.paid = true;
    data.CacheLevelWin(back);
    EXPECT_EQ(GetString(DataManager::kWinCacheKey),
              R"({"level":4,"map":2,"dif":1,"isWin":true,"isStars":[true,false,true]})");
    EXPECT_TRUE(data.GetCacheLevelWin().paid);
    data.ClearCacheLevelWin();
    EXPECT_FALSE(data.GetCacheLevelWin().isWin);
    EXPECT_FALSE(data.GetCacheLevelWin().paid);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(DataManager::kWinPaidKey));
}

// Text that cannot be parsed is copied to the same key with ".backup" added, and the record starts
// from its defaults, among them a counter of -1 rather than 0.
TEST_F(DataStore, DamagedStoredRecordsAreKeptAsideAndStartFresh) {
    engine::LogCapture log;
    engine::PlayerPrefs::SetString(DataManager::kSaveKey, "{\"marev\": 12, broken");
    engine::PlayerPrefs::SetString(DataManager::kWinCacheKey, "not json at all");
    data.LoadSaveGameData();
    EXPECT_EQ(data.marev(), 0);
    EXPECT_EQ(data.get_online_reward_counter(), -1);
    EXPECT_EQ(GetString(std::string(DataManager::kSaveKey) + ".backup"), "{\"marev\": 12, broken");
    // The win record is read by this call, not by LoadSaveGameData, so its backup and the second
    // log line can be checked only afterwards.
    EXPECT_FALSE(data.GetCacheLevelWin().isWin);
    EXPECT_EQ(GetString(std::string(DataManager::kWinCacheKey) + ".backup"), "not json at all");
    EXPECT_EQ(log.Count("cannot be read"), 2);
}

// ---------------------------------------------------------------- the bracket

namespace {
// Replaces the random source with a script that is consumed in order. Once it runs out the source
// returns 0, which as a coin flip lets the odd slot win.
class Bracket : public DataStore {
protected:
    std::vector<float> script;
    std::size_t next = 0;
    void SetUp() override {
        DataStore::SetUp();
        data.randomValue = [this] { return next < script.size() ? script[next++] : 0.0f; };
    }
    void Reset() {
        // Slots draw 23 + value * 37: give slot i the fighter 23 + i.
        script.clear();
        next = 0;
        // The added half keeps float error away from a whole number: for slot 5 the value is 5.5 /
        // 37, the draw gives 23 + 5.5, and cutting the fraction leaves 28.
        for (int i = 0; i < 16; ++i) script.push_back((static_cast<float>(i) + 0.5f) / 37.0f);
        // The rounds and nodes must exist before the reset, which fills them in.
        data.tournamentData = TournamentData::CreateShape();
        data.ResetTournamentData();
    }
    std::vector<int> Ids(int round) {
        std::vector<int> ids;
        for (const auto& n : data.tournamentData.rounds[static_cast<std::size_t>(round)].nodes) ids.push_back(n.CharId);
        return ids;
    }
};
}  // namespace

// Only the first round gets fighters and is open; later rounds hold -1 until winners move up. Slot
// 0 is the player's.
TEST_F(Bracket, ResetDrawsSixteenFightersAndLocksTheRest) {
    Reset();
    EXPECT_EQ(Ids(0), (std::vector<int>{23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38}));
    EXPECT_TRUE(data.tournamentData.rounds[0].unlock);
    for (int r = 1; r < 4; ++r) {
        EXPECT_FALSE(data.tournamentData.rounds[static_cast<std::size_t>(r)].unlock);
        for (int id : Ids(r)) EXPECT_EQ(id, -1);
    }
    EXPECT_EQ(data.tournamentData.roundCurrent, 0);
    EXPECT_TRUE(data.tournamentData.rounds[0].nodes[0].isUser);
}

// Pair 0 holds the player, who wins without a flip, so eight pairs use seven values. Pair 1 draws
// 0.9 and sends on 25, the even slot of 25 and 26; pair 2 draws 0.1 and sends on 28, the odd slot
// of 27 and 28.
TEST_F(Bracket, WinningARoundSendsThePairWinnersOnInSlotOrder) {
    Reset();
    // Coin flips for pairs 1..7: above 0.5 the even slot wins.
    script.insert(script.end(), {0.9f, 0.1f, 0.9f, 0.1f, 0.9f, 0.1f, 0.9f});
    data.OnWinTournament();
    EXPECT_EQ(Ids(1), (std::vector<int>{23, 25, 28, 29, 32, 33, 36, 37}));
    EXPECT_EQ(data.tournamentData.roundCurrent, 1);
    EXPECT_TRUE(data.tournamentData.rounds[1].unlock);
}

TEST_F(Bracket, LosingPlaysTheRestOutAndMarksThePlayerOnlyWhereItLost) {
    Reset();
    script.insert(script.end(), 7, 0.9f);
    data.OnWinTournament();
    // More values than the remaining pairs can use, so the script does not run dry and the even
    // slot wins wherever a flip decides.
    script.insert(script.end(), 20, 0.9f);
    data.OnLoseTournament();
    const auto& rounds = data.tournamentData.rounds;
    // One past the 4 that means Completed, so a lost tournament can be told from a won one.
    EXPECT_EQ(data.tournamentData.roundCurrent, 5);
    EXPECT_TRUE(rounds[2].unlock);
    EXPECT_TRUE(rounds[3].unlock);
    EXPECT_TRUE(rounds[1].nodes[0].isUser);
    EXPECT_FALSE(rounds[2].nodes[0].isUser);
    EXPECT_FALSE(rounds[1].nodes[0].isWin);
    EXPECT_EQ(rounds[2].nodes[0].CharId, rounds[1].nodes[1].CharId);  // the opponent went through
    for (int id : Ids(3)) EXPECT_NE(id, -1);
}

TEST_F(Bracket, WinningTheFinalCompletesAndMovesNobody) {
    Reset();
    for (int r = 0; r < 4; ++r) {
        // Eight values cover the largest round, which needs seven flips; the leftovers are all 0.9
        // and do no harm to later rounds.
        script.insert(script.end(), 8, 0.9f);
        data.OnWinTournament();
    }
    EXPECT_EQ(data.tournamentData.roundCurrent, 4);
    EXPECT_EQ(data.tournamentData.ERoundCurrent(), ETounamentRound::Completed);
    EXPECT_EQ(Ids(0)[0], 23);
}

TEST_F(Bracket, StoredBracketRoundTripsAndAWrongShapeIsRedrawn) {
    Reset();
    data.SaveTournamentData();
    const std::string saved = GetString(DataManager::kTournamentKey);
    // rfind with position 0 looks only at the start of the text, so a result of 0 means it begins
    // with this prefix. That pins the names and order of the stored fields.
    EXPECT_EQ(saved.rfind("{\"playerWin\":false,\"roundCurrent\":0,\"rounds\":[{\"unlock\":true,\"nodes\":[{\"CharId\":23,", 0),
              0u);
    data.LoadTournamentData();
    EXPECT_EQ(Ids(0)[5], 28);
    engine::LogCapture log;
    engine::PlayerPrefs::SetString(DataManager::kTournamentKey, R"({"roundCurrent":2,"rounds":[{"unlock":true,"nodes":[]}]})");
    // The redraw takes 16 new values, so the script and its position are both set back before
    // loading. The stored round of 2 must not survive: one round without nodes does not match the
    // four-round shape.
    script.assign(16, 0.0f);
    next = 0;
    data.LoadTournamentData();
    EXPECT_EQ(data.tournamentData.rounds.size(), 4u);
    EXPECT_EQ(data.tournamentData.roundCurrent, 0);
    EXPECT_TRUE(log.Contains("unknown shape"));
}

// Neither the upgrade at the maximum nor the one for an unknown talent may count as used. The
// first upgrade of STRENGTH brings it to level 0, and -1 is what an unknown talent reads as.
TEST_F(DataStore, TalentUpgradesStopAtTheMaximumAndIgnoreUnknownTalents) {
    ConfigDataManager::Install(ConfigDataManager::LoadTable<ConfigTalentData>(ConfigDataManager::kTalentDataPath));
    const int max = ConfigDataManager::configTalentData()->GetTalentMaxLevel(ETalent::POWER);
    data.talentData.talents[8].level = max;
    engine::LogCapture log;
    data.UpgradeTalent(ETalent::POWER);
    data.UpgradeTalent(static_cast<ETalent>(12));
    EXPECT_EQ(data.GetTalentLevel(ETalent::POWER), max);
    EXPECT_EQ(data.GetTalentUpgradeCount(), 0);
    EXPECT_EQ(data.GetTalentLevel(static_cast<ETalent>(12)), -1);
    data.UpgradeTalent(ETalent::STRENGTH);
    EXPECT_EQ(data.GetTalentLevel(ETalent::STRENGTH), 0);
    EXPECT_EQ(data.GetTalentUpgradeCount(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString(data.talentDataKey).rfind("{\"upgradeCount\":1,\"upgradeSlot\":0,\"talents\":[{\"talent\":0,\"level\":0},", 0), 0u);
}

TEST_F(DataStore, ExistingPlayersGetTheTalentSlotsTheirWinsEarned) {
    ConfigDataManager::Install(ConfigDataManager::LoadTable<ConfigTalentData>(ConfigDataManager::kTalentDataPath));
    // Removes the mark that the first check was done, so LoadTalentData treats the wins stored
    // next as those of an existing player.
    engine::PlayerPrefs::DeleteAll();
    for (int chapter = 0; chapter < 2; ++chapter)
        for (int level = 0; level < 14; ++level) data.SetCompletedLevel(level, 0, chapter);
    data.LoadTalentData();
    // The two chapters hold 28 wins but earn 24 slots, so the grant is not simply one per
    // completed level.
    EXPECT_EQ(data.talentData.upgradeSlot, 10 + 14);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("veltara.talen.data.first"), 1);
    // Fresh data has no slots, and the wins are still stored. Only the mark written by the first
    // check keeps the second call from granting the 24 again.
    data.talentData = TalentData::Create();
    data.CheckFirstTalent();  // once only
    EXPECT_EQ(data.talentData.upgradeSlot, 0);
}
