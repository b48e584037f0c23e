// Loads every design table shipped under assets/ and checks the invariants the
// game relies on, so a data error is a failing test naming its table and row
// rather than a wrong index at play time.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/text/Csv.h"
#include "engine/text/Localization.h"
#include "game/battle/TutorialScene.h"
#include "game/core/CampaignTable.h"
#include "game/core/ConfigDataManager.h"
#include "game/heroes/CharacterInfo.h"

using namespace game;
using Mission = ConfigDailyMissionRecord::TypeMission;

namespace {

// Exclusive upper bound for a currency read from a table: ConfigFighter's price_type passes as 0
// to 10. It is a plain number and does not follow the enum, so a new currency type needs it raised
// here too.
constexpr int kCurrencyCount = 11;

// Sane ranges of the design figures the formulas multiply: a figure outside
// its range would only overflow them (they saturate, but the fight is then
// nonsense), so the check refuses it, naming the table, the row and the field.
struct RangeCheck {
    // One message per refused figure, in the order the checks ran. An empty list means every
    // figure passed. The shipped-data tests turn each entry into a failure, while the test on
    // absurd figures compares the entries with the ones it expects.
    std::vector<std::string> problems;
    // Records the problem instead of failing the test, so the same functions can run on
    // deliberately broken records and have their refusals counted. Figures arrive as double, which
    // holds a 32-bit int exactly, so integer and float fields share one check. Both bounds are
    // inclusive.
    void Check(const std::string& table, const std::string& row, const std::string& field, double value, double lo,
               double hi) {
        // Asks whether the value is inside rather than outside: a NaN makes both comparisons
        // false, so it falls through and is reported. The reverse test, value < lo || value > hi,
        // would let it pass.
        if (value >= lo && value <= hi) return;
        // The text must begin with table, row and field, because the test on absurd figures
        // matches that prefix. MAX_KI[1] at two billion gives "ConfigHeroData row 0:
        // rankup.MAX_KI[1] is 2000000000.000000, outside 0.000000 to 100000.000000".
        problems.push_back(table + " " + row + ": " + field + " is " + std::to_string(value) + ", outside " +
                           std::to_string(lo) + " to " + std::to_string(hi));
    }
};

// Uses the resource path as the row name, since each record is a file of its own. The order of the
// checks fixes the order of the problems, which the test on absurd figures relies on when it
// compares them one by one.
void CheckFightingStats(RangeCheck& check, const std::string& path, const CharacterInfo& c) {
    const std::string table = "CharacterInfo";
    // Health, speed and damage start at 1, so a field left at zero is refused. Defence,
    // cool-downs, recovery and KI costs start at 0, because a free move or an undefended fighter
    // is a legal design.
    check.Check(table, path, "maxHP", c.maxHP, 1, 1e6);
    check.Check(table, path, "def", c.def, 0, 1e4);
    check.Check(table, path, "moveSpd.x", c.moveSpd.x, 1, 1e4);
    check.Check(table, path, "moveSpd.y", c.moveSpd.y, 1, 1e4);
    check.Check(table, path, "coolDownWavo", c.coolDownWavo, 0, 600);
    check.Check(table, path, "coolDownUltra", c.coolDownUltra, 0, 600);
    // The index goes into the field name, so a failure tells which entry is wrong. An empty list
    // passes here; the test that demands one hit record per kind catches it.
    for (std::size_t i = 0; i < c.hitDataList.size(); ++i)
        check.Check(table, path, "hitDataList[" + std::to_string(i) + "].dame", c.hitDataList[i].dame, 1, 1e6);
    // The KI figures: what a charge gathers per second and what each move costs.
    check.Check(table, path, "chargeEnergyData.recoverySpd", c.chargeEnergyData.recoverySpd, 0, 1e5);
    check.Check(table, path, "normalMoveData.kiCost", c.normalMoveData.kiCost, 0, 1e5);
    check.Check(table, path, "dashStateData.kiCost", c.dashStateData.kiCost, 0, 1e5);
    check.Check(table, path, "ultimateMoveData.kiCost", c.ultimateMoveData.kiCost, 0, 1e5);
    check.Check(table, path, "ultraMoveData.kiCost", c.ultraMoveData.kiCost, 0, 1e5);
}

// Names rows by index alone instead of calling HeroRow, which reads the fixture's loaded table.
// That keeps the function usable on a table built in memory, as the test on absurd figures does.
void CheckHeroes(RangeCheck& check, const ConfigHeroData& heroes) {
    for (std::size_t i = 0; i < heroes.records.size(); ++i) {
        const HeroDataRecord& h = heroes.records[i];
        const std::string row = "row " + std::to_string(i);
        check.Check("ConfigHeroData", row, "MaxLevel", h.MaxLevel, 1, 1000);
        check.Check("ConfigHeroData", row, "MaxLevel_UpRank", h.MaxLevel_UpRank, 0, 1000);
        for (std::size_t f = 0; f < h.rankup.MAX_KI.size(); ++f)
            check.Check("ConfigHeroData", row, "rankup.MAX_KI[" + std::to_string(f) + "]", h.rankup.MAX_KI[f], 0, 1e5);
        // This upper bound of 10 guards the arithmetic only. The shipped features are held to 0 to
        // 1 by the test that checks their order, so a percent of 3 passes here and fails there.
        for (std::size_t f = 0; f < h.feature_atlevel.size(); ++f)
            check.Check("ConfigHeroData", row, "feature_atlevel[" + std::to_string(f) + "].percent",
                        h.feature_atlevel[f].percent, 0, 10);
    }
}

// The two price figures belong to the whole table, so their row is given as "table"; the values
// are named by talent and position. Values may be negative here, within 100000 either way, while
// the base price must be at least 1.
void CheckTalents(RangeCheck& check, const ConfigTalentData& talents) {
    check.Check("ConfigTalentData", "table", "upgradeCoinBase", talents.upgradeCoinBase, 1, 1e7);
    check.Check("ConfigTalentData", "table", "upCoinRate", talents.upCoinRate, 0, 100);
    for (std::size_t t = 0; t < talents.talentDatas.size(); ++t)
        for (std::size_t v = 0; v < talents.talentDatas[t].values.size(); ++v)
            check.Check("ConfigTalentData", "talent " + std::to_string(t), "values[" + std::to_string(v) + "]",
                        talents.talentDatas[t].values[v], -1e5, 1e5);
}


// Shared fixture: the tables are loaded once per suite into static members and the tests only read
// them. Suites derived from it inherit the loading and the null checks, so a test body can
// dereference any table without testing it first.
class DesignData : public ::testing::Test {
protected:
    // Runs once before the first test of a suite, and again for each derived suite, because
    // GoogleTest calls the inherited function for them as well. A failed load is not reported
    // here: it stays a null pointer until SetUp names the table's path.
    static void SetUpTestSuite() {
        world_ = std::make_unique<engine::World>();
        // The asset folder is set before the first table is loaded. The world stays alive for the
        // whole suite because later tests read the tutorial, the localisation, the fighting stats
        // and the skeletons through its Resources.
        world_->Service<engine::Resources>().SetAssetRoot(BRAWL_DEFAULT_ASSET_DIR);
        maps_ = ConfigDataManager::LoadTable<ConfigBattleMap>(ConfigDataManager::kBattleMapPath);
        fighters_ = ConfigDataManager::LoadTable<ConfigFighter>(ConfigDataManager::kFighterPath);
        heroes_ = ConfigDataManager::LoadTable<ConfigHeroData>(ConfigDataManager::kHeroDataPath);
        upgrade_ = ConfigDataManager::LoadTable<ConfigUpgradeHero>(ConfigDataManager::kHeroUpgradePath);
        ai_ = ConfigDataManager::LoadTable<ConfigAI>(ConfigDataManager::kAIPath);
        modes_ = ConfigDataManager::LoadTable<ConfigGameMode>(ConfigDataManager::kGameModePath);
        missions_ = ConfigDataManager::LoadTable<ConfigDailyMission>(ConfigDataManager::kDailyMissionPath);
        talents_ = ConfigDataManager::LoadTable<ConfigTalentData>(ConfigDataManager::kTalentDataPath);
        campaign_ = CampaignTable::Load();
    }
    // Releases the tables first and the world last, the reverse of their creation. Without it
    // these static objects would live on until the program exits, past the end of the suite that
    // loaded them.
    static void TearDownTestSuite() {
        maps_.reset();
        fighters_.reset();
        heroes_.reset();
        upgrade_.reset();
        ai_.reset();
        modes_.reset();
        missions_.reset();
        talents_.reset();
        campaign_.reset();
        world_.reset();
    }
    // A fatal failure in SetUp keeps the test body from running, so a missing table shows up as
    // its path in each test of the suite instead of a crash on a null pointer.
    void SetUp() override {
        ASSERT_NE(maps_, nullptr) << ConfigDataManager::kBattleMapPath;
        ASSERT_NE(fighters_, nullptr) << ConfigDataManager::kFighterPath;
        ASSERT_NE(heroes_, nullptr) << ConfigDataManager::kHeroDataPath;
        ASSERT_NE(upgrade_, nullptr) << ConfigDataManager::kHeroUpgradePath;
        ASSERT_NE(ai_, nullptr) << ConfigDataManager::kAIPath;
        ASSERT_NE(modes_, nullptr) << ConfigDataManager::kGameModePath;
        ASSERT_NE(missions_, nullptr) << ConfigDataManager::kDailyMissionPath;
        ASSERT_NE(talents_, nullptr) << ConfigDataManager::kTalentDataPath;
        ASSERT_NE(campaign_, nullptr) << CampaignTable::kPath;
    }

    // The same folder that SetUpTestSuite gives to Resources, as a filesystem path. Tests use it
    // to ask whether a directory exists or to walk through it; both views must agree, or files
    // found on disk could not be loaded by resource path.
    static std::filesystem::path AssetRoot() { return BRAWL_DEFAULT_ASSET_DIR; }

    // Adds the hero's name to the row number so a failure can be found in the table by either. It
    // indexes heroes_ unchecked, so call it only after SetUp has passed and with i below the
    // record count.
    static std::string HeroRow(std::size_t i) {
        return "ConfigHeroData row " + std::to_string(i) + " (" + heroes_->records[i].name + ")";
    }

    static inline std::unique_ptr<engine::World> world_;
    static inline std::shared_ptr<const ConfigBattleMap> maps_;
    static inline std::shared_ptr<const ConfigFighter> fighters_;
    static inline std::shared_ptr<const ConfigHeroData> heroes_;
    static inline std::shared_ptr<const ConfigUpgradeHero> upgrade_;
    static inline std::shared_ptr<const ConfigAI> ai_;
    static inline std::shared_ptr<const ConfigGameMode> modes_;
    static inline std::shared_ptr<const ConfigDailyMission> missions_;
    static inline std::shared_ptr<const ConfigTalentData> talents_;
    static inline std::shared_ptr<const CampaignTable> campaign_;
};

// ---------------------------------------------------------------- heroes

TEST_F(DesignData, HeroArraysHaveOneEntryPerForm) {
    // Fatal, because a wrong number of heroes makes the per-row results below misleading.
    ASSERT_EQ(heroes_->records.size(), static_cast<std::size_t>(kHeroCount));
    for (std::size_t i = 0; i < heroes_->records.size(); ++i) {
        const HeroDataRecord& h = heroes_->records[i];
        const std::string row = HeroRow(i);
        // A negative multiple such as -10 also leaves remainder 0, so the sign needs its own
        // check. That one is fatal because the form count is cast to an unsigned size next, where
        // a negative count would turn into a huge one.
        EXPECT_EQ(h.MaxLevel_UpRank % 10, 0) << row;
        ASSERT_GE(h.MaxLevel_UpRank, 0) << row;
        const std::size_t forms = static_cast<std::size_t>(h.FormCount());
        EXPECT_EQ(h.ranks.size(), forms) << row << ": ranks";
        EXPECT_EQ(h.skin_name.size(), forms) << row << ": skin_name";
        EXPECT_EQ(h.sprite_avatar.size(), forms) << row << ": sprite_avatar";
        EXPECT_EQ(h.sprite_avatar2.size(), forms) << row << ": sprite_avatar2";
        // The per-form lists behind a flag need the right length only when the flag turns them on.
        // With the flag off the single levelData, or the single button sprites, serve every form
        // and the list may have any length.
        if (h.useLevelDataWithRank) {
            EXPECT_EQ(h.levelDataWithRanks.size(), forms) << row << ": levelDataWithRanks";
        }
        if (h.useIconSkillWithRank) {
            EXPECT_EQ(h.btnWavoSprites.size(), forms) << row << ": btnWavoSprites";
            EXPECT_EQ(h.btnUltraSprites.size(), forms) << row << ": btnUltraSprites";
        }
        EXPECT_EQ(h.rankup.MAX_LEVELUP.size(), forms) << row << ": rankup.MAX_LEVELUP";
        EXPECT_EQ(h.rankup.MAX_KI.size(), forms) << row << ": rankup.MAX_KI";
        EXPECT_EQ(h.rankup.StoneRequire.size(), forms) << row << ": rankup.StoneRequire";

        // Gathers every name the hero is shown or loaded by, so one loop can refuse empty ones.
        // The entries of levelDataWithRanks are included even when its flag is off, so a blank
        // entry there fails although the length of that list is not checked.
        std::vector<std::string> looks = {h.name, h.saveKey, h.levelData, h.spriteLocked, h.spriteLocked2,
                                          h.btnWavoSprite.normal, h.btnUltraSprite.normal};
        // Iterates over pointers, so the four lists are not copied just to be read. The braced
        // list needs one common pointer type, so a list of another element type cannot simply be
        // added to it.
        for (const auto* list : {&h.skin_name, &h.sprite_avatar, &h.sprite_avatar2, &h.levelDataWithRanks})
            looks.insert(looks.end(), list->begin(), list->end());
        for (const std::string& look : looks) EXPECT_FALSE(look.empty()) << row << ": an empty name or look";
    }
}

TEST_F(DesignData, HeroRanksRiseOneStepPerFormWithinTheStoneTiers) {
    for (std::size_t i = 0; i < heroes_->records.size(); ++i) {
        const HeroDataRecord& h = heroes_->records[i];
        const std::string row = HeroRow(i);
        // Fatal, since front() and back() below are undefined on an empty list.
        ASSERT_FALSE(h.ranks.empty()) << row;
        // Compares each form with the one before it, so a hero may start at any rank but may
        // neither skip nor repeat one. Rank values 2, 3, 4 pass; 2, 4 fail at form 1.
        for (std::size_t f = 1; f < h.ranks.size(); ++f)
            EXPECT_EQ(static_cast<int>(h.ranks[f]), static_cast<int>(h.ranks[f - 1]) + 1)
                << row << ": ranks must increase one rank per form (form " << f << ")";
        // The next rank-up from form r needs the stone tier ranks[0] + r - 1, named after ranks[r + 1].
        const int first = static_cast<int>(h.ranks.front());
        // Stops one short of the last form, which has no further rank-up. A hero with a single
        // form needs no stone at all and skips the loop.
        for (int r = 0; r + 1 < h.FormCount(); ++r) {
            // With ranks[0] = 1 and three forms, the rank-ups from forms 0 and 1 need tiers 0 and
            // 1. With ranks[0] = 0 the first would need tier -1 and fail, so a hero that can rank
            // up has to start at rank value 1 or higher.
            const int tier = first + r - 1;
            EXPECT_TRUE(tier >= 0 && tier < kStoneTierCount) << row << ": form " << r << " needs stone tier " << tier;
        }
        EXPECT_LE(static_cast<int>(h.ranks.back()), static_cast<int>(ERank::SS)) << row;
    }
}

TEST_F(DesignData, HeroCapsGrowAndTheLastFormReachesMaxLevel) {
    for (std::size_t i = 0; i < heroes_->records.size(); ++i) {
        const HeroDataRecord& h = heroes_->records[i];
        const std::string row = HeroRow(i);
        const auto& caps = h.rankup.MAX_LEVELUP;
        const auto& ki = h.rankup.MAX_KI;
        const auto& stones = h.rankup.StoneRequire;
        // is_sorted accepts equal neighbours, so a figure may stay level from one form to the next
        // but may not drop. It also accepts an empty list, which is why emptiness is tested
        // separately before back() is used.
        EXPECT_TRUE(std::is_sorted(caps.begin(), caps.end())) << row << ": MAX_LEVELUP";
        EXPECT_TRUE(std::is_sorted(ki.begin(), ki.end())) << row << ": MAX_KI";
        EXPECT_TRUE(std::is_sorted(stones.begin(), stones.end())) << row << ": StoneRequire";
        for (int value : stones) EXPECT_GT(value, 0) << row << ": StoneRequire";
        ASSERT_FALSE(caps.empty()) << row;
        // Levels are stored from 0 and shown from 1, while the caps hold the shown number. A hero
        // with MaxLevel 59 therefore needs a last cap of 60.
        EXPECT_EQ(caps.back(), h.MaxLevel + 1) << row << ": the last form's cap is the top shown level";
        EXPECT_GE(h.MaxLevel, h.MaxLevel_UpRank) << row << ": the tutorial's level must be a real level";
    }
}

TEST_F(DesignData, HeroFeaturesAreSortedByLevel) {
    for (std::size_t i = 0; i < heroes_->records.size(); ++i) {
        const HeroDataRecord& h = heroes_->records[i];
        const std::string row = HeroRow(i);
        EXPECT_FALSE(h.feature_atlevel.empty()) << row;
        // The comparison is strict, so two features unlocked at the same level may stand in either
        // order. Only a feature that needs a lower level than the one before it fails.
        EXPECT_TRUE(std::is_sorted(h.feature_atlevel.begin(), h.feature_atlevel.end(),
                                   [](const auto& a, const auto& b) { return a.Level_Require < b.Level_Require; }))
            << row << ": feature_atlevel must be in order of Level_Require";
        for (const auto& feature : h.feature_atlevel) {
            EXPECT_FALSE(feature.feature.empty()) << row;
            // Read as an int because a table can hold a number that no enumerator has. The
            // accepted options are 0 to 4, so a new option means raising the bound here.
            const int option = static_cast<int>(feature.idOption);
            EXPECT_TRUE(option >= 0 && option <= 4) << row << ": idOption " << option;
            // A fraction from 0 to 1, where 0.25 stands for a quarter. A designer who writes 25 is
            // caught here.
            EXPECT_GE(feature.percent, 0.0f) << row;
            EXPECT_LE(feature.percent, 1.0f) << row;
        }
    }
}

TEST_F(DesignData, HeroSaveKeysAreUniqueAndOnlyTheFirstHeroStartsUnlocked) {
    std::set<std::string> keys;
    for (std::size_t i = 0; i < heroes_->records.size(); ++i) {
        const HeroDataRecord& h = heroes_->records[i];
        // insert reports false when the key is already in the set, so the failure names the later
        // of the two heroes that share it.
        EXPECT_TRUE(keys.insert(h.saveKey).second) << HeroRow(i) << ": saveKey \"" << h.saveKey << "\" is used twice";
        // Works in both directions: row 0 must carry the flag and every later row must not. Moving
        // another hero to the top of the table fails twice, once for each of the two rows.
        EXPECT_EQ(h.isUnockDefault, i == 0) << HeroRow(i);
    }
}

// ---------------------------------------------------------------- prices

TEST_F(DesignData, EveryReachableUpgradeCostExists) {
    // Only the first record is read below, and front() on an empty list is undefined, so this
    // check has to be fatal.
    ASSERT_FALSE(upgrade_->records.empty()) << "ConfigHeroUpgrade has no record";
    const ConfigUpgradeHeroRecord& prices = upgrade_->records.front();
    // The value is pinned to the same step of ten that the hero test demands of MaxLevel_UpRank,
    // so changing it means changing both tests.
    EXPECT_EQ(prices.LevelRankUp, 10);
    // Both unlock lists are indexed by hero row in the loop below. The sizes must match exactly: a
    // shorter list would be read past its end, and a longer one would hold prices that belong to
    // no hero.
    ASSERT_EQ(prices.gem_unlock.size(), heroes_->records.size()) << "ConfigHeroUpgrade gem_unlock";
    ASSERT_EQ(prices.fragment_unlock.size(), heroes_->records.size()) << "ConfigHeroUpgrade fragment_unlock";
    for (std::size_t i = 0; i < heroes_->records.size(); ++i) {
        const HeroDataRecord& h = heroes_->records[i];
        // Rank-ups do not depend on the level, so every level can meet every form;
        // the tutorial fight reads the level MaxLevel_UpRank.
        for (std::size_t r = 0; r < h.ranks.size(); ++r) {
            // Both ends are included, so MaxLevel 59 with a MaxLevel_UpRank of 30 tries 60 levels
            // for each form. Taking the larger of the two still covers the tutorial's level if the
            // table sets it above MaxLevel.
            for (int level = 0; level <= std::max(h.MaxLevel, h.MaxLevel_UpRank); ++level) {
                // CostIndex turns level and rank into one position in the price list, so a list
                // that is too short shows up at the high levels and ranks. The check is fatal to
                // report the first gap only, since the combinations after it would mostly fail for
                // the same reason.
                const int index = prices.CostIndex(level, h.ranks[r]);
                ASSERT_TRUE(index >= 0 && static_cast<std::size_t>(index) < prices.upgradeCosts.size())
                    << HeroRow(i) << ": level " << level << " at form " << r << " needs ConfigHeroUpgrade upgradeCosts["
                    << index << "] of " << prices.upgradeCosts.size();
            }
        }
        const Cost gem = prices.gem_unlock[i];
        const Cost fragment = prices.fragment_unlock[i];
        EXPECT_TRUE(gem.currencyType == CurrencyType::GEM || gem.currencyType == CurrencyType::TICKET_SPIN)
            << "ConfigHeroUpgrade gem_unlock[" << i << "]";
        EXPECT_EQ(fragment.currencyType, CurrencyType::FRAGMENT) << "ConfigHeroUpgrade fragment_unlock[" << i << "]";
        // A hero who is unlocked from the start is never bought, so a price of 0 is accepted for
        // him. Any other hero needs a positive price in both currencies.
        if (!h.isUnockDefault) {
            EXPECT_GT(gem.value, 0) << "ConfigHeroUpgrade gem_unlock[" << i << "]";
            EXPECT_GT(fragment.value, 0) << "ConfigHeroUpgrade fragment_unlock[" << i << "]";
        }
    }
    // Starts at 0 so the first row passes the comparison; the separate check for a positive price
    // covers it. Raw numbers are compared whatever the currency, so a row that switches from
    // MAREVE to GEM may not show a smaller number either.
    int previousCoins = 0;
    for (std::size_t i = 0; i < prices.upgradeCosts.size(); ++i) {
        const CostUpgrade& cost = prices.upgradeCosts[i];
        const std::string row = "ConfigHeroUpgrade upgradeCosts[" + std::to_string(i) + "]";
        // Position 0 is the currency price and position 1 the fragment price. Fatal, because both
        // are indexed directly below.
        ASSERT_EQ(cost.cost.size(), 2u) << row << ": needs the currency and the fragment price";
        EXPECT_TRUE(cost.cost[0].currencyType == CurrencyType::MAREVE || cost.cost[0].currencyType == CurrencyType::GEM)
            << row;
        EXPECT_GT(cost.cost[0].value, 0) << row;
        EXPECT_GE(cost.cost[0].value, previousCoins) << row << ": prices never fall";
        EXPECT_GT(cost.cost[1].value, 0) << row;
        // LevelRequire counts levels across the whole story, not within a chapter. The last legal
        // value is kChapterCount * kLevelsPerChapter - 1; a higher one would ask for a level no
        // player can finish.
        EXPECT_TRUE(cost.cost[0].LevelRequire >= 0 && cost.cost[0].LevelRequire < kChapterCount * kLevelsPerChapter)
            << row << ": LevelRequire beyond the story";
        previousCoins = cost.cost[0].value;
    }
}

// ---------------------------------------------------------------- opponents and campaign

TEST_F(DesignData, OpponentsCoverTheTournamentAndTheTutorial) {
    // Opponent 59 is the highest one drawn, so 60 rows are the minimum. Being fatal, the check
    // also guarantees that row 34 exists for the tutorial checks at the end of this test.
    ASSERT_GE(fighters_->records.size(), 60u) << "ConfigFighter: the tournament draws opponents 23 to 59";
    for (std::size_t i = 0; i < fighters_->records.size(); ++i) {
        const ConfigFighterRecord& f = fighters_->records[i];
        const std::string row = "ConfigFighter row " + std::to_string(i) + " (" + f.name_show + ")";
        EXPECT_FALSE(f.name_show.empty()) << row;
        EXPECT_FALSE(f.skin_name.empty()) << row;
        EXPECT_FALSE(f.image.empty()) << row;
        // Each stage name is appended to "CharacterInfo/AI_" to find its record, so a stray space
        // in level_data would become part of the path and the record would not be found.
        for (const std::string& stage : f.GetLevelData())
            EXPECT_TRUE(!stage.empty() && stage.find(' ') == std::string::npos)
                << row << ": level_data \"" << f.level_data << "\" holds an empty or spaced name";
        // The range matches the ten rows of ConfigAI, which its own test fixes at ids 0 to 9. A
        // longer AI table means widening this check as well.
        EXPECT_TRUE(f.ai_level >= 0 && f.ai_level <= 9) << row;
        // Enum fields are compared as ints, since a value outside the enum can come from the table
        // and would otherwise go unnoticed.
        const int rank = static_cast<int>(f.rank);
        EXPECT_TRUE(rank >= 0 && rank < kRankCount) << row;
        const int currency = static_cast<int>(f.price_type);
        EXPECT_TRUE(currency >= 0 && currency < kCurrencyCount) << row;
        EXPECT_GE(f.unlock_price, 0) << row;
    }
    // The first-launch tutorial fights opponent 34: one stage, the gentlest of all.
    const ConfigFighterRecord& tutorial = fighters_->records[34];
    EXPECT_EQ(tutorial.GetLevelData().size(), 1u) << "ConfigFighter row 34";
    EXPECT_EQ(tutorial.ai_level, 0) << "ConfigFighter row 34";
    // Rank D or below. Together with ai_level 0 and the single stage, this keeps someone who
    // reorders ConfigFighter from putting a strong opponent into the first fight.
    EXPECT_LE(static_cast<int>(tutorial.rank), static_cast<int>(ERank::D)) << "ConfigFighter row 34";
}

// Goes through each chapter twice: the first pass checks the levels and gathers the total and the
// strongest regular opponent, the second compares the bosses with that maximum. The chapter
// averages are then compared from one chapter to the next.
TEST_F(DesignData, EveryCampaignLevelNamesAnOpponentAndAnArena) {
    ASSERT_EQ(campaign_->chapters.size(), static_cast<std::size_t>(kChapterCount)) << "CampaignTable";
    // Fatal also because the number of arenas is the divisor in the modulo below; with no arena
    // that would be a division by zero.
    ASSERT_GE(maps_->records.size(), 1u) << "ConfigBattleMap: chapter 0 and the tutorial use row 0";
    // Lies below any average of strengths from 0 up, so chapter 0 has nothing to beat.
    double previousAverage = -1;
    for (std::size_t c = 0; c < campaign_->chapters.size(); ++c) {
        const CampaignChapter& chapter = campaign_->chapters[c];
        const std::string row = "CampaignTable chapter " + std::to_string(c);
        EXPECT_EQ(chapter.mapId, static_cast<int>(c)) << row;
        // Arenas repeat once the chapters outnumber them: with 6 arenas, chapter 5 uses arena 5
        // and chapter 7 uses arena 1. Adding an arena to ConfigBattleMap therefore changes the
        // value expected here for later chapters.
        EXPECT_EQ(chapter.arena, static_cast<int>(c % maps_->records.size()))
            << row << ": the level map selects arena chapter mod the number of arenas";
        // Fatal because the average below divides by kLevelsPerChapter and not by the number of
        // levels read; the two must be the same for it to be a true average.
        ASSERT_EQ(chapter.levels.size(), static_cast<std::size_t>(kLevelsPerChapter)) << row;
        int regularMax = 0, total = 0;
        for (std::size_t l = 0; l < chapter.levels.size(); ++l) {
            const CampaignLevel& level = chapter.levels[l];
            const std::string where = row + " level " + std::to_string(l);
            EXPECT_EQ(level.levelId, static_cast<int>(l)) << where;
            // Every fifth level is a boss: indexes 4, 9, 14 and so on. The flag must be set there
            // and clear everywhere else.
            EXPECT_EQ(level.isLevelBoss, l % 5 == 4) << where;
            // Guards the lookup of the opponent both here and in the second pass, which indexes
            // with the same charId and does not check it again.
            ASSERT_TRUE(level.charId >= 0 && static_cast<std::size_t>(level.charId) < fighters_->records.size())
                << where << ": opponent " << level.charId << " is not in ConfigFighter";
            const int strength = fighters_->records[static_cast<std::size_t>(level.charId)].ai_level;
            total += strength;
            if (!level.isLevelBoss) regularMax = std::max(regularMax, strength);
        }
        // Needs its own pass because the maximum is complete only after the last level. The boss
        // at level 4 is also measured against the regulars from level 5 on, which the first pass
        // had not read when it met him.
        for (const CampaignLevel& level : chapter.levels) {
            if (level.isLevelBoss) {
                EXPECT_GE(fighters_->records[static_cast<std::size_t>(level.charId)].ai_level, regularMax)
                    << row << " boss level " << level.levelId << " is weaker than the chapter's regulars";
            }
        }
        // The cast makes this a floating-point division. In whole numbers, averages of 3.9 and 3.1
        // would both become 3 and a drop between chapters would go unseen.
        const double average = static_cast<double>(total) / kLevelsPerChapter;
        EXPECT_GE(average, previousAverage) << row << ": opponents must not get weaker chapter by chapter";
        previousAverage = average;
    }
}

TEST_F(DesignData, ArenasHaveNamesAndTemplates) {
    ASSERT_GE(maps_->records.size(), 6u) << "ConfigBattleMap";
    std::set<std::string> prefabs;
    for (std::size_t i = 0; i < maps_->records.size(); ++i) {
        const ConfigBattleMapRecord& m = maps_->records[i];
        const std::string row = "ConfigBattleMap row " + std::to_string(i);
        // The id repeats the row's position, so code may use either to find an arena. Inserting a
        // row in the middle means renumbering those after it.
        EXPECT_EQ(m.id, static_cast<int>(i)) << row;
        EXPECT_FALSE(m.name.empty()) << row;
        EXPECT_FALSE(m.prefab.empty()) << row;
        EXPECT_TRUE(prefabs.insert(m.prefab).second) << row << ": template " << m.prefab << " used twice";
    }
}

// ---------------------------------------------------------------- AI, modes, missions, talents

TEST_F(DesignData, AIRowsAreLevelsZeroToNineAndGrowStronger) {
    // One row for each ai_level from 0 to 9, the range the opponents test accepts.
    ASSERT_EQ(ai_->records.size(), 10u) << "ConfigAI";
    for (std::size_t i = 0; i < ai_->records.size(); ++i) {
        const ConfigAIRecord& a = ai_->records[i];
        const std::string row = "ConfigAI row " + std::to_string(i);
        EXPECT_EQ(a.id, static_cast<int>(i)) << row;
        EXPECT_GT(a.melee_range, 0.0f) << row;
        // Strictly smaller, so there is a band of distance beyond melee reach where the strong
        // attack still applies.
        EXPECT_LT(a.melee_range, a.strong_atk_range) << row;
        EXPECT_GT(a.defend_move_range, 0.0f) << row;
        EXPECT_GT(a.action_delay, 0.0f) << row;
        // The two rates share one roll of a hundred. 60 and 30 leave 10 for neither attack; 70 and
        // 40 would cut the second one short.
        EXPECT_LE(a.atk_combo_rate + a.atk_strong_rate, 100) << row << ": the melee pick's split";
        // Rates are whole percentages. The loop checks them by value only, so a failure shows the
        // row and the bad number; a rate added to ConfigAIRecord has to be added to this list to
        // be checked.
        for (int rate : {a.defend_rate, a.counter_atk_rate, a.counter_strong_atk_rate, a.counter_counter_rate,
                         a.counter_block_rate, a.block_counter_rate, a.melee_rate, a.atk_combo_rate, a.atk_strong_rate,
                         a.counter_tate, a.stop_atk_rate, a.dash_counter_rate, a.dash_atk_combo_rate,
                         a.dash_atk_strong_rate, a.dash_atk_counter_rate, a.normal_skill_rate, a.super_skill_rate,
                         a.ultra_skill_rate, a.charge_rate, a.transorm_rate})
            EXPECT_TRUE(rate >= 0 && rate <= 100) << row << ": a rate of " << rate;
        // Row 0 is the weakest and has no row before it to compare with.
        if (i == 0) continue;
        const ConfigAIRecord& weaker = ai_->records[i - 1];
        // Only the listed fields must follow the level: the rates of useful actions may not fall,
        // while stop_atk_rate and action_delay may not rise, because stopping an attack or waiting
        // longer makes an opponent easier. Equal neighbours pass. The other rates,
        // counter_atk_rate for one, may vary freely.
        EXPECT_GE(a.defend_rate, weaker.defend_rate) << row;
        EXPECT_GE(a.melee_rate, weaker.melee_rate) << row;
        EXPECT_GE(a.super_skill_rate, weaker.super_skill_rate) << row;
        EXPECT_GE(a.ultra_skill_rate, weaker.ultra_skill_rate) << row;
        EXPECT_GE(a.transorm_rate, weaker.transorm_rate) << row;
        EXPECT_LE(a.stop_atk_rate, weaker.stop_atk_rate) << row;
        EXPECT_LE(a.action_delay, weaker.action_delay) << row;
    }
}

TEST_F(DesignData, EveryGameModeKeyHasARow) {
    // Tries every pairing of modes 0 to 4 with difficulties 0 to 3, so the table must answer 20
    // lookups. A new mode or difficulty needs these limits raised.
    for (int mode = 0; mode <= 4; ++mode)
        for (int difficulty = 0; difficulty <= 3; ++difficulty) {
            const int key = ConfigGameModeRecord::Key(static_cast<GameMode>(mode), static_cast<GameDifficult>(difficulty));
            // GetRecord gives null for a key without a row, so the check that follows is fatal:
            // the reward is read through this pointer.
            const ConfigGameModeRecord* record = modes_->GetRecord(key);
            ASSERT_NE(record, nullptr) << "ConfigGameMode has no row for key " << key << " (mode " << mode
                                       << ", difficulty " << difficulty << ")";
            EXPECT_GT(record->reward, 0) << "ConfigGameMode key " << key;
        }
}

TEST_F(DesignData, DailyMissionsCoverEveryKind) {
    std::map<int, int> rowsByKind;
    int paying = 0;
    for (std::size_t i = 0; i < missions_->records.size(); ++i) {
        const ConfigDailyMissionRecord& m = missions_->records[i];
        const std::string row = "ConfigDailyMission row " + std::to_string(i) + " (" + m.desciption + ")";
        // Counts rows by kind so that gaps and duplicates can be told apart after the loop. A kind
        // listed twice reaches 2.
        ++rowsByKind[static_cast<int>(m.idMission)];
        EXPECT_GT(m.target, 0) << row;
        const int view = static_cast<int>(m.eView);
        EXPECT_TRUE(view >= 0 && view < ConfigDailyMissionRecord::kEViewCount) << row;
        EXPECT_FALSE(m.desciption.empty()) << row;
        // Only missions that pay a positive amount of MAREVE or GEM count towards the milestone
        // chests. A row that rewards another currency is valid but adds nothing to the total.
        if ((m.reward_type == CurrencyType::MAREVE || m.reward_type == CurrencyType::GEM) && m.reward > 0) ++paying;
    }
    // operator[] creates a count of 0 for a kind that has no row, so a missing kind fails against
    // 1 in the same way as one listed twice.
    for (int kind = 0; kind < ConfigDailyMissionRecord::kTypeMissionCount; ++kind)
        EXPECT_EQ(rowsByKind[kind], 1) << "ConfigDailyMission: mission kind " << kind << " needs exactly one row";
    EXPECT_GE(paying, 10) << "ConfigDailyMission: the last milestone chest needs 10 collectable missions";
}

TEST_F(DesignData, NineTalentsWithRisingValues) {
    EXPECT_GT(talents_->upgradeCoinBase, 0) << "ConfigTalentData";
    EXPECT_GT(talents_->upCoinRate, 0.0f) << "ConfigTalentData";
    ASSERT_EQ(talents_->talentDatas.size(), static_cast<std::size_t>(kTalentCount)) << "ConfigTalentData";
    for (int t = 0; t < kTalentCount; ++t) {
        // Looks the talent up by its enum value, as a node's position in the list proves nothing
        // about which talent it is. Nine nodes of which two belong to the same talent pass the
        // size check but leave another talent without a node.
        const ConfigTalentDataNode* node = talents_->Node(static_cast<ETalent>(t));
        ASSERT_NE(node, nullptr) << "ConfigTalentData has no node for talent " << t;
        EXPECT_FALSE(node->name.empty()) << "ConfigTalentData talent " << t;
        // Two values are the least that allow one upgrade. Ten are the most: the last index is
        // then 9, which gives the picker a weight of 10 - 9 = 1, and an eleventh value would bring
        // it down to 0.
        EXPECT_GE(node->values.size(), 2u) << "ConfigTalentData talent " << t;
        EXPECT_LE(node->values.size(), 10u) << "ConfigTalentData talent " << t << ": the picker weighs 10 - level";
        EXPECT_TRUE(std::is_sorted(node->values.begin(), node->values.end())) << "ConfigTalentData talent " << t;
    }
    // Cool-down talents are subtracted from 10 s and 5 s.
    EXPECT_LT(talents_->GetTalentValue(ETalent::SKILL_SPECIAL, talents_->GetTalentMaxLevel(ETalent::SKILL_SPECIAL)), 10.0f);
    // Strictly less, so some cool-down remains after the subtraction. Checking the top level is
    // enough because the values are sorted above: no lower level subtracts more.
    EXPECT_LT(talents_->GetTalentValue(ETalent::SKILL_ULTIMATE, talents_->GetTalentMaxLevel(ETalent::SKILL_ULTIMATE)), 5.0f);
}

// Collects all problems before reporting, so one run lists every bad figure in both tables and not
// just the first.
TEST_F(DesignData, EveryTableFigureIsInItsSaneRange) {
    RangeCheck check;
    CheckHeroes(check, *heroes_);
    CheckTalents(check, *talents_);
    for (const std::string& problem : check.problems) ADD_FAILURE() << problem;
}

// The tutorial's steps as shipped: every field of its type, every step kept.
TEST_F(DesignData, TheTutorialTableReadsCleanlyWithEveryStep) {
    engine::World::Scope scope(*world_);
    auto asset = world_->Service<engine::Resources>().Load<engine::JsonAsset>(TutorialScene::kDataPath);
    ASSERT_TRUE(asset) << TutorialScene::kDataPath;
    // The order matters: contains() is asked first because at() throws on a missing key, which
    // would end the test without naming what is wrong.
    ASSERT_TRUE(asset->json.contains("steps") && asset->json.at("steps").is_array());
    // Capturing starts after the file is loaded, so the lines examined below come from ReadData
    // alone.
    engine::LogCapture log;
    const TutorialData data = TutorialScene::ReadData(asset->json);
    // Only errors count here, so a warning passes. The fighting-stats reader is stricter and
    // refuses anything above an information line.
    for (const engine::LogLine& line : log.Lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << TutorialScene::kDataPath << ": " << line.text;
    // Compares the steps kept with the steps written in the file, so a step that the reader drops
    // is noticed even if nothing was logged.
    EXPECT_EQ(data.steps.size(), asset->json.at("steps").size());
    for (const TutorialStep& step : data.steps) {
        EXPECT_FALSE(step.name.empty());
        EXPECT_FALSE(step.hint.empty()) << step.name;
        EXPECT_GE(step.ki, 0.0f) << step.name;
        EXPECT_LE(step.ki, 1e5f) << step.name;
        // Only the upper limit is checked: a step may wait at most a minute.
        EXPECT_LE(step.after, 60.0f) << step.name;
    }
}

// Uses no fixture and no files: the records are built in memory, each with valid figures next to
// absurd ones. Fields not set here keep their default values, and those must lie in range too, or
// the number of problems would no longer match.
TEST(DesignDataRanges, AbsurdFiguresAreRefusedWithTableRowAndField) {
    CharacterInfo info;
    // Still fits a 32-bit int, whose maximum is 2147483647, but lies far above the limit of 1e6.
    // The range check is what refuses it, not an overflow on assignment.
    info.maxHP = 2000000000;
    // Only x is absurd. The valid y shows that the two axes are judged separately, so exactly one
    // problem is expected from this line.
    info.moveSpd = {1e12f, 100};
    info.hitDataList.resize(2);
    // Entry 0 is valid so that the problem must name entry 1; a check that reported the wrong
    // index would be caught.
    info.hitDataList[0].dame = 10;
    info.hitDataList[1].dame = 2000000000;
    info.chargeEnergyData.recoverySpd = 1e30f;
    ConfigTalentData talents;
    talents.upgradeCoinBase = 1000;
    talents.upCoinRate = 1e30f;
    ConfigHeroData heroes;
    heroes.records.resize(1);
    heroes.records[0].MaxLevel = 59;
    heroes.records[0].rankup.MAX_KI = {150, 2000000000};
    RangeCheck check;
    CheckFightingStats(check, "CharacterInfo/Hero/Broken", info);
    CheckTalents(check, talents);
    CheckHeroes(check, heroes);
    // Listed in the order the checks run: fighting stats, then talents, then heroes. Reordering
    // the calls above, or the checks inside them, means reordering this list.
    const std::vector<std::string> expected = {
        "CharacterInfo CharacterInfo/Hero/Broken: maxHP", "CharacterInfo CharacterInfo/Hero/Broken: moveSpd.x",
        "CharacterInfo CharacterInfo/Hero/Broken: hitDataList[1].dame",
        "CharacterInfo CharacterInfo/Hero/Broken: chargeEnergyData.recoverySpd", "ConfigTalentData table: upCoinRate",
        "ConfigHeroData row 0: rankup.MAX_KI[1]"};
    // Fatal because the loop indexes both lists together. It also catches a valid figure that was
    // refused by mistake, which would make the list longer.
    ASSERT_EQ(check.problems.size(), expected.size());
    // rfind with start position 0 can match only at the beginning of the text, so a result of 0
    // means the message starts with the expected words. The figures after the prefix are left out
    // of the comparison.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(check.problems[i].rfind(expected[i], 0), 0u) << check.problems[i];
}

// ---------------------------------------------------------------- localisation

// Keys the game's own code asks for.
const std::vector<std::string> kUsedKeys = {
    "Other.Loading", "Other.TapToPlay", "Tutorial.UpdateGame", "Tutorial.UpdateGame2", "Tutorial.MoveToHere",
    "Setting.Language", "Other.OK", "Other.Cancel", "Other.Chapter", "Other.Easy", "Other.Hard", "Other.StoryMode",
    "Other.NotificationSelectMap", "Other.NotificationSelectMode", "Other.WarningFeature", "Other.Talents",
    "Other.Revive", "Other.ReviveWith", "Other.FullKi", "Other.NotEnoughKI", "Other.RequireLevel10",
    "Other.HealthPoint", "Other.BuyBoosterDesc1", "Other.BuyBoosterDesc2", "Other.BuyBoosterDesc3", "Other.BestPrize",
    "Other.CommonKey", "Other.EpicKey", "Other.Soul", "Other.ChooseSoul", "Other.NotEnoughSoul", "Other.NotEnoughGem",
    "Other.Merge", "Other.Split", "Other.TipMerge", "Other.TipSplit", "Other.WarningSoul",
    "Other.WarningSoul\x1dMinimum", "Other.WarningSoulMaximum", "Other.WarningEvolve", "Other.Evolve",
    "Other.EvolveFor", "Other.YouUnlock", "Other.Remaining", "Other.DogtagFull", "Other.DogtagDesc", "Heroes.Coin",
    "Heroes.Gem", "Heroes.Fragment", "Heroes.TicketSpin", "Heroes.NotiValue", "Heroes.NotiLevel", "Heroes.Go",
    "Heroes.Level", "Heroes.Unlock", "Heroes.Rank", "Heroes.MaxRank", "Heroes.Damage", "Heroes.Speed", "Heroes.MaxHP",
    "Heroes.MaxSpeed", "Heroes.MaxDamage", "Heroes.MaxKI", "Heroes.SkillStrengthTitle", "Heroes.SkillStrength",
    "Heroes.SkillRecoverTitle", "Heroes.SkillRecover", "Heroes.SkillEarningsTitle", "Heroes.SkillEarnings",
    "Heroes.SkillDmgBoosterTitle", "Heroes.SkillDmgBooster", "Heroes.SkillHpBoosterTitle", "Heroes.SkillHpBooster",
    "Heroes.SkillEnergyTitle", "Heroes.SkillEnergy", "Heroes.SkillSpecialTitle", "Heroes.SkillSpecial",
    "Heroes.SkillUltimateTitle", "Heroes.SkillUltimate", "Heroes.SkillPowerTitle", "Heroes.SkillPower",
    "Convert.Title", "Convert.Desc", "Pack.Title", "Pack.Chapter", "Gem.Title", "Coin.Title", "Chest.Title",
    "Chest.Open", "Chest.Collect", "Chest.GetForFree", "Menu.Free", "Spin.Free", "Quest.Completed", "Online.Warning",
    "DailyGift.Day", "Tournament.Title", "Tournament.Round", "Tournament.Quarter", "Tournament.Semi",
    "Tournament.Final",
};

// Derives from DesignData to read the file through the shared world and to compare it with the
// missions table, whose descriptions are localisation keys.
class LocalizationTable : public DesignData {
protected:
    // Returns no rows when the file cannot be loaded, and leaves it to the test to report that.
    // Rows keep the file's order, with the header at index 0.
    static std::vector<engine::CsvRow> Rows() {
        auto text = world_->Service<engine::Resources>().Load<engine::TextAsset>("Localization");
        if (!text) return {};
        return engine::ParseCsv(text->text);
    }
};

TEST_F(LocalizationTable, EveryCellIsFilledInEveryLanguage) {
    const auto rows = Rows();
    ASSERT_FALSE(rows.empty()) << "assets/Localization.csv";
    // The order of the columns is part of the check: the key comes first and the five languages
    // follow. A new language means extending this list, the cell count below and the list of
    // languages in the next test.
    EXPECT_EQ(rows.front().cells,
              (std::vector<std::string>{"key", "English", "TBN", "BDN", "Japan", "VietNam"}));
    std::set<std::string> keys;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const engine::CsvRow& row = rows[i];
        // A blank line parses as a single empty cell, so it has to be skipped before the check for
        // six cells, which would stop the test on it.
        if (row.cells.size() == 1 && row.cells[0].empty()) continue;  // a blank line
        const std::string where = "Localization.csv line " + std::to_string(row.line);
        EXPECT_FALSE(row.unclosedQuote) << where;
        // One key and five languages. A comma in a text that is not quoted splits it and gives
        // seven cells; the check is fatal because the columns after the split can no longer be
        // trusted to match their language.
        ASSERT_EQ(row.cells.size(), 6u) << where;
        for (std::size_t c = 0; c < row.cells.size(); ++c)
            EXPECT_FALSE(row.cells[c].empty()) << where << " (" << row.cells[0] << ") column " << c << " is empty";
        EXPECT_TRUE(keys.insert(row.cells[0]).second) << where << ": key " << row.cells[0] << " repeated";
    }
}

TEST_F(LocalizationTable, HoldsEveryKeyTheGameUses) {
    // Loads the file through the game's own Localization class instead of looking at raw rows, so
    // a key counts as present only if the game's lookup finds it.
    engine::Localization table;
    auto text = world_->Service<engine::Resources>().Load<engine::TextAsset>("Localization");
    ASSERT_NE(text, nullptr) << "assets/Localization.csv";
    ASSERT_TRUE(table.Load(text->text));
    for (const std::string& key : kUsedKeys) EXPECT_TRUE(table.Has(key)) << "Localization.csv lacks " << key;
    for (std::size_t i = 0; i < missions_->records.size(); ++i)
        EXPECT_TRUE(table.Has(missions_->records[i].desciption))
            << "ConfigDailyMission row " << i << ": no text for " << missions_->records[i].desciption;
    // Every language column can be chosen and formats its arguments.
    for (const char* language : {"English", "TBN", "BDN", "Japan", "VietNam"}) {
        // Fatal, since the formatting checks below would otherwise run in a language that was not
        // selected.
        ASSERT_TRUE(table.SetLanguage(language));
        // Looks for the argument in the finished text. A translation that has lost its placeholder
        // gives a sentence without the number and fails for that language.
        EXPECT_NE(table.Format("Other.Chapter", 3).find('3'), std::string::npos) << language;
        EXPECT_NE(table.Format("Quest.StoryNormal", 5).find('5'), std::string::npos) << language;
    }
}

// ---------------------------------------------------------------- fighting stats

// Every fighting-stats name the tables refer to must exist under CharacterInfo/:
// heroes load "CharacterInfo/Hero/" + name, opponents "CharacterInfo/AI_" + name.
TEST_F(DesignData, EveryReferencedFightingStatsRecordExists) {
    if (!std::filesystem::is_directory(AssetRoot() / "CharacterInfo"))
        GTEST_SKIP() << "assets/CharacterInfo/ does not exist yet; the fighting-stats references are not checked";
    const auto& resources = world_->Service<engine::Resources>();
    for (std::size_t i = 0; i < heroes_->records.size(); ++i) {
        const HeroDataRecord& h = heroes_->records[i];
        // The base record is needed for every hero, because the hero screens read it. The records
        // for each form are added only when the flag says the hero uses them.
        std::vector<std::string> names = {h.levelData};
        if (h.useLevelDataWithRank) names.insert(names.end(), h.levelDataWithRanks.begin(), h.levelDataWithRanks.end());
        for (const std::string& name : names)
            EXPECT_TRUE(resources.Resolve("CharacterInfo/Hero/" + name).has_value())
                << HeroRow(i) << ": no CharacterInfo/Hero/" << name;
    }
    // An opponent may have several stages, and each stage names a record of its own, so all of
    // them are looked up.
    for (std::size_t i = 0; i < fighters_->records.size(); ++i)
        for (const std::string& name : fighters_->records[i].GetLevelData())
            EXPECT_TRUE(resources.Resolve("CharacterInfo/AI_" + name).has_value())
                << "ConfigFighter row " << i << ": no CharacterInfo/AI_" << name;
}

// The real tables run through the start-up routine: all eight load and the callback runs at once.
TEST_F(DesignData, TheShippedTablesCompleteStartUp) {
    // A world of its own, so start-up runs from nothing and cannot lean on what the fixture has
    // already loaded into world_.
    engine::World world;
    world.Service<engine::Resources>().SetAssetRoot(BRAWL_DEFAULT_ASSET_DIR);
    auto& manager = world.CreateObject("[@ConfigDataManager]").AddComponent<ConfigDataManager>();
    int callbacks = 0;
    (void)manager.Init([&callbacks] { ++callbacks; });
    // Checked straight after Init, without updating the world in between: loading has to be
    // finished and the callback called, exactly once, before Init returns.
    EXPECT_EQ(callbacks, 1);
    ASSERT_TRUE(ConfigDataManager::AllLoaded());
    EXPECT_EQ(ConfigDataManager::configHeroData()->records.size(), static_cast<std::size_t>(kHeroCount));
    // Pins one shipped figure, the fragment price of the first upgrade, to show that real contents
    // were read and not just empty tables. Rebalancing that price means changing this line.
    EXPECT_EQ(ConfigDataManager::UpgradeRecord().GetCostUpgrade(0).GetFragment().value, 1);
}


// ---------------------------------------------------------------- fighting stats: contents and skeletons

// Every fighting-stats file is read as the battle reads it, and checked against
// the skeleton it names, so a typo in an animation or a hit record fails here
// with the file's name instead of a silent missing blow in a fight.
class FightingStats : public DesignData {
protected:
    // One fighting-stats file together with everything that went wrong while it was read. With an
    // unreadable file info keeps its default values, so look at problems before trusting a figure.
    struct Loaded {
        std::string path;  // resource path, e.g. "CharacterInfo/Hero/H00_F1"
        CharacterInfo info;
        std::vector<std::string> problems;  // warnings and errors logged while reading
    };

    // The file a resource path names; every record is read afresh so its log lines are seen.
    static Loaded Read(const std::string& path) {
        Loaded loaded{path, {}, {}};
        // Opened before the file is loaded, so messages from parsing the JSON are caught along
        // with those from filling in the record.
        engine::LogCapture capture;
        auto json = world_->Service<engine::Resources>().Load<engine::JsonAsset>(path);
        if (!json) {
            loaded.problems.push_back("the file cannot be read as JSON");
            return loaded;
        }
        // Reading goes on after this failure so that the log lines, which usually say which field
        // was wrong, are still added to the list.
        if (!engine::ReadInto(json->json, loaded.info)) loaded.problems.push_back("not a record");
        for (const engine::LogLine& line : capture.Lines())
            if (line.level != engine::LogLevel::Info) loaded.problems.push_back(line.text);
        return loaded;
    }

    // Reads all records on the first call and keeps them until the program ends, so the tests
    // share one pass over the files. The first call has to come after SetUpTestSuite, because Read
    // uses world_.
    static const std::vector<Loaded>& All() {
        static const std::vector<Loaded> all = [] {
            std::vector<Loaded> out;
            const auto folder = AssetRoot() / "CharacterInfo";
            // Resource paths relative to the asset folder, with forward slashes and no extension:
            // CharacterInfo/Hero/H00_F1.json becomes "CharacterInfo/Hero/H00_F1". Find compares
            // with paths built in that form.
            std::vector<std::string> paths;
            // The iterator throws when the folder does not exist, so its presence is tested first;
            // a missing folder simply gives an empty list.
            if (std::filesystem::is_directory(folder))
                for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
                    if (entry.is_regular_file() && entry.path().extension() == ".json")
                        paths.push_back(std::filesystem::relative(entry.path(), AssetRoot()).replace_extension().generic_string());
            // Directory order differs between systems. Sorting makes failures appear in the same
            // order everywhere.
            std::sort(paths.begin(), paths.end());
            for (const std::string& path : paths) out.push_back(Read(path));
            return out;
        }();
        return all;
    }

    // One skeleton file with the messages logged while it was read. The two are independent: data
    // can be present while problems lists warnings about it.
    struct Skeleton {
        std::shared_ptr<const engine::SkeletonData> data;  // null: no file
        std::vector<std::string> problems;
    };

    // Loads each skeleton once and remembers it by name, since several records can name the same
    // one. A failed load is remembered too, with null data, so it is not tried again. The returned
    // reference stays valid because a std::map does not move its entries when others are added.
    static const Skeleton& SkeletonOf(const std::string& name) {
        static std::map<std::string, Skeleton> cache;
        auto it = cache.find(name);
        if (it != cache.end()) return it->second;
        Skeleton skeleton;
        const std::string path = "skeletons/fighters/" + name;
        engine::LogCapture capture;
        if (auto json = world_->Service<engine::Resources>().Load<engine::JsonAsset>(path))
            skeleton.data = engine::SkeletonData::FromJson(json->json, path);
        for (const engine::LogLine& line : capture.Lines())
            if (line.level != engine::LogLevel::Info) skeleton.problems.push_back(line.text);
        return cache.emplace(name, std::move(skeleton)).first->second;
    }

    // Gives null when no file has this path. The pointer stays valid for the rest of the run
    // because the list behind it is not changed after it is built. Paths are compared exactly,
    // including upper and lower case.
    static const Loaded* Find(const std::string& path) {
        for (const Loaded& l : All())
            if (l.path == path) return &l;
        return nullptr;
    }

    // Tells two situations apart: without the folder the tests are skipped, with an empty folder
    // they fail. The skip has to come first, because All() is empty in both cases.
    void SetUp() override {
        DesignData::SetUp();
        if (!std::filesystem::is_directory(AssetRoot() / "CharacterInfo"))
            GTEST_SKIP() << "assets/CharacterInfo/ does not exist yet";
        ASSERT_FALSE(All().empty()) << "assets/CharacterInfo/ holds no record";
    }
};

// Animations the fighter states play by name, whatever the record says.
const std::vector<std::string> kStateAnimations = {
    "idle_3_1", "run", "Move_Up", "Move_Down", "Move_Forward", "Move_Back", "Jump_Up_1_1", "Jump_Down_1_1",
    "Jump_Up_1", "Jump_Down_1", "Atk_Combo_0", "Atk_Combo_7", "Atk_Combo_2", "Atk_Combo_3", "Atk_Combo_1",
    "Atk_Combo_4", "Atk_Combo_5", "Atk_Strong_1", "Atk_Strong_Dash", "Block", "Push", "Counter_prepare",
    "buff_power_2_1_2", "buff_power_2_2_2", "Tranform_1_1", "Tranform_2_2", "Normal_Skill_0", "Normal_Skill_1",
    "Skill_Ultimate_1", "Hit_Normal_0", "Hit_Normal_1", "Hit_die", "Teleport",
};

TEST_F(FightingStats, EveryRecordReadsCleanlyWithFourComboStepsAndOneHitRecordPerKind) {
    for (const Loaded& l : All()) {
        for (const std::string& problem : l.problems) ADD_FAILURE() << l.path << ": " << problem;
        const CharacterInfo& c = l.info;
        EXPECT_FALSE(c.fighterName.empty()) << l.path;
        EXPECT_EQ(c.atkData.size(), 4u) << l.path << ": atkData needs one entry per combo step";
        EXPECT_GT(c.maxHP, 0) << l.path;
        EXPECT_GT(c.moveSpd.x, 0.0f) << l.path;
        EXPECT_GT(c.moveSpd.y, 0.0f) << l.path;
        // Counts the hit records by kind. The loop below then asks for each kind by number, and a
        // kind that never occurred reads as 0.
        std::map<int, int> perIndex;
        for (const HitData& hit : c.hitDataList) {
            ++perIndex[static_cast<int>(hit.index)];
            EXPECT_GT(hit.dame, 0) << l.path << ": " << HitDataIndexNameText(hit.index);
        }
        // Walks the enum by its numeric values, so it depends on the kinds from ATK_COMBO_1 to
        // ULTRA_MOVE being consecutive. A kind inserted between them is automatically demanded of
        // every record.
        for (int index = static_cast<int>(HitDataIndexName::ATK_COMBO_1);
             index <= static_cast<int>(HitDataIndexName::ULTRA_MOVE); ++index)
            EXPECT_EQ(perIndex[index], 1) << l.path << ": hit record "
                                          << HitDataIndexNameText(static_cast<HitDataIndexName>(index));
        EXPECT_EQ(perIndex[static_cast<int>(HitDataIndexName::NONE)], 0) << l.path << ": a hit record without index";
    }
}

TEST_F(FightingStats, EveryAnimationAStatePlaysExistsInTheRecordsSkeleton) {
    for (const Loaded& l : All()) {
        const CharacterInfo& c = l.info;
        const Skeleton& skeleton = SkeletonOf(c.animatorController);
        // Reports the missing skeleton and moves on, so the other records are still checked and
        // the null data is not used below.
        if (!skeleton.data) {
            ADD_FAILURE() << l.path << ": no skeleton skeletons/fighters/" << c.animatorController;
            continue;
        }
        for (const std::string& problem : skeleton.problems)
            ADD_FAILURE() << "skeletons/fighters/" << c.animatorController << ": " << problem;
        // A fresh copy for each record: the fixed names come first, and the names this record
        // chooses are added to them.
        std::vector<std::string> names = kStateAnimations;
        // All four names of every step are looked up, although the hit-event test uses only the
        // name that matches the step's position. A wrong name in one of the other three fails
        // here.
        for (const AtkStateData& step : c.atkData)
            names.insert(names.end(), {step.animATK_0, step.animATK_1, step.animATK_2, step.animATK_3});
        names.insert(names.end(), {c.normalMoveData.anim0, c.normalMoveData.anim1, c.ultimateMoveData.anim,
                                   c.ultraMoveData.anim, c.animIdle});
        names.insert(names.end(), c.ultimateMoveData.anims.begin(), c.ultimateMoveData.anims.end());
        names.insert(names.end(), c.ultraMoveData.anims.begin(), c.ultraMoveData.anims.end());
        EXPECT_FALSE(c.ultraMoveData.anim.empty()) << l.path << ": the ultra move names no animation";
        for (const std::string& name : names)
            EXPECT_NE(skeleton.data->FindAnimation(name), nullptr)
                << l.path << ": animation \"" << name << "\" is not in skeletons/fighters/" << c.animatorController;
    }
}

TEST_F(FightingStats, TheTablesSkinsExistInTheSkeletonsOfTheRecordsThatWearThem) {
    // A fatal check inside a lambda leaves only the lambda, so one missing record or skeleton does
    // not stop the remaining skins from being checked. Such checks require it to return void.
    auto expectSkin = [](const std::string& path, const std::string& skin, const std::string& who) {
        const Loaded* l = Find(path);
        ASSERT_NE(l, nullptr) << who << ": no " << path;
        const Skeleton& skeleton = SkeletonOf(l->info.animatorController);
        ASSERT_NE(skeleton.data, nullptr) << path << ": no skeleton " << l->info.animatorController;
        EXPECT_NE(skeleton.data->FindSkin(skin), nullptr)
            << who << ": skin \"" << skin << "\" is not in skeletons/fighters/" << l->info.animatorController
            << " (named by " << path << ")";
    };
    for (std::size_t i = 0; i < heroes_->records.size(); ++i) {
        const HeroDataRecord& h = heroes_->records[i];
        std::vector<std::string> names = {h.levelData};
        if (h.useLevelDataWithRank) names.insert(names.end(), h.levelDataWithRanks.begin(), h.levelDataWithRanks.end());
        // Pairs every record with every skin, because any form's look may be worn with any of the
        // hero's records. Three records and three skins make nine checks.
        for (const std::string& name : names)
            for (const std::string& skin : h.skin_name) expectSkin("CharacterInfo/Hero/" + name, skin, HeroRow(i));
    }
    for (std::size_t i = 0; i < fighters_->records.size(); ++i)
        for (const std::string& stage : fighters_->records[i].GetLevelData())
            expectSkin("CharacterInfo/AI_" + stage, fighters_->records[i].skin_name,
                       "ConfigFighter row " + std::to_string(i));
}

TEST_F(FightingStats, MeleeAnimationsCarryTheirHitEventsAndComboHitsComeBeforeChaining) {
    // "Hit" events per animation: each selects its hit record and lands one blow.
    const std::vector<std::pair<std::string, int>> kHits = {
        {"Atk_Combo_0", 1}, {"Atk_Combo_7", 1}, {"Atk_Combo_2", 1}, {"Atk_Combo_3", 2}, {"Atk_Strong_1", 1},
        {"Atk_Strong_Dash", 1}, {"Counter_prepare", 1}, {"Atk_Combo_1", 1}, {"Atk_Combo_4", 1}, {"Atk_Combo_5", 1},
        // Skills hit with their own objects; a "Hit" here would strike with a stale record.
        {"Normal_Skill_0", 0}, {"Normal_Skill_1", 0}, {"Skill_Ultimate_1", 0},
    };
    // Collects the times of the events named exactly "Hit", in the order the animation lists them.
    // The number of times is the number of blows.
    auto hitTimes = [](const engine::AnimationData& anim) {
        std::vector<float> times;
        for (const engine::EventData& e : anim.events)
            if (e.name == "Hit") times.push_back(e.time);
        return times;
    };
    for (const Loaded& l : All()) {
        const CharacterInfo& c = l.info;
        const Skeleton& skeleton = SkeletonOf(c.animatorController);
        if (!skeleton.data) continue;  // reported by the animation test
        const std::string where = l.path + " with skeleton " + c.animatorController;
        for (const auto& [name, count] : kHits) {
            const engine::AnimationData* anim = skeleton.data->FindAnimation(name);
            if (anim) {
                EXPECT_EQ(static_cast<int>(hitTimes(*anim).size()), count) << where << ": \"Hit\" events of " << name;
            }
        }
        // The ultra animation is named by the record, so it cannot stand in the fixed list above
        // and is checked by itself. Like the other skills it must carry no "Hit".
        if (const engine::AnimationData* ultra = skeleton.data->FindAnimation(c.ultraMoveData.anim)) {
            EXPECT_TRUE(hitTimes(*ultra).empty()) << where << ": the ultra animation has \"Hit\" events";
        }
        // Stops at four steps because a step has only four names to choose from. Step i uses its
        // own animATK_i, so step 2 is judged by animATK_2 whatever its other names say. A record
        // with more or fewer steps is reported by the record test.
        for (std::size_t i = 0; i < c.atkData.size() && i < 4; ++i) {
            const AtkStateData& step = c.atkData[i];
            const std::string& name =
                i == 0 ? step.animATK_0 : i == 1 ? step.animATK_1 : i == 2 ? step.animATK_2 : step.animATK_3;
            const engine::AnimationData* anim = skeleton.data->FindAnimation(name);
            if (!anim) continue;  // reported by the animation test
            const std::string stepText = where + ": combo step " + std::to_string(i) + " (" + name + ")";
            const std::vector<float> times = hitTimes(*anim);
            EXPECT_FALSE(times.empty()) << stepText << " never lands a blow";
            // Every blow must fall before the moment the next step can take over. With a
            // changeTime of 0.4, a "Hit" at 0.3 passes and one at 0.4 fails.
            for (float t : times) {
                EXPECT_LT(t, step.changeTime) << stepText << ": a \"Hit\" after the chaining time is lost on a chain";
                EXPECT_LT(t, anim->duration) << stepText << ": a \"Hit\" at the very end never fires";
            }
            // Leaves a window between changeTime and endTime in which the next step can follow. If
            // the two were equal, a combo could never continue.
            EXPECT_LT(step.changeTime, step.endTime) << stepText << ": the step ends before it can chain";
            EXPECT_GT(step.moveTime, 0.0f) << stepText;
        }
    }
}

TEST_F(FightingStats, HeroFormsAndOpponentStagesNeverGetWeaker) {
    struct Chain {
        std::string who;
        std::vector<std::string> paths;  // weakest first
    };
    std::vector<Chain> chains;
    for (std::size_t i = 0; i < heroes_->records.size(); ++i) {
        const HeroDataRecord& h = heroes_->records[i];
        // Such a hero fights with one record in every form, so there is nothing to compare.
        if (!h.useLevelDataWithRank) continue;
        Chain chain{HeroRow(i), {}};
        for (const std::string& name : h.levelDataWithRanks) chain.paths.push_back("CharacterInfo/Hero/" + name);
        chains.push_back(std::move(chain));
    }
    // An opponent with a single stage gives a chain of one path, which the comparison loop below
    // passes over.
    for (std::size_t i = 0; i < fighters_->records.size(); ++i) {
        Chain chain{"ConfigFighter row " + std::to_string(i), {}};
        for (const std::string& stage : fighters_->records[i].GetLevelData())
            chain.paths.push_back("CharacterInfo/AI_" + stage);
        chains.push_back(std::move(chain));
    }
    for (const Chain& chain : chains) {
        // Comparing neighbours is enough: if each record is at least as strong as the one before
        // it, the last is at least as strong as the first.
        for (std::size_t k = 1; k < chain.paths.size(); ++k) {
            const Loaded* weaker = Find(chain.paths[k - 1]);
            const Loaded* stronger = Find(chain.paths[k]);
            ASSERT_TRUE(weaker && stronger) << chain.who << ": " << chain.paths[k - 1] << " or " << chain.paths[k];
            const CharacterInfo& a = weaker->info;
            const CharacterInfo& b = stronger->info;
            const std::string where = chain.who + ": " + chain.paths[k] + " against " + chain.paths[k - 1];
            EXPECT_GE(b.maxHP, a.maxHP) << where << ": maxHP";
            EXPECT_GE(b.def, a.def) << where << ": def";
            EXPECT_GE(b.moveSpd.x, a.moveSpd.x) << where << ": moveSpd.x";
            EXPECT_GE(b.moveSpd.y, a.moveSpd.y) << where << ": moveSpd.y";
            for (const HitData& hit : a.hitDataList) {
                // A blow missing from the later record is passed over, because the record test
                // already demands one of every kind.
                const HitData* next = b.FindHitData(hit.index);
                if (next) {
                    EXPECT_GE(next->dame, hit.dame) << where << ": " << HitDataIndexNameText(hit.index);
                }
            }
        }
    }
}

TEST_F(FightingStats, EveryRecordsFiguresAreInTheirSaneRange) {
    RangeCheck check;
    for (const Loaded& l : All()) CheckFightingStats(check, l.path, l.info);
    for (const std::string& problem : check.problems) ADD_FAILURE() << problem;
}

// The hero screens read the base record; the fight reads the current form's.
// They must agree on what the formulas grow: health, defence and damage.
TEST_F(FightingStats, EveryHeroFormFightsWithTheBaseRecordsHealthDefenceAndDamage) {
    for (std::size_t i = 0; i < heroes_->records.size(); ++i) {
        const HeroDataRecord& h = heroes_->records[i];
        if (!h.useLevelDataWithRank) continue;
        const std::string basePath = "CharacterInfo/Hero/" + h.levelData;
        const Loaded* base = Find(basePath);
        ASSERT_NE(base, nullptr) << HeroRow(i) << ": no " << basePath;
        for (const std::string& name : h.levelDataWithRanks) {
            const std::string path = "CharacterInfo/Hero/" + name;
            const Loaded* form = Find(path);
            ASSERT_NE(form, nullptr) << HeroRow(i) << ": no " << path;
            const std::string where = HeroRow(i) + ": " + path + " against " + basePath;
            EXPECT_EQ(form->info.maxHP, base->info.maxHP) << where << ": maxHP";
            EXPECT_EQ(form->info.def, base->info.def) << where << ": def";
            // Equal sizes, together with finding each of the base's kinds below, rule out an extra
            // hit record in the form. Speed is deliberately absent from this test, so a form may
            // still differ from the base in moveSpd.
            ASSERT_EQ(form->info.hitDataList.size(), base->info.hitDataList.size()) << where << ": hitDataList";
            for (const HitData& hit : base->info.hitDataList) {
                const HitData* same = form->info.FindHitData(hit.index);
                ASSERT_NE(same, nullptr) << where << ": " << HitDataIndexNameText(hit.index);
                EXPECT_EQ(same->dame, hit.dame) << where << ": " << HitDataIndexNameText(hit.index);
            }
        }
    }
}

// The first-launch tutorial's opponent must not knock a new player out: each
// of its blows takes at most a thirtieth of the frailest hero's base health.
TEST_F(FightingStats, TheTutorialOpponentHitsGently) {
    const ConfigFighterRecord& tutorial = fighters_->records[34];
    ASSERT_FALSE(tutorial.GetLevelData().empty());
    // Only the first stage is read; the opponents test makes sure that this opponent has exactly
    // one.
    const std::string path = "CharacterInfo/AI_" + tutorial.GetLevelData().front();
    const Loaded* gentle = Find(path);
    ASSERT_NE(gentle, nullptr) << path;
    // The highest int doubles as the mark for "no hero found": any real record lowers it, and the
    // check after the loop fails if none did.
    int frailest = std::numeric_limits<int>::max();
    for (const HeroDataRecord& h : heroes_->records)
        if (const Loaded* hero = Find("CharacterInfo/Hero/" + h.levelData)) frailest = std::min(frailest, hero->info.maxHP);
    ASSERT_NE(frailest, std::numeric_limits<int>::max()) << "no hero record";
    // Multiplying keeps the comparison in whole numbers with no rounding. With a frailest hero of
    // 1000 health, a blow of 33 passes, as 33 * 30 = 990, and one of 34 fails at 1020.
    for (const HitData& hit : gentle->info.hitDataList)
        EXPECT_LE(hit.dame * 30, frailest) << path << ": " << HitDataIndexNameText(hit.index) << " does " << hit.dame;
}

}  // namespace
