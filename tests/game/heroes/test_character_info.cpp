/*
 * Checks the figures that CharacterInfo and HitData give for heroes and their opponents: health,
 * KI, speed, damage and cool-downs. The Stats fixture installs two small design tables in a fresh
 * World, and its tests then write stored progress, talent levels, a story stage or a tournament
 * round before asking for a figure. The formulas read that shared state when called, so a loop
 * over cases has to set the inputs again for each row. Expected values are exact, because
 * truncation to int and the order of float sums are part of the result. Missing tables, unknown
 * heroes and figures too large for an int are covered near the end.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routine/Routine.h"
#include "game/battle/InGameManager.h"
#include "game/battle/TutorialScene.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/HitData.h"
#include "game/heroes/CharacterInfo.h"
#include "game/modes/SelectMapView.h"

using namespace game;
using Option = HeroDataRecord::Option;

namespace {

// The percent is a fraction of the base figure: 0.1f on 1234 health adds (int)123.4 = 123. With
// allHeroes set, the bonus also counts for heroes other than its owner.
HeroDataRecord::FeatureAtLevel Feature(Option option, float percent, bool allHeroes, int levelRequire) {
    HeroDataRecord::FeatureAtLevel feature;
    feature.idOption = option;
    feature.percent = percent;
    feature.isAllHeroes = allHeroes;
    feature.Level_Require = levelRequire;
    return feature;
}

// Two heroes. Aster's own bonuses start at shown level 5 (stored level 4);
// Brisa's bonuses for every hero start at shown level 3 (stored level 2).
std::shared_ptr<ConfigHeroData> HeroTable() {
    auto table = std::make_shared<ConfigHeroData>();
    HeroDataRecord aster;
    aster.name = "Aster";
    aster.saveKey = "t.aster.";
    aster.levelData = "H_aster";
    aster.ranks = {ERank::D, ERank::C, ERank::B};
    aster.MaxLevel = 59;
    aster.MaxLevel_UpRank = 20;
    aster.isUnockDefault = true;
    // One entry for each form, picked by the number of rank-ups: none gives 150, one gives 200,
    // two give 250.
    aster.rankup.MAX_KI = {150, 200, 250};
    aster.feature_atlevel = {Feature(Option::HP, 0.1f, false, 5), Feature(Option::Damge, 0.05f, false, 5),
                             Feature(Option::Speed, 0.1f, false, 5), Feature(Option::KI, 0.2f, false, 5)};
    HeroDataRecord brisa;
    brisa.name = "Brisa";
    brisa.saveKey = "t.brisa.";
    brisa.levelData = "H_brisa";
    brisa.ranks = {ERank::C, ERank::B};
    brisa.MaxLevel = 59;
    brisa.MaxLevel_UpRank = 10;
    // Brisa stays locked until a test writes her unlock key, which the KI test needs. Her bonuses
    // for all heroes count from her stored level alone, so the other tests leave that key out.
    brisa.isUnockDefault = false;
    brisa.rankup.MAX_KI = {200, 260};
    brisa.feature_atlevel = {Feature(Option::HP, 0.05f, true, 3), Feature(Option::Damge, 0.03f, true, 3)};
    table->records = {aster, brisa};
    return table;
}

// Each list is indexed by talent level, and level -1 means not learned and adds nothing. Strength
// and Energy are flat amounts, Special is seconds taken off a cool-down, and Power is a fraction
// of the base damage.
std::shared_ptr<ConfigTalentData> TalentTable() {
    auto table = std::make_shared<ConfigTalentData>();
    table->talentDatas = {{"Strength", ETalent::STRENGTH, {50, 100}},
                          {"Energy", ETalent::ENERGY, {2, 4}},
                          {"Special", ETalent::SKILL_SPECIAL, {0.4f, 4.8f}},
                          {"Power", ETalent::POWER, {0.02f, 0.1f}}};
    return table;
}

HitData Hit(HitDataIndexName index, int dame) {
    HitData hit;
    hit.index = index;
    hit.dame = dame;
    return hit;
}

// The smallest fighter that links: the tournament formulas only read its level and health.
class StandInFighter : public BaseCharacter {
public:
    void OnGetDame(const HitData& hit, bool blocked) override {
        (void)hit;
        (void)blocked;
    }
    void PowerUpLevel() override {}

protected:
    // The lone co_return is what makes this a coroutine, one that finishes without waiting for a
    // frame.
    engine::Routine DeathSequence() override { co_return; }
};

class Stats : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the World exists before the two
    // manager references below are fetched. Keep it first.
    engine::World world;
    GameManager& game = GameManager::I();
    DataManager& data = DataManager::I();
    CharacterInfo info;

    void SetUp() override {
        ConfigDataManager::Install(std::shared_ptr<const ConfigHeroData>(HeroTable()));
        ConfigDataManager::Install(std::shared_ptr<const ConfigTalentData>(TalentTable()));
        // In this mode the opponent formulas go by the chosen story stage. The tournament tests
        // switch the mode themselves.
        game.gameMode = GameMode::ARCADE;
        info.fighterName = "Aster";
        // The ID is the position in the hero table, so 0 picks Aster's record and with it her save
        // key.
        info.ID = 0;
    }

    // The save key already ends in a dot, so the rank-up key has two in a row:
    // "t.aster..rankuped". The level is stored from 0, one less than the level shown to the
    // player.
    static void SetProgress(const std::string& saveKey, int storedLevel, int rankUps) {
        engine::PlayerPrefs::SetInt(saveKey + "level", storedLevel);
        engine::PlayerPrefs::SetInt(saveKey + ".rankuped", rankUps);
    }
    void SetTalent(ETalent talent, int level) {
        data.talentData.talents[static_cast<std::size_t>(static_cast<int>(talent))].level = level;
    }
    // Chapters and levels count from 0 and a chapter has 15 stages, so chapter 2 level 7 is stage
    // 2 x 15 + 7 = 37. Track 0 is the easy one and 1 the hard one.
    void SetStory(int chapter, int level, int track) {
        SelectMapView::SetMapSelected(chapter);
        SelectMapView::SetLevelSelected(level);
        game.SetDif(track);
    }
    // The World owns the fighter, and the tournament formulas find it through InGameManager's
    // Player. A test that skips this call runs with no player fighter.
    StandInFighter& MakePlayer(int level, int maxHP) {
        auto& fighter = world.CreateObject("player").AddComponent<StandInFighter>();
        fighter.Level = level;
        fighter.maxHP = maxHP;
        InGameManager::I().Player = engine::Ref<BaseCharacter>(&fighter);
        return fighter;
    }
};

}  // namespace

// ---------------------------------------------------------------- hero health

TEST_F(Stats, HeroHealthByLevelRankBonusAndTalent) {
    // Level adds a tenth of the base per level, a rank-up three tenths, and each part is truncated
    // by itself. Third row: 1234 + 863 + 370 + bonus 123 + talent 100 = 2690. The next-rank figure
    // counts one more rank-up and the bonus but leaves the talent out: 1234 + 863 + 740 + 123 =
    // 2960.
    struct Case {
        int maxHP, level, rankUps, asterStored, brisaStored, strength;
        int expected, nextRank, bonus;
    };
    const std::vector<Case> cases = {
        {1000, 0, 0, 0, 0, -1, 1000, 1300, 0},
        {1234, 7, 1, 0, 0, -1, 2467, 2837, 0},
        {1234, 7, 1, 4, 0, 1, 2690, 2960, 123},
        {1234, 7, 1, 4, 2, 1, 2752, 3022, 185},
        {999, 59, 2, 4, 2, 0, 7691, 7941, 149},
    };
    for (const Case& c : cases) {
        info.maxHP = c.maxHP;
        SetProgress("t.aster.", c.asterStored, c.rankUps);
        SetProgress("t.brisa.", c.brisaStored, 0);
        SetTalent(ETalent::STRENGTH, c.strength);
        // The capture starts after the setup and is read before getMaxHP_NextRank is called, so
        // the single line in it comes from getMaxHP alone.
        engine::LogCapture capture;
        EXPECT_EQ(info.getMaxHP(c.level), c.expected) << c.maxHP << " level " << c.level;
        ASSERT_EQ(capture.Lines().size(), 1u) << c.maxHP;
        EXPECT_EQ(capture.Lines()[0].text, "bonus_" + std::to_string(c.bonus)) << c.maxHP;
        EXPECT_EQ(info.getMaxHP_NextRank(c.level), c.nextRank) << c.maxHP << " level " << c.level;
    }
}

TEST_F(Stats, NothingLearnedNothingReachedIsTheBaseHealthAndFormKI) {
    info.maxHP = 777;
    SetProgress("t.aster.", 0, 2);
    EXPECT_EQ(info.getMaxHP(0), 777 + 466);  // two rank-ups: (int)(0.3 x 1554)
    SetProgress("t.aster.", 0, 0);
    EXPECT_EQ(info.getMaxHP(0), 777);
    EXPECT_EQ(info.getMaxKI(), 150.0f);
}

// ---------------------------------------------------------------- KI

TEST_F(Stats, HeroKIByFormBonusTalentAndTutorial) {
    // One rank-up picks the second form's 200, the level bonus adds 20% of that, 40, and the
    // second Energy level adds 4. The tutorial replaces the whole sum with a fixed 300.
    SetProgress("t.aster.", 4, 1);
    SetTalent(ETalent::ENERGY, 1);
    EXPECT_EQ(info.getMaxKI(), 200.0f + 40.0f + 4.0f);
    TutorialScene::SetTutorial(true);
    EXPECT_EQ(info.getMaxKI(), 300.0f);
    // Switched off again so that the checks on Brisa below read her stored progress and not the
    // tutorial's fixed figure.
    TutorialScene::SetTutorial(false);

    // A locked hero has the first form's KI, whatever its stored rank-ups say.
    CharacterInfo brisa;
    brisa.ID = 1;
    SetProgress("t.brisa.", 0, 1);
    SetTalent(ETalent::ENERGY, -1);
    EXPECT_EQ(brisa.getMaxKI(), 200.0f);
    engine::PlayerPrefs::SetInt("t.brisa.unlock", 1);
    EXPECT_EQ(brisa.getMaxKI(), 260.0f);
}

// ---------------------------------------------------------------- speed

TEST_F(Stats, HeroMoveSpeeds) {
    struct Case {
        float x, y;
        int level, stored;
        float expectedX, expectedY;
        int total;
    };
    // Each level adds 1% of the base speed and the bonus 10%, on both axes. Second row: 300 + 30 +
    // 30 = 360 and 200 + 20 + 20 = 240. The total is the length of that vector, the root of
    // 187200, cut from 432.67 to 432.
    const std::vector<Case> cases = {
        {300, 200, 0, 0, 300, 200, 360},
        {300, 200, 10, 4, 360, 240, 432},
        {333.3f, 212.5f, 17, 4, 423.2909851074219f, 269.875f, 502},
    };
    for (const Case& c : cases) {
        info.moveSpd = {c.x, c.y};
        SetProgress("t.aster.", c.stored, 0);
        EXPECT_EQ(info.getMoveSpeed_X(c.level), c.expectedX) << c.x;
        EXPECT_EQ(info.getMoveSpeed_Y(c.level), c.expectedY) << c.y;
        EXPECT_EQ(info.totalMoveSpeed(c.level), c.total) << c.x;
    }
}

// ---------------------------------------------------------------- damage

TEST_F(Stats, PlayerDamageFormulas) {
    // The bonus is truncated first and the whole sum once more at the end. Fourth row: 37 + 44.4
    // for twelve levels + 22.2 for two rank-ups + (int)1.85 + 0.74 power = 105.34, so 105. The
    // next-rank figure adds another 11.1 and drops the power talent: 115.7, so 115. Some rows land
    // right on a whole number, where a different order of additions or double precision would
    // change the answer.
    struct Case {
        int dame, level, rankUps, power, asterStored, brisaStored;
        int expected, nextRank;
    };
    const std::vector<Case> cases = {
        {6, 1, 1, 1, 0, 0, 9, 10},  // the same sum in double precision truncates to 8
        {40, 0, 0, -1, 0, 0, 40, 52},
        {20, 3, 0, -1, 0, 0, 26, 32},
        {37, 12, 2, 0, 4, 0, 105, 115},
        {37, 12, 2, 0, 4, 2, 106, 116},
        {150, 33, 1, 1, 0, 0, 705, 735},
        {49, 16, 1, 1, 4, 0, 148, 158},  // summed left to right, or in double precision: 149
        {67, 6, 1, 1, 4, 2, 139, 152},   // summed left to right: 138
    };
    for (const Case& c : cases) {
        SetProgress("t.aster.", c.asterStored, c.rankUps);
        SetProgress("t.brisa.", c.brisaStored, 0);
        SetTalent(ETalent::POWER, c.power);
        const HitData hit = Hit(HitDataIndexName::ATK_COMBO_1, c.dame);
        EXPECT_EQ(hit.getDamage(c.level, 0), c.expected) << c.dame << " level " << c.level;
        EXPECT_EQ(hit.getDamage_NextRank(c.level, 0), c.nextRank) << c.dame << " level " << c.level;
    }
}

// Each hit is truncated before it is added. The two hits of 37 come to 106.34 and the 40 to 115.8,
// so the total is 327 and not the 328 that one truncation at the end would give.
TEST_F(Stats, TotalDamageSumsEveryHitRecord) {
    SetProgress("t.aster.", 4, 2);
    SetProgress("t.brisa.", 2, 0);
    SetTalent(ETalent::POWER, 0);
    info.hitDataList = {Hit(HitDataIndexName::ATK_COMBO_1, 37), Hit(HitDataIndexName::ATK_COMBO_2, 37),
                        Hit(HitDataIndexName::ULTRA_MOVE, 40)};
    // 40 at level 12, two rank-ups, 0.02 power, bonus (int)3.2: (int)(0.8 + (24 + (48 + 40 + 3))).
    EXPECT_EQ(info.totalDamage(12), 106 + 106 + 115);
    EXPECT_EQ(info.totalDamage_NextRank(12), 116 + 116 + 127);
    info.hitDataList.clear();
    EXPECT_EQ(info.totalDamage(12), 0);
}

// In these rows the hard track is exactly five times the easy figure. The first chapter adds a
// tenth of the base per stage, so 20 at level 3 gives 26; later chapters climb faster.
TEST_F(Stats, OpponentDamageInTheStory) {
    struct Case {
        int dame, chapter, level;
        int easy, hard;
    };
    const std::vector<Case> cases = {
        {20, 0, 0, 20, 100}, {20, 0, 3, 26, 130}, {20, 2, 4, 224, 1120},
        {20, 1, 7, 94, 470}, {33, 3, 14, 811, 4055}, {33, 5, 8, 1265, 6325},
    };
    for (const Case& c : cases) {
        const HitData hit = Hit(HitDataIndexName::ATK_COMBO_1, c.dame);
        SetStory(c.chapter, c.level, 0);
        EXPECT_EQ(hit.getDamage_NPC(), c.easy) << c.chapter << "-" << c.level;
        SetStory(c.chapter, c.level, 1);
        EXPECT_EQ(hit.getDamage_NPC(), c.hard) << c.chapter << "-" << c.level;
    }
}

// The round scales the player's own damage and the result is truncated: 26 x 0.75 = 19.5 gives 19
// and 26 x 1.25 = 32.5 gives 32. Rounds 4 and 5 return the 26 unscaled.
TEST_F(Stats, OpponentDamageInTheTournamentFollowsThePlayersOwn) {
    game.gameMode = GameMode::TOURNAMENT;
    game.SetPlayer(0);
    SetStory(3, 9, 1);  // the story selection and track play no part here
    MakePlayer(3, 1000);
    const HitData hit = Hit(HitDataIndexName::ATK_COMBO_1, 20);  // the player's own: 26
    const std::vector<std::pair<int, int>> rounds = {{0, 19}, {1, 32}, {2, 52}, {3, 65}, {4, 26}, {5, 26}};
    for (auto [round, expected] : rounds) {
        data.tournamentData.roundCurrent = round;
        EXPECT_EQ(hit.getDamage_NPC(), expected) << round;
    }
}

// ---------------------------------------------------------------- opponent health

TEST_F(Stats, OpponentHealthInTheStory) {
    struct Case {
        int maxHP, chapter, level;
        bool tutorial;
        int easy, hard;
    };
    // The first two stages ignore the record's health and the track: 100, or 400 in the tutorial.
    // After that the hard track doubles the easy figure, and the minimum of 100 is applied before
    // the doubling. A record of 60 therefore gives 100 and 200, not 100 and 120.
    const std::vector<Case> cases = {
        {5000, 0, 0, false, 100, 100},
        {5000, 0, 1, false, 100, 100},
        {5000, 0, 1, true, 400, 400},
        {5000, 0, 0, true, 400, 400},
        {800, 0, 2, false, 800, 1600},
        {60, 0, 2, false, 100, 200},
        {50, 0, 3, false, 100, 200},
        {1000, 0, 4, false, 1800, 3600},
        {1000, 0, 7, false, 2050, 4100},
        {1000, 0, 9, false, 3250, 6500},
        {1000, 0, 12, false, 3400, 6800},
        {1000, 0, 14, false, 6600, 13200},
        {1000, 1, 4, false, 6700, 13400},
        {100, 1, 2, false, 491, 982},
        {1000, 1, 2, false, 4910, 9820},
        {1000, 2, 5, false, 14649, 29298},
        {1000, 3, 9, false, 36100, 72200},
        {1000, 4, 0, false, 48399, 96798},
        {1000, 5, 14, false, 107800, 215600},
        {1000, 6, 1, false, 123850, 247700},
        {1000, 7, 4, false, 213550, 427100},
    };
    for (const Case& c : cases) {
        info.maxHP = c.maxHP;
        TutorialScene::SetTutorial(c.tutorial);
        SetStory(c.chapter, c.level, 0);
        EXPECT_EQ(info.getMaxHP_NPC(), c.easy) << c.maxHP << " at " << c.chapter << "-" << c.level;
        SetStory(c.chapter, c.level, 1);
        EXPECT_EQ(info.getMaxHP_NPC(), c.hard) << c.maxHP << " at " << c.chapter << "-" << c.level;
    }
    // Every row sets the flag for itself, and this last call leaves the tutorial off whatever the
    // table ends with.
    TutorialScene::SetTutorial(false);
}

// Health has its own round factors. Round 1 takes 1.5 times the player's 1001, so 1501, where
// damage in the same round takes 1.25. Rounds 4 and 5 copy the player's health unchanged.
TEST_F(Stats, OpponentHealthInTheTournamentFollowsThePlayersFighter) {
    game.gameMode = GameMode::TOURNAMENT;
    info.maxHP = 5;  // the record's own health plays no part
    MakePlayer(0, 1001);
    const std::vector<std::pair<int, int>> rounds = {{0, 750}, {1, 1501}, {2, 2002}, {3, 2502}, {4, 1001}, {5, 1001}};
    for (auto [round, expected] : rounds) {
        data.tournamentData.roundCurrent = round;
        EXPECT_EQ(info.getMaxHP_NPC(), expected) << round;
    }
}

TEST_F(Stats, TournamentWithoutAPlayerFighterIsSafe) {
    game.gameMode = GameMode::TOURNAMENT;
    data.tournamentData.roundCurrent = 2;
    engine::LogCapture capture;
    EXPECT_EQ(info.getMaxHP_NPC(), 0);
    EXPECT_EQ(info.getMaxHP_NPC(), 0);
    // Two calls, one line in the log: the warning is not repeated. The count is taken before the
    // damage call below, so it speaks for the health calls alone.
    EXPECT_EQ(capture.Count("no player fighter"), 1);
    const HitData hit = Hit(HitDataIndexName::ATK_COMBO_1, 20);
    EXPECT_EQ(hit.getDamage_NPC(), 2 * 20);  // the player's damage at level 0, doubled
}

// ---------------------------------------------------------------- opponent KI and speed

TEST_F(Stats, OpponentKIAndSpeedByRound) {
    game.gameMode = GameMode::TOURNAMENT;
    // A speed found in none of the expected values, which shows that the tournament speeds come
    // from the round and not from the record.
    info.moveSpd = {999, 999};
    for (int round = 0; round <= 5; ++round) {
        data.tournamentData.roundCurrent = round;
        EXPECT_EQ(info.getMaxKI_NPC(), static_cast<float>(150 + 50 * round)) << round;
        EXPECT_EQ(info.getMoveSpeed_X_NPC(), static_cast<float>(200 + 50 * round)) << round;
        EXPECT_EQ(info.getMoveSpeed_Y_NPC(), static_cast<float>(150 + 50 * round)) << round;
    }
}

// Speed grows by 2% of the base per stage. Chapter 1 level 4 is stage 19, so 300 + 300 x 0.38 =
// 414. KI rises by 50 a chapter from 150 and stays between 100 and 400: chapter 6 would reach 450
// but gives 400, and chapter -2 would fall to 50 but gives 100.
TEST_F(Stats, OpponentKIAndSpeedByChapter) {
    struct Case {
        int chapter, level;
        float ki;
        float x, y;
    };
    info.moveSpd = {300, 200};
    const std::vector<Case> cases = {
        {0, 0, 150, 300, 200},
        {1, 4, 200, 414, 276},
        {5, 0, 400, 300 + 300 * 75 * 0.02f, 200 + 200 * 75 * 0.02f},
        {6, 0, 400, 300 + 300 * 90 * 0.02f, 200 + 200 * 90 * 0.02f},
        {-2, 0, 100, 300 - 300 * 30 * 0.02f, 200 - 200 * 30 * 0.02f},
    };
    for (const Case& c : cases) {
        SetStory(c.chapter, c.level, 1);
        EXPECT_EQ(info.getMaxKI_NPC(), c.ki) << c.chapter;
        EXPECT_EQ(info.getMoveSpeed_X_NPC(), c.x) << c.chapter;
        EXPECT_EQ(info.getMoveSpeed_Y_NPC(), c.y) << c.chapter;
    }
    // Stage 37 multiplies the speed by 1.74. The fractions check the exact float result, which the
    // round figures above would not.
    info.moveSpd = {333.3f, 212.5f};
    SetStory(2, 7, 0);
    EXPECT_EQ(info.getMoveSpeed_X_NPC(), 579.9419555664062f);
    EXPECT_EQ(info.getMoveSpeed_Y_NPC(), 369.75f);
}

// ---------------------------------------------------------------- cool-downs

TEST_F(Stats, CoolDownsNeverBelowHalfASecondAndTheSameAtEveryLevel) {
    // The talent's seconds come off first and the minimum of half a second is applied afterwards.
    // With 4.8 seconds off, 5 would leave 0.2 and becomes 0.5, while 10 leaves 5.2.
    struct Case {
        float wavo, ultra;
        int special;
        float ultimate, ultraMove;
    };
    const std::vector<Case> cases = {
        {5, 10, -1, 5, 10},
        {5, 10, 0, 4.599999904632568f, 9.600000381469727f},
        {5, 10, 1, 0.5f, 5.199999809265137f},
        {0.3f, 0.2f, -1, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        info.coolDownWavo = c.wavo;
        info.coolDownUltra = c.ultra;
        SetTalent(ETalent::SKILL_SPECIAL, c.special);
        for (int level : {0, 1, 17, 59}) {
            // These two return the record's value untouched by talent or minimum, so the last row
            // still gives 0.3 and 0.2 here.
            EXPECT_EQ(info.getCoolDownWavo(level), c.wavo) << level;
            EXPECT_EQ(info.getCoolDownUltra(level), c.ultra) << level;
            EXPECT_EQ(info.UltimateCoolDown(level), c.ultimate) << c.wavo << " talent " << c.special;
            EXPECT_EQ(info.UltraCoolDown(level), c.ultraMove) << c.ultra << " talent " << c.special;
        }
    }
}

TEST(CharacterInfoDefaults, NewRecord) {
    const CharacterInfo info;
    EXPECT_EQ(info.coolDownWavo, 5.0f);
    EXPECT_EQ(info.coolDownUltra, 10.0f);
    EXPECT_EQ(info.animIdle, "idle_3_1");
}

// ---------------------------------------------------------------- lookups

TEST(CharacterInfoLookups, FindHitDataTakesTheFirstMatch) {
    CharacterInfo info;
    // COUNTER is listed twice with different damage, so the value 2 shows that the earlier record
    // wins. An index that is not in the list gives null.
    info.hitDataList = {Hit(HitDataIndexName::ATK_COMBO_1, 1), Hit(HitDataIndexName::COUNTER, 2),
                        Hit(HitDataIndexName::COUNTER, 3)};
    ASSERT_NE(info.FindHitData(HitDataIndexName::COUNTER), nullptr);
    EXPECT_EQ(info.FindHitData(HitDataIndexName::COUNTER)->dame, 2);
    EXPECT_EQ(info.FindHitData(HitDataIndexName::ULTRA_MOVE), nullptr);
}

TEST(HitDataNames, EveryIndexHasItsName) {
    // A value with no name comes back as its number, so 42 reads "42".
    const std::vector<std::pair<HitDataIndexName, std::string>> names = {
        {HitDataIndexName::NONE, "NONE"},
        {HitDataIndexName::ATK_COMBO_1, "ATK_COMBO_1"},
        {HitDataIndexName::ATK_COMBO_4, "ATK_COMBO_4"},
        {HitDataIndexName::NORMAL_MOVE, "NORMAL_MOVE"},
        {HitDataIndexName::ULTIMATE_MOVE_0, "ULTIMATE_MOVE_0"},
        {HitDataIndexName::SUPER_ATK_PUSH, "SUPER_ATK_PUSH"},
        {HitDataIndexName::DASH_ATK, "DASH_ATK"},
        {HitDataIndexName::COUNTER, "COUNTER"},
        {HitDataIndexName::COUNTER_ATK, "COUNTER_ATK"},
        {HitDataIndexName::ULTIMATE_MOVE_1, "ULTIMATE_MOVE_1"},
        {HitDataIndexName::ULTIMATE_MOVE_LOSE, "ULTIMATE_MOVE_LOSE"},
        {HitDataIndexName::ULTRA_MOVE, "ULTRA_MOVE"},
        {static_cast<HitDataIndexName>(42), "42"},
    };
    for (const auto& [index, text] : names) EXPECT_EQ(HitDataIndexNameText(index), text);
}

// ---------------------------------------------------------------- missing design data

TEST(CharacterInfoMissingData, NoTablesGiveSafeValuesAndOneLineEach) {
    engine::World world;
    CharacterInfo info;
    info.fighterName = "Aster";
    info.maxHP = 1000;
    info.coolDownWavo = 5;
    const HitData hit = Hit(HitDataIndexName::ATK_COMBO_1, 40);
    engine::LogCapture capture;
    // The second pass must give the same figures without logging again. Level growth needs no
    // table, so 1000 health at level 3 still gives 1300 and 40 damage gives 52. KI has no base
    // without the hero table and is 0.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(info.getMaxHP(3), 1300);
        EXPECT_EQ(info.getMaxKI(), 0.0f);
        EXPECT_EQ(info.UltimateCoolDown(0), 5.0f);
        EXPECT_EQ(hit.getDamage(3, 0), 52);
    }
    EXPECT_EQ(capture.Count("[CharacterInfo] the hero table is not loaded"), 1);
    EXPECT_EQ(capture.Count("[CharacterInfo] the talent table is not loaded"), 1);
    EXPECT_EQ(capture.Count("[HitData] the hero table is not loaded"), 1);
    EXPECT_EQ(capture.Count("[HitData] the talent table is not loaded"), 1);
}

TEST_F(Stats, AHeroOutsideTheTableCountsNoRankUpsAndNoKI) {
    info.ID = 7;
    info.maxHP = 1000;
    // Two rank-ups are stored for hero 0, but ID 7 has no record to lead to that key, so none
    // count. The next-rank figure still assumes one: 1000 + 300.
    SetProgress("t.aster.", 0, 2);
    engine::LogCapture capture;
    EXPECT_EQ(info.getMaxHP(0), 1000);
    EXPECT_EQ(info.getMaxHP_NextRank(0), 1300);
    EXPECT_EQ(info.getMaxKI(), 0.0f);
    EXPECT_EQ(capture.Count("[CharacterInfo] Aster: hero 7 is not in the hero table"), 1);
    EXPECT_EQ(Hit(HitDataIndexName::ATK_COMBO_1, 40).getDamage(0, -1), 40);
    EXPECT_EQ(capture.Count("[HitData] hero -1 is not in the hero table"), 1);
}

// Results past the int range stop at the largest int instead of wrapping round to a negative
// number. In the tournament part, round 3 would multiply a player's health that is already at that
// limit.
TEST_F(Stats, AbsurdFiguresSaturateInsteadOfOverflowing) {
    constexpr int kMax = std::numeric_limits<int>::max();
    info.maxHP = 2000000000;
    SetProgress("t.aster.", 4, 2);
    SetProgress("t.brisa.", 2, 0);
    SetTalent(ETalent::STRENGTH, 1);
    EXPECT_EQ(info.getMaxHP(59), kMax);
    EXPECT_EQ(info.getMaxHP_NextRank(59), kMax);
    info.moveSpd = {1e12f, 1e12f};
    EXPECT_EQ(info.totalMoveSpeed(59), kMax);
    SetStory(7, 14, 1);
    EXPECT_EQ(info.getMaxHP_NPC(), kMax);
    game.gameMode = GameMode::TOURNAMENT;
    MakePlayer(0, kMax);
    data.tournamentData.roundCurrent = 3;
    EXPECT_EQ(info.getMaxHP_NPC(), kMax);
}

TEST(TalentPrices, AnAbsurdRateSaturates) {
    ConfigTalentData table;
    table.upgradeCoinBase = 1000;
    table.upCoinRate = 1e30f;
    EXPECT_EQ(table.UpgradeCoin(5), std::numeric_limits<int>::max());
    table.upCoinRate = -1e30f;
    // The increase is saturated before the base price is added, so the result sits 1000 above the
    // smallest int. At a normal rate, level 3 costs 1000 + 1000 x 0.5 x 3 = 2500.
    EXPECT_EQ(table.UpgradeCoin(5), std::numeric_limits<int>::min() + 1000);
    table.upCoinRate = 0.5f;
    EXPECT_EQ(table.UpgradeCoin(3), 2500);
}
