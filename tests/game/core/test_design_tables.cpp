// The lookups of the design tables and the hero record, on small hand-made
// tables, and the start-up loading routine on a temporary asset folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/serial/JsonRecord.h"
#include "game/battle/TutorialScene.h"
#include "game/core/CampaignTable.h"
#include "game/core/ConfigDataManager.h"
#include "support/TempDir.h"

using namespace game;

namespace {

// Parses a JSON literal into a fresh record of type T. The check is non-fatal, so after a failed
// parse the caller still gets the record in whatever state it was left, and the failure message
// quotes the text.
template <class T>
T Read(const std::string& text) {
    T record;
    EXPECT_TRUE(engine::ReadInto(text, record)) << text;
    return record;
}

// ---------------------------------------------------------------- keyed lookup

TEST(BNDataTable, GetRecordReturnsTheFirstMatchInListOrder) {
    // Each test builds its own world before it touches tables, stored numbers or the log, so that
    // nothing carries over from one test to the next.
    engine::World world;
    const auto table = Read<ConfigGameMode>(R"({"primaryKeyName": "id", "records": [
        {"id": 3, "name": "three"}, {"id": 5, "name": "first five"}, {"id": 5, "name": "second five"},
        {"id": 7, "name": "seven"}]})");
    struct Case {
        int key;
        const char* expected;  // null: no record
    };
    // Key 5 is held by two records and must give the earlier one. Key 4 lies between existing ids
    // and -1 below them, so both must give null, not a nearby record.
    const std::vector<Case> cases = {{5, "first five"}, {3, "three"}, {7, "seven"}, {4, nullptr}, {-1, nullptr}};
    for (const Case& c : cases) {
        const ConfigGameModeRecord* record = table.GetRecord(c.key);
        if (c.expected == nullptr) {
            EXPECT_EQ(record, nullptr) << "key " << c.key;
        } else {
            // The fatal form ends the test here, because the next line dereferences the pointer.
            ASSERT_NE(record, nullptr) << "key " << c.key;
            EXPECT_EQ(record->name, c.expected) << "key " << c.key;
        }
    }
    // The game's own key: game mode + 4 x difficulty.
    EXPECT_EQ(ConfigGameModeRecord::Key(GameMode::VERSUS, GameDifficult::MEDIUM), 5);
    // Dereferenced without a null check: the loop above has already ended the test if key 5 has no
    // record.
    EXPECT_EQ(table.GetRecord(ConfigGameModeRecord::Key(GameMode::VERSUS, GameDifficult::MEDIUM))->name, "first five");
}

// The key field is picked by primaryKeyName in the data, so the same GetRecord has to accept
// texts, integers, enums and floating-point numbers and match them against fields of different
// types.
TEST(BNDataTable, KeysCompareAsNumbersOrTexts) {
    engine::World world;
    // Both records also have an id, but the table is keyed by prefab. The second prefab is the
    // text "12", so that a number can be looked up against a text field.
    const auto maps = Read<ConfigBattleMap>(R"({"primaryKeyName": "prefab", "records": [
        {"id": 0, "name": "Plains", "prefab": "RockyPlains"}, {"id": 1, "name": "Temple", "prefab": "12"}]})");
    ASSERT_NE(maps.GetRecord("RockyPlains"), nullptr);
    EXPECT_EQ(maps.GetRecord("RockyPlains")->id, 0);
    EXPECT_EQ(maps.GetRecord("rockyplains"), nullptr);  // texts compare exactly
    ASSERT_NE(maps.GetRecord(12), nullptr);             // a number finds a text that reads as it
    EXPECT_EQ(maps.GetRecord(12)->id, 1);

    // An enum key field compares as its integer.
    const auto fighters = Read<ConfigFighter>(R"({"primaryKeyName": "rank", "records": [
        {"name": "a", "rank": 2}, {"name": "b", "rank": 6}]})");
    ASSERT_NE(fighters.GetRecord(ERank::S), nullptr);
    EXPECT_EQ(fighters.GetRecord(ERank::S)->name, "b");
    // A floating-point key matches an integer field of equal value, here 6.0 against rank 6.
    EXPECT_EQ(fighters.GetRecord(6.0)->name, "b");
    // The reverse of the number-to-text case above: the text "2" finds the numeric rank 2.
    EXPECT_EQ(fighters.GetRecord("2")->name, "a");
}

// The records have ids 0 and 1, yet looking up 0 and 1 finds nothing: the table names "level" as
// its key and does not fall back to id.
TEST(BNDataTable, AnUnknownKeyFieldFindsNothingAndIsLoggedOnce) {
    engine::World world;
    const auto table = Read<ConfigAI>(R"({"primaryKeyName": "level", "records": [{"id": 0}, {"id": 1}]})");
    // Created after the table is read, so the count below covers the two lookups only.
    engine::LogCapture capture;
    EXPECT_EQ(table.GetRecord(0), nullptr);
    EXPECT_EQ(table.GetRecord(1), nullptr);
    // Both failed lookups hit the same problem, so the second one adds no line.
    EXPECT_EQ(capture.Count("no key field \"level\""), 1);
}

// ---------------------------------------------------------------- opponents

TEST(ConfigFighterRecord, GetLevelDataSplitsAtEveryCommaWithoutTrimming) {
    struct Case {
        const char* level_data;
        std::vector<std::string> expected;
    };
    // The number of parts is the number of commas plus one. A trailing comma therefore gives a
    // last empty part, "a,,b" keeps its empty middle, and an empty text gives one empty part, not
    // an empty list.
    const std::vector<Case> cases = {
        {"Enemy34_0,Enemy34_1", {"Enemy34_0", "Enemy34_1"}},
        {"Enemy3_0", {"Enemy3_0"}},
        {"a, b", {"a", " b"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"", {""}},
    };
    for (const Case& c : cases) {
        ConfigFighterRecord record;
        record.level_data = c.level_data;
        EXPECT_EQ(record.GetLevelData(), c.expected) << '"' << c.level_data << '"';
    }
}

// ---------------------------------------------------------------- talents

ConfigTalentData NineTalentsOfTenLevels() {
    // Every value is talent * 100 + level, so a result shows which node and which level it came
    // from: 509 is talent 5 at level 9. Levels count from 0, so ten values mean levels 0 to 9.
    ConfigTalentData table;
    table.upgradeCoinBase = 1000;
    table.upCoinRate = 0.1f;
    for (int t = 0; t < kTalentCount; ++t) {
        ConfigTalentDataNode node;
        node.name = "talent" + std::to_string(t);
        node.talent = static_cast<ETalent>(t);
        for (int level = 0; level < 10; ++level) node.values.push_back(static_cast<float>(t * 100 + level));
        table.talentDatas.push_back(node);
    }
    return table;
}

// Level -1 stands for a talent not yet learned and must give no bonus. An unknown talent and a
// level past the values give the same 0, so a caller cannot tell these cases apart by the result.
TEST(ConfigTalentData, ValuesOutsideTheTableAreZero) {
    const ConfigTalentData table = NineTalentsOfTenLevels();
    struct Case {
        ETalent talent;
        int level;
        float expected;
    };
    const std::vector<Case> cases = {
        {ETalent::POWER, -1, 0.0f},   // not learned
        {ETalent::POWER, 0, 800.0f},  // the first level
        {ETalent::POWER, 9, 809.0f},  // the last level
        {ETalent::POWER, 10, 0.0f},   // past the values
        {ETalent::STRENGTH, 3, 3.0f},
        {static_cast<ETalent>(12), 0, 0.0f},  // no node
    };
    // Exact comparison of floats is fine here, since whole numbers this small have an exact
    // single-precision form.
    for (const Case& c : cases)
        EXPECT_EQ(table.GetTalentValue(c.talent, c.level), c.expected)
            << "talent " << static_cast<int>(c.talent) << " level " << c.level;
}

TEST(ConfigTalentData, MaxLevelsUpgradesAndPrices) {
    const ConfigTalentData table = NineTalentsOfTenLevels();
    // Counts the values of all nodes: 9 talents with 10 values each.
    EXPECT_EQ(table.MaxTalentsUpgrade(), 90);
    // The maximum level is the last index, 9, not the number of values, 10.
    EXPECT_EQ(table.GetTalentMaxLevel(ETalent::ENERGY), 9);
    // An unknown talent reports 0, which is also what a talent with a single level would report.
    EXPECT_EQ(table.GetTalentMaxLevel(static_cast<ETalent>(12)), 0);
    // The value at the last level of talent 5: 5 * 100 + 9.
    EXPECT_EQ(table.GetTalentMax(ETalent::ENERGY), 509.0f);
    EXPECT_EQ(table.GetTalentMax(static_cast<ETalent>(12)), 0.0f);
    EXPECT_FALSE(table.IsTalentMaxLevel(ETalent::ENERGY, 8));
    EXPECT_TRUE(table.IsTalentMaxLevel(ETalent::ENERGY, 9));
    // A talent that is not learned has level -1 and is not at its maximum.
    EXPECT_FALSE(table.IsTalentMaxLevel(ETalent::ENERGY, -1));

    struct Case {
        int base;
        float rate;
        int done;
        int expected;
    };
    // The price is base plus the truncated product of base, rate and upgrades done. Truncation
    // matters in the last row: 333 * 0.3 is 99.9, so the price is 333 + 99 = 432, where rounding
    // would give 433.
    const std::vector<Case> cases = {
        {1000, 0.1f, 5, 1500},  // 1000 + truncate(500.0)
        {1000, 0.1f, 0, 1000},
        {1000, 0.15f, 3, 1450},  // 450.00002 in single precision, truncated
        {333, 0.3f, 1, 432},     // 99.9 truncated to 99
    };
    for (const Case& c : cases) {
        // Only the two price fields are set. The price depends on the number of upgrades passed
        // in, not on the talent nodes, which stay empty here.
        ConfigTalentData priced;
        priced.upgradeCoinBase = c.base;
        priced.upCoinRate = c.rate;
        EXPECT_EQ(priced.UpgradeCoin(c.done), c.expected) << c.base << " " << c.rate << " " << c.done;
    }
}

// ---------------------------------------------------------------- heroes

const char* kHeroJson = R"({
    "name": "Testo", "saveKey": "hero.testo.", "levelData": "H99",
    "skin_name": ["s0", "s1", "s2", "s3", "s4"],
    "useLevelDataWithRank": true,
    "levelDataWithRanks": ["H99_F0", "H99_F1", "H99_F2", "H99_F3", "H99_F4"],
    "spriteLocked": "locked", "spriteLocked2": "locked2",
    "sprite_avatar": ["a0", "a1", "a2", "a3", "a4"],
    "sprite_avatar2": ["b0", "b1", "b2", "b3", "b4"],
    "ranks": [1, 2, 3, 4, 5],
    "MaxLevel": 49, "MaxLevel_UpRank": 40, "isUnockDefault": false,
    "rankup": {"MAX_LEVELUP": [20, 30, 40, 50, 50], "MAX_KI": [150, 200, 250, 300, 350],
               "StoneRequire": [5, 10, 15, 20, 25]}
})";

// Gives each test a fresh world and a hero with five forms, numbered 0 to 4. The hero's progress
// is not in the record: level, rank-ups and unlock state are read from PlayerPrefs under keys that
// start with saveKey.
class HeroRecord : public ::testing::Test {
protected:
    // Must stay declared before hero: members are built in this order, and the hero is read with
    // the world already in place.
    engine::World world;
    HeroDataRecord hero = Read<HeroDataRecord>(kHeroJson);
    // Writes the stored number directly, so tests can set values that OnUpRank would not produce,
    // such as 7 or -3. The double dot is right: saveKey already ends in a dot and the suffix is
    // ".rankuped", while the level key adds plain "level".
    void StoreRankUps(int n) { engine::PlayerPrefs::SetInt("hero.testo..rankuped", n); }
};

TEST_F(HeroRecord, StoredRankUpsAreCappedByTheHighestForm) {
    StoreRankUps(7);
    EXPECT_EQ(hero.getRank_Upped(), 4);
    // Ranking up at the top form does not pass it, and it also repairs the store: the 7 becomes 4.
    hero.OnUpRank();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("hero.testo..rankuped"), 4);

    StoreRankUps(1);
    hero.OnUpRank();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("hero.testo..rankuped"), 2);
    // With two rank-ups the form index is 2, so the rank is ranks[2] = 3, which is B, and the next
    // is ranks[3] = 4, which is A.
    EXPECT_EQ(hero.getRank(), ERank::B);
    EXPECT_EQ(hero.getRankNext(), ERank::A);
    EXPECT_EQ(hero.getMaxRank(), ERank::AA);
    EXPECT_EQ(hero.IDStoneRequire(), 2);  // ranks[0] + r - 1: the stone named after the next rank (A)
    // StoneRequire is indexed by the current form, not the next one: entry 2 is 15.
    EXPECT_EQ(hero.ValueStoneRequire(), 15);
    // The per-form text is used because useLevelDataWithRank is set; the plain levelData "H99" is
    // passed over.
    EXPECT_EQ(hero.getLevelData(), "H99_F2");
    EXPECT_EQ(hero.getSkin(), "s2");
}

// Until the hero is unlocked, stored rank-ups have no effect on its look or KI cap. The same
// stored 2 gives entry 0 before setUnlocked and entry 2 after it.
TEST_F(HeroRecord, ALockedHeroShowsItsLockedLookAndTheFirstKICap) {
    StoreRankUps(2);
    EXPECT_FALSE(hero.getUnlocked());
    EXPECT_EQ(hero.getSprite(false), "locked");
    // Passing true skips the locked picture, but a locked hero then shows its first form, not the
    // stored one.
    EXPECT_EQ(hero.getSprite(true), "a0");
    EXPECT_EQ(hero.getSprite2(false), "locked2");
    EXPECT_EQ(hero.getSprite2(true), "b0");
    EXPECT_EQ(hero.GetKI_RankCurrent(), 150);

    hero.setUnlocked();
    EXPECT_TRUE(hero.getUnlocked());
    EXPECT_EQ(hero.getSprite(false), "a2");
    EXPECT_EQ(hero.getSprite2(false), "b2");
    EXPECT_EQ(hero.GetKI_RankCurrent(), 250);
    EXPECT_EQ(hero.GetKI_RankNext(), 300);
    // Level caps come from rankup.MAX_LEVELUP: entry 2 is 40 and entry 3 is 50.
    EXPECT_EQ(hero.getMaxLevel_RankCurrent(), 40);
    EXPECT_EQ(hero.getMaxLevel_RankNext(), 50);
}

TEST_F(HeroRecord, AvatarsPastTheArrayAreNone) {
    hero.setUnlocked();
    StoreRankUps(3);
    // These avatars come from sprite_avatar2, as the "b" names show, not from sprite_avatar.
    EXPECT_EQ(hero.OnGetAvatarRankCurrent(), "b3");
    EXPECT_EQ(hero.OnGetAvatarRankNext(), "b4");
    StoreRankUps(4);
    EXPECT_EQ(hero.OnGetAvatarRankCurrent(), "b4");
    // The next form would be index 5 in an array of five. The result is an empty optional, not the
    // last picture repeated.
    EXPECT_EQ(hero.OnGetAvatarRankNext(), std::nullopt);
}

TEST_F(HeroRecord, LevelUnlockAndButtons) {
    EXPECT_EQ(hero.getLevel(), 0);
    EXPECT_FALSE(hero.isShowUpgrade());  // locked
    hero.setUnlocked();
    EXPECT_TRUE(hero.isShowUpgrade());
    EXPECT_TRUE(hero.isShowRankup());
    hero.AddLevel();
    hero.AddLevel();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("hero.testo.level"), 2);
    StoreRankUps(4);
    // Levelling up and ranking up are judged separately: a hero with no rank-ups left can still
    // gain levels.
    EXPECT_TRUE(hero.isShowUpgrade());
    EXPECT_FALSE(hero.isShowRankup());  // no rank-ups left
    engine::PlayerPrefs::SetInt("hero.testo.level", 49);
    EXPECT_FALSE(hero.isShowUpgrade());  // at MaxLevel
    EXPECT_EQ(hero.getMaxLevel_1(), 50);

    // The copy has its own saveKey and so its own stored progress; the level 49 and the rank-ups
    // of the first hero do not apply to it.
    HeroDataRecord starter = hero;
    starter.saveKey = "hero.starter.";
    starter.isUnockDefault = true;
    EXPECT_TRUE(starter.getUnlocked());
    // isUnockDefault counts only while nothing is stored. An explicit 0 in the store overrides it
    // and locks the hero.
    engine::PlayerPrefs::SetInt("hero.starter.unlock", 0);
    EXPECT_FALSE(starter.getUnlocked());
}

TEST_F(HeroRecord, TheTutorialFightUsesTheTopLevelAndTheFirstCard) {
    hero.setUnlocked();
    StoreRankUps(3);
    TutorialScene::SetTutorial(true);
    // The tutorial level matches MaxLevel_UpRank in kHeroJson. It is neither MaxLevel, 49, nor the
    // cap of the current form 3, 50.
    EXPECT_EQ(hero.getLevel(), 40);
    // During the tutorial, true gives the first card even for an unlocked hero at form 3, while
    // false still follows the form.
    EXPECT_EQ(hero.getSprite2(true), "b0");
    EXPECT_EQ(hero.getSprite2(false), "b3");
    TutorialScene::SetTutorial(false);
    // The tutorial level replaces the result on reading and is not written to the store, so
    // clearing the flag brings back the stored level, 0.
    EXPECT_EQ(hero.getLevel(), 0);
    EXPECT_EQ(hero.getSprite2(true), "b3");
}

TEST(TutorialSceneFlags, AreKeptPerWorld) {
    {
        // The inner scope ends this world, with both flags set, before the second one is made, so
        // a flag that outlived its world would show up below.
        engine::World world;
        EXPECT_FALSE(TutorialScene::isTutorial());
        TutorialScene::SetTutorial(true);
        TutorialScene::SetTutorialUI(true);
        EXPECT_TRUE(TutorialScene::isTutorial());
        EXPECT_TRUE(TutorialScene::isTutorialUI());
    }
    engine::World fresh;
    EXPECT_FALSE(TutorialScene::isTutorial());
    EXPECT_FALSE(TutorialScene::isTutorialUI());
}

TEST(HeroRecordDefaults, RankupArraysTheAssetLeavesOutKeepTheirDefaults) {
    engine::World world;
    // Only MAX_KI is given inside rankup, so the other two arrays must keep their defaults instead
    // of being emptied along with the object.
    auto hero = Read<HeroDataRecord>(R"({"name": "Bare", "saveKey": "bare.", "MaxLevel_UpRank": 40,
        "rankup": {"MAX_KI": [100, 110, 120, 130, 140]}})");
    EXPECT_EQ(hero.rankup.MAX_LEVELUP, (std::vector<int>{30, 40, 50, 50, 50}));
    EXPECT_EQ(hero.rankup.StoneRequire, (std::vector<int>{10, 20, 30, 40, 50}));
    EXPECT_EQ(hero.rankup.MAX_KI, (std::vector<int>{100, 110, 120, 130, 140}));
    hero.rankup.StoneRequire.clear();  // an empty array sets no values either
    engine::PlayerPrefs::SetInt("bare..rankuped", 1);
    // The default also applies at lookup time: with the array emptied after loading, one rank-up
    // gives entry 1 of the default list, 20.
    EXPECT_EQ(hero.ValueStoneRequire(), 20);
}

// Stored numbers and design arrays that disagree: never past an array, one log line per problem.
TEST_F(HeroRecord, OutOfRangeFormsAreClampedAndLoggedOnce) {
    // The arrays are now shorter than the five ranks, so form 4 is still a valid stored number but
    // lies past the end of skin_name and MAX_KI.
    hero.skin_name = {"s0", "s1"};
    hero.rankup.MAX_KI = {150, 200, 250};
    hero.sprite_avatar.clear();
    hero.setUnlocked();
    StoreRankUps(4);
    engine::LogCapture capture;
    EXPECT_EQ(hero.getSkin(), "s1");
    EXPECT_EQ(hero.getSkin(), "s1");
    // Index 4 is clamped to the last of three entries, 250. The next form, 5, is clamped to the
    // same entry but logged separately because the index differs.
    EXPECT_EQ(hero.GetKI_RankCurrent(), 250);
    EXPECT_EQ(hero.GetKI_RankNext(), 250);
    EXPECT_EQ(hero.getSprite(false), "locked");  // empty array: the default look
    EXPECT_EQ(capture.Count("skin_name"), 1);
    EXPECT_EQ(capture.Count("form 4 is outside rankup.MAX_KI"), 1);
    EXPECT_EQ(capture.Count("form 5 is outside rankup.MAX_KI"), 1);  // a different problem
    EXPECT_EQ(capture.Count("sprite_avatar is empty"), 1);

    StoreRankUps(-3);  // a damaged store
    // A negative number counts as no rank-ups. It is read twice so that the count below proves the
    // single log line.
    EXPECT_EQ(hero.getRank_Upped(), 0);
    EXPECT_EQ(hero.getRank_Upped(), 0);
    EXPECT_EQ(capture.Count("is negative"), 1);

    hero.ranks = {ERank::S, ERank::SS, ERank::O};  // stone tier 6 + 2 - 1 = 7 does not exist
    StoreRankUps(2);
    // The tier is ranks[0] + rank-ups - 1, clamped to the last existing tier so that it can still
    // serve as an index.
    EXPECT_EQ(hero.IDStoneRequire(), kStoneTierCount - 1);
    hero.ranks.clear();
    EXPECT_EQ(hero.getRank(), ERank::d);
    EXPECT_EQ(capture.Count("ranks is empty"), 1);
}

// ---------------------------------------------------------------- prices

TEST(ConfigUpgradeHero, CostIndexUsesLevelAndRank) {
    engine::World world;
    ConfigUpgradeHeroRecord record;
    // Entry i costs 100 * i coins and i fragments and requires level i, so each result below shows
    // which entry was picked.
    for (int i = 0; i < 40; ++i)
        record.upgradeCosts.push_back(CostUpgrade{{Cost{i, 100 * i, CurrencyType::MAREVE},
                                                   Cost{0, i, CurrencyType::FRAGMENT}}});
    record.gem_unlock = {Cost{0, 0, CurrencyType::GEM}, Cost{0, 5, CurrencyType::TICKET_SPIN}};
    record.fragment_unlock = {Cost{0, 0, CurrencyType::FRAGMENT}, Cost{12, 30, CurrencyType::FRAGMENT}};

    struct Case {
        int level;
        ERank rank;
        int expectedIndex;
    };
    // The index is level + 10 * (rank - 1), with D = 1. Level 7 at rank C gives 7 + 10 = 17, and
    // level 3 at rank A gives 3 + 30 = 33.
    const std::vector<Case> cases = {{0, ERank::D, 0}, {7, ERank::D, 7}, {7, ERank::C, 17}, {3, ERank::A, 33}};
    for (const Case& c : cases) {
        const CostUpgrade cost = record.GetCostUpgrade(c.level, c.rank);
        EXPECT_EQ(cost.GetCoin().value, 100 * c.expectedIndex) << c.level << "/" << static_cast<int>(c.rank);
        EXPECT_EQ(cost.GetFragment().value, c.expectedIndex);
        // The required level is that of the coin price; the fragment price in the same entry has
        // 0.
        EXPECT_EQ(cost.LevelRequire(), c.expectedIndex);
    }
    EXPECT_EQ(record.GetGemUnlock(1).currencyType, CurrencyType::TICKET_SPIN);
    EXPECT_EQ(record.GetFragmentUnlock(1).LevelRequire, 12);

    // A hero record at its stored level and current rank.
    HeroDataRecord hero = Read<HeroDataRecord>(kHeroJson);
    engine::PlayerPrefs::SetInt("hero.testo.level", 4);
    engine::PlayerPrefs::SetInt("hero.testo..rankuped", 1);  // rank C
    // Stored level 4 and rank C give index 14, so 1400 coins.
    EXPECT_EQ(record.GetCostUpgrade(hero).GetCoin().value, 1400);
}

TEST(ConfigUpgradeHero, OutOfRangePricesAreEmptyAndLoggedOnce) {
    engine::World world;
    ConfigUpgradeHeroRecord record;
    // A single entry at index 0, so that both a missing entry and a missing price within an
    // existing entry can be tested.
    record.upgradeCosts = {CostUpgrade{{Cost{0, 100, CurrencyType::MAREVE}}}};  // no fragment price
    engine::LogCapture capture;
    // Rank d is 0, so the index is 0 + 10 * (0 - 1) = -10. It must be caught as out of range and
    // give an empty price.
    EXPECT_EQ(record.GetCostUpgrade(0, ERank::d).GetCoin(), Cost{});  // index -10
    EXPECT_EQ(record.GetCostUpgrade(0, ERank::d).GetCoin(), Cost{});
    EXPECT_EQ(record.GetCostUpgrade(5, ERank::B).GetFragment(), Cost{});
    // Entry 0 exists, but the fragment price is its second element, which is absent.
    EXPECT_EQ(record.GetCostUpgrade(0, ERank::D).GetFragment(), Cost{});
    EXPECT_EQ(record.GetGemUnlock(20), Cost{});
    EXPECT_EQ(record.GetFragmentUnlock(-1), Cost{});
    EXPECT_EQ(capture.Count("upgradeCosts has no entry -10"), 1);
    EXPECT_EQ(capture.Count("upgradeCosts has no entry 25"), 1);
    EXPECT_EQ(capture.Count("fragment price has no entry 1"), 1);
    EXPECT_EQ(capture.Count("gem_unlock has no entry 20"), 1);
    EXPECT_EQ(capture.Count("fragment_unlock has no entry -1"), 1);

    // By hero number, through the loaded hero table: an unknown hero gives an empty price.
    EXPECT_EQ(record.GetCostUpgrade(3).GetCoin(), Cost{});
    EXPECT_EQ(capture.Count("hero table is not loaded"), 1);
    auto heroes = std::make_shared<ConfigHeroData>();
    heroes->records.push_back(Read<HeroDataRecord>(kHeroJson));
    // Puts the table in place directly, without asset files or the loading routine. Lookups by
    // hero number work from here on.
    ConfigDataManager::Install(heroes);
    // The table holds one record, reached as number 0, so 1 is the first number past its end.
    EXPECT_EQ(ConfigDataManager::Hero(1), nullptr);
    EXPECT_EQ(ConfigDataManager::Hero(1), nullptr);
    EXPECT_EQ(capture.Count("hero 1 does not exist"), 1);
    ASSERT_NE(ConfigDataManager::Hero(0), nullptr);
    EXPECT_EQ(record.GetCostUpgrade(0).GetCoin().value, 100);  // level 0, rank D: index 0
}

TEST(CampaignTableLookups, UnknownChaptersAndLevelsAreSafe) {
    engine::World world;
    const auto table = Read<CampaignTable>(R"({"chapters": [{"mapId": 0, "arena": 0, "levels": [
        {"levelId": 0, "charId": 34}, {"levelId": 1, "charId": 2}, {"levelId": 4, "charId": 9, "isLevelBoss": true}]}]})");
    // Levels are found by levelId, not by position: the ids are 0, 1 and 4, and id 4 is the third
    // entry.
    EXPECT_EQ(table.EnemyId(0, 0), 34);
    EXPECT_EQ(table.EnemyId(0, 4), 9);
    EXPECT_EQ(table.ListEnemyId(0), (std::vector<int>{34, 2, 9}));
    engine::LogCapture capture;
    // Id 3 falls in the gap between 1 and 4. The answer is -1, since 0 could be taken for a real
    // character id.
    EXPECT_EQ(table.EnemyId(0, 3), -1);
    EXPECT_EQ(table.EnemyId(3, 0), -1);
    EXPECT_TRUE(table.ListEnemyId(3).empty());
    // EnemyId and ListEnemyId both failed on chapter 3, and they share one log line.
    EXPECT_EQ(capture.Count("chapter 3 does not exist"), 1);
    // A static rule on the level number alone; the isLevelBoss flag in the table above plays no
    // part.
    EXPECT_TRUE(CampaignTable::IsBossLevel(14));
    EXPECT_FALSE(CampaignTable::IsBossLevel(10));
}

// ---------------------------------------------------------------- start-up loading

struct Host : engine::Component {};

// Sets up a world whose asset root is a temporary folder with a minimal valid file for every
// table. A test then removes or overwrites one file before it calls Init.
class LoadConfig : public ::testing::Test {
protected:
    testsupport::TempDir dir{"design-tables"};
    engine::World world;
    engine::GameObject& object = world.CreateObject("[@ConfigDataManager]");
    ConfigDataManager& manager = object.AddComponent<ConfigDataManager>();
    int callbacks = 0;

    // Also called from a test body to rewrite all the files, so it has to work when the folder and
    // files already exist.
    void SetUp() override {
        std::filesystem::create_directories(dir / "DataTable");
        world.Service<engine::Resources>().SetAssetRoot(dir.path());
        const char* keyed = R"({"primaryKeyName": "id", "records": [{}]})";
        for (const char* name : {"ConfigBattleMap", "ConfigFighter", "ConfigHeroData", "ConfigHeroUpgrade",
                                 "ConfigAI", "ConfigGameMode", "ConfigDailyMission"})
            Write(name, keyed);
        // This table has a shape of its own, with price fields and talentDatas in place of a key
        // name and records.
        Write("ConfigTalentData", R"({"upgradeCoinBase": 1000, "upCoinRate": 0.1, "talentDatas": []})");
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so the file is closed and complete at the end of the
        // statement, before Init can read it.
        std::ofstream(dir.path() / "DataTable" / (name + ".json")) << text;
    }
    void Remove(const std::string& name) { std::filesystem::remove(dir.path() / "DataTable" / (name + ".json")); }
};

TEST_F(LoadConfig, AllTablesPresentRunTheCallbackInTheSameFrame) {
    const engine::RoutineHandle handle = manager.Init([this] { ++callbacks; });
    // Init runs the routine at once up to its first wait. With every file present that covers all
    // the loading and the callback.
    EXPECT_EQ(callbacks, 1);  // before any frame has passed
    EXPECT_TRUE(ConfigDataManager::AllLoaded());
    EXPECT_TRUE(handle.IsRunning());  // one more frame
    world.Step();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(callbacks, 1);
    ASSERT_NE(ConfigDataManager::configTalentData(), nullptr);
    EXPECT_EQ(ConfigDataManager::configTalentData()->UpgradeCoin(5), 1500);
}

TEST_F(LoadConfig, AMissingTableStopsStartUpAndIsLoggedOnce) {
    Remove("ConfigAI");
    engine::LogCapture capture;
    const engine::RoutineHandle handle = manager.Init([this] { ++callbacks; });
    // Many frames pass so that a routine which logged on every retry would fail the count below.
    world.StepFrames(30);
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(capture.Count("[ConfigDataManager] design table \"DataTable/ConfigAI\""), 1);
    // Loaded in order up to the missing one, nothing after it.
    EXPECT_NE(ConfigDataManager::configHeroUpgrade(), nullptr);
    EXPECT_EQ(ConfigDataManager::configAI(), nullptr);
    EXPECT_EQ(ConfigDataManager::configGameMode(), nullptr);

    // The file appearing later does not help (the asset is not read again)...
    Write("ConfigAI", R"({"primaryKeyName": "id", "records": []})");
    world.StepFrames(3);
    EXPECT_EQ(callbacks, 0);
    // ...but the held table is tested every frame.
    ConfigDataManager::Install(std::make_shared<ConfigAI>());
    // One frame is enough to see the installed table, load the ones after it and run the callback.
    world.Step();
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(ConfigDataManager::AllLoaded());
}

TEST_F(LoadConfig, AnAssetOfAnotherKindCountsAsMissing) {
    struct Case {
        const char* table;
        const char* text;
    };
    // Four ways to be the wrong kind: an array in place of an object, a keyed table without
    // records, a keyed table where the talent layout is expected, and text that is not JSON.
    const std::vector<Case> cases = {
        {"ConfigBattleMap", "[1, 2, 3]"},
        {"ConfigFighter", R"({"primaryKeyName": "id"})"},
        {"ConfigTalentData", R"({"primaryKeyName": "id", "records": []})"},
        {"ConfigDailyMission", "{not json"},
    };
    for (const Case& c : cases) {
        // A new world for each case, because an asset that has been read is not read again and
        // loaded tables would hide the broken file.
        engine::World caseWorld;
        caseWorld.Service<engine::Resources>().SetAssetRoot(dir.path());
        Write(c.table, c.text);
        auto& host = caseWorld.CreateObject("host").AddComponent<ConfigDataManager>();
        engine::LogCapture capture;
        int called = 0;
        (void)host.Init([&called] { ++called; });
        caseWorld.StepFrames(2);
        EXPECT_EQ(called, 0) << c.table;
        EXPECT_EQ(capture.Count(std::string("\"DataTable/") + c.table + "\" is missing"), 1) << c.table;
        SetUp();  // restore every table for the next case
    }
}

}  // namespace
