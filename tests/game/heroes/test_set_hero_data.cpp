/*
 * Runs SetHeroData::OnValidate over a small invented hero table and checks which character assets
 * receive the HP and hit damage of a balancing row. A hero leads to its asset through levelData
 * and to its row through its first rank, and the first match is taken in both lists. The work is
 * done only while the trigger is set, and the run clears it. The fixture is built anew for each
 * test, so tests may alter rows and records freely.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/heroes/SetHeroData.h"

using namespace game;

namespace {

// The order of the ranks matters: the first is the one the hero starts at and the one that selects
// its row.
HeroDataRecord Hero(const std::string& name, const std::string& levelData, std::vector<ERank> ranks) {
    HeroDataRecord hero;
    hero.name = name;
    hero.levelData = levelData;
    hero.ranks = std::move(ranks);
    return hero;
}

// Makes one hit record per damage value, so the length of the list is also the number of records
// that a row has to cover.
CharacterInfoAsset Asset(const std::string& name, int maxHP, std::vector<int> dames) {
    CharacterInfoAsset asset;
    asset.name = name;
    asset.info.maxHP = maxHP;
    for (int dame : dames) {
        HitData hit;
        hit.dame = dame;
        asset.info.hitDataList.push_back(hit);
    }
    return asset;
}

std::vector<int> Dames(const CharacterInfo& info) {
    std::vector<int> dames;
    for (const HitData& hit : info.hitDataList) dames.push_back(hit.dame);
    return dames;
}

class Filler : public ::testing::Test {
protected:
    ConfigHeroData table;
    SetHeroData filler;

    void SetUp() override {
        // D points to an asset that does not exist and E starts at a rank without a row; neither
        // may stop the others from being filled.
        table.records = {Hero("A", "H_a", {ERank::D, ERank::C}), Hero("B", "H_b", {ERank::C}),
                         Hero("C", "H_c", {ERank::D}), Hero("D", "H_missing", {ERank::D}),
                         Hero("E", "H_e", {ERank::S})};
        // The third row repeats rank D with values that stand out, so using it instead of the
        // first would be obvious.
        filler.hitDatas = {{ERank::D, 1200, {10, 20, 30}}, {ERank::C, 1500, {15, 25, 35}},
                           {ERank::D, 9999, {99, 99, 99}}};
        // HP and damage equal the asset's position from 1, which makes an asset left alone
        // recognisable by its own number.
        filler.characters = {Asset("H_a", 1, {1, 1, 1}), Asset("H_b", 2, {2, 2, 2}), Asset("H_c", 3, {3, 3, 3}),
                             Asset("H_a", 4, {4, 4, 4}), Asset("H_e", 5, {5, 5, 5})};
    }
};

}  // namespace

TEST_F(Filler, HeroesThatStartAtTheSameRankShareTheirRow) {
    filler.set = true;
    filler.OnValidate(table);
    EXPECT_FALSE(filler.set);
    struct Expected {
        int maxHP;
        std::vector<int> dames;
    };
    const std::vector<Expected> expected = {
        {1200, {10, 20, 30}},  // A: first D row (the later D row is never used)
        {1500, {15, 25, 35}},  // B starts at C
        {1200, {10, 20, 30}},  // C shares A's row
        {4, {4, 4, 4}},        // a second record named H_a: only the first one is filled
        {5, {5, 5, 5}},        // E starts at S: no row
    };
    ASSERT_EQ(filler.characters.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(filler.characters[i].info.maxHP, expected[i].maxHP) << i;
        EXPECT_EQ(Dames(filler.characters[i].info), expected[i].dames) << i;
    }
}

TEST_F(Filler, NothingHappensUntilTheDesignerSetsTheTrigger) {
    filler.OnValidate(table);
    EXPECT_FALSE(filler.set);
    EXPECT_EQ(filler.characters[0].info.maxHP, 1);
    EXPECT_EQ(Dames(filler.characters[0].info), (std::vector<int>{1, 1, 1}));
}

TEST_F(Filler, ShortRowsAndHeroesWithoutRanksAreReported) {
    table.records.push_back(Hero("F", "H_f", {}));
    filler.characters.push_back(Asset("H_f", 6, {6}));
    // Row 1 serves B, which starts at C. One value for three records gives 15 to the first and
    // leaves the other two at 2, while the HP of 1500 is still written.
    filler.hitDatas[1].hits = {15};  // B's row covers one hit record of three
    filler.set = true;
    engine::LogCapture capture;
    filler.OnValidate(table);
    EXPECT_EQ(filler.characters[1].info.maxHP, 1500);
    EXPECT_EQ(Dames(filler.characters[1].info), (std::vector<int>{15, 2, 2}));
    // F was appended as the sixth asset. Without a first rank there is no row to look up, so its
    // HP stays 6.
    EXPECT_EQ(filler.characters[5].info.maxHP, 6);
    EXPECT_EQ(capture.Count("H_b has 3 hit records but its balancing row holds 1;"), 1);
    EXPECT_EQ(capture.Count("hero F has no ranks"), 1);
}
