/*
 * Builds a player and an opponent in a prepared match and checks how health, KI, death, power
 * levels and facing behave once the two are linked. The settings in game are read while a fighter
 * is being made, so a test sets them before MakePlayer or MakeNpc, and Link comes before anything
 * that depends on the other fighter. Deaths are settled by stepping frames, and the outcome is
 * then read from the shared InGameManager, InGameGUI and game.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "game/battle/Hub.h"
#include "game/fighters/AIControl.h"
#include "game/fighters/FighterAnimator.h"
#include "game/fighters/FighterMoveController2D.h"
#include "tests/game/fighters/MatchFixture.h"

using namespace game;
using namespace fighters_test;

TEST_F(Match, ThePlayersFighterIsMadeFromItsHeroAndStats) {
    PlayerControl& p = MakePlayer();
    const HeroDataRecord* hero = ConfigDataManager::Hero(0);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(p.gameObject().name(), "Player_Hero");
    EXPECT_EQ(p.Level, hero->getLevel());
    ASSERT_NE(p.bodyTrans, nullptr);
    EXPECT_EQ(p.bodyTrans->gameObject().name(), "BODY");
    EXPECT_EQ(p.bodyTrans->gameObject().Find("SPRITE")->transform().localScale.x, 15);
    EXPECT_EQ(p.stateID(), StateID::NullStateID);
    EXPECT_EQ(p.maxHP, p.currentPowerData().getMaxHP(p.Level));
    EXPECT_EQ(p.HP(), p.maxHP);
    EXPECT_FLOAT_EQ(p.KI(), p.maxKI * 0.5f);
    EXPECT_EQ(p.def, 3);
    EXPECT_EQ(p.inputCtr.unlockUltra, p.Level > 8);
    EXPECT_EQ(p.hub.get(), &InGameGUI::I().PlayerHub());
}

TEST_F(Match, TheBoostersAreAppliedOnceAndCleared) {
    // Boosters are taken while the fighter is made, so both flags must be set before MakePlayer;
    // set afterwards, they would miss this fighter.
    game.BoostKi = true;
    game.BoostHp = true;
    PlayerControl& p = MakePlayer();
    const int base = p.currentPowerData().getMaxHP(p.Level);
    const float talent = data.GetTalentValue(ETalent::HP_BOOSTER);
    // The talent is added to 1.3 before the multiplication and the result is cut to a whole
    // number: with a talent of 0 and a base of 101, 131.3 becomes 131.
    EXPECT_EQ(p.maxHP, static_cast<int>((talent + 1.3f) * static_cast<float>(base)));
    EXPECT_FLOAT_EQ(p.KI(), p.maxKI);
    EXPECT_FALSE(game.BoostKi);
    EXPECT_FALSE(game.BoostHp);

    // The power booster goes to the opponent as isBoosterPower, which raises the damage that
    // fighter takes, so the opponent is made after the flag is set.
    game.BoostPower = true;
    NpcControl& n = MakeNpc();
    EXPECT_TRUE(n.isBoosterPower);
    EXPECT_FALSE(game.BoostPower);
}

TEST_F(Match, SurvivalCarriesTheHealthOver) {
    game.gameMode = GameMode::SURVIVAL;
    // Creation uses this stored health in place of the full maximum, so it has to be there before
    // the player is made.
    game.currentHP = 123;
    PlayerControl& p = MakePlayer();
    EXPECT_EQ(p.HP(), 123);
}

TEST_F(Match, TheOpponentTakesItsStoryHealthAndStartsWithoutKI) {
    NpcControl& n = MakeNpc();
    EXPECT_EQ(n.gameObject().name(), "NPC_Rival");
    EXPECT_EQ(n.maxHP, n.currentPowerData().getMaxHP_NPC());
    EXPECT_EQ(n.HP(), n.maxHP);
    EXPECT_EQ(n.KI(), 0);
    EXPECT_FLOAT_EQ(n.maxKI, n.currentPowerData().getMaxKI_NPC());
    EXPECT_NE(n.aiControl, nullptr);
}

TEST_F(Match, BlowsAlwaysCostAtLeastOneAndATenthWhenBlocked) {
    PlayerControl& p = MakePlayer();
    NpcControl& n = MakeNpc();
    Link(p, n);
    const HitData five = Blow(HitDataIndexName::ATK_COMBO_1, 5);
    // Story chapter 0 level 0 on the easy track: the opponent's blow does its base damage.
    ASSERT_EQ(five.getDamage_NPC(), 5);
    struct Case {
        int dame;
        bool blocked;
        int cost;
    };
    // A block leaves a tenth of the damage and the cost never drops under 1: 5 blocked is 0.5 and
    // costs 1, 40 blocked costs 4, and 0 unblocked still costs 1.
    for (const Case& c : {Case{5, true, 1}, Case{5, false, 5}, Case{40, true, 4}, Case{0, false, 1}}) {
        const int before = p.HP();
        p.OnGetDame(Blow(HitDataIndexName::ATK_COMBO_1, c.dame), c.blocked);
        EXPECT_EQ(before - p.HP(), c.cost) << c.dame << (c.blocked ? " blocked" : "");
    }
}

TEST_F(Match, TheOpponentsDamageBoosterMultipliesThePlayersBlow) {
    PlayerControl& p = MakePlayer();
    NpcControl& n = MakeNpc();
    Link(p, n);
    const HitData blow = Blow(HitDataIndexName::ATK_COMBO_2, 40);
    const int d = blow.getDamage(p.Level, game.player());
    int before = n.HP();
    n.OnGetDame(blow, false);
    EXPECT_EQ(before - n.HP(), std::max(d, 1));
    n.isBoosterPower = true;
    const float booster = data.GetTalentValue(ETalent::DMG_BOOSTER) + 1.2f;
    before = n.HP();
    n.OnGetDame(blow, false);
    // The minimum of 1 is applied before the cut to a whole number. With d at 40 and a talent of
    // 0, this blow costs 48, and the blocked one below is 4.8, cut to 4.
    EXPECT_EQ(before - n.HP(), static_cast<int>(std::max(1.0f * static_cast<float>(d) * booster, 1.0f)));
    before = n.HP();
    n.OnGetDame(blow, true);
    EXPECT_EQ(before - n.HP(), static_cast<int>(std::max(0.1f * static_cast<float>(d) * booster, 1.0f)));
}

TEST_F(Match, TrainingAndTheTutorialProtectThePlayer) {
    PlayerControl& p = MakePlayer({Stats("Hero", 100)});
    NpcControl& n = MakeNpc();
    Link(p, n);
    const int full = p.HP();
    p.SetTraining(true);
    p.OnGetDame(Blow(HitDataIndexName::ATK_COMBO_1, 30), false);
    EXPECT_EQ(p.HP(), full);
    p.SetTraining(false);

    TutorialScene::SetTutorial(true);
    // At or above half the blow applies in full, even when it takes health below half;
    // below half nothing more is taken.
    p.SetHP(full / 2);
    p.OnGetDame(Blow(HitDataIndexName::ATK_COMBO_1, 30), false);
    EXPECT_EQ(p.HP(), full / 2 - 30);
    p.OnGetDame(Blow(HitDataIndexName::ATK_COMBO_1, 30), false);
    EXPECT_EQ(p.HP(), full / 2 - 30);
    TutorialScene::SetTutorial(false);
}

TEST_F(Match, HealthFallingShowsAHitAndTheBarButNotBelowOne) {
    PlayerControl& p = MakePlayer({Stats("Hero", 200)});
    Hub& hub = *p.hub;
    const int hits = hub.hitsShown;
    p.SetHP(p.maxHP / 2);
    EXPECT_EQ(hub.hitsShown, hits + 1);
    EXPECT_FLOAT_EQ(hub.hpFill, 0.5f);
    p.SetHP(p.maxHP);  // healing is not a hit
    EXPECT_EQ(hub.hitsShown, hits + 1);
    p.SetKI(37.9f);
    EXPECT_EQ(hub.kiText, "37");
    // A charge speed far out of range cannot drive KI past what the fight can hold.
    p.SetKI(3e38f);
    EXPECT_FLOAT_EQ(p.KI(), BaseCharacter::kMostKi);
    // Infinity minus infinity is NaN, for which every ordered comparison is false, so limiting by
    // comparison alone can let it through; KI must end at 0.
    p.SetKI(std::numeric_limits<float>::infinity() - std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(p.KI(), 0.0f);
}

TEST_F(Match, ThePlayersFirstDeathOffersARevive) {
    PlayerControl& p = MakePlayer();
    NpcControl& n = MakeNpc();
    Link(p, n);
    InGameManager& battle = InGameManager::I();
    battle.isFighting = true;
    p.StartFight();
    n.StartFight();
    // While this flag is set, a player at 0 health is not yet declared dead and the revive counter
    // stays at 0; clearing it lets the death go through in the next steps.
    n.isStrongSkill = true;  // the opponent's ultimate plays on first
    p.SetHP(0);
    Steps(3);
    EXPECT_FALSE(p.isDead());
    EXPECT_EQ(battle.RebornCounter, 0);
    n.isStrongSkill = false;
    Steps(2);
    EXPECT_TRUE(p.isDead());
    EXPECT_EQ(battle.RebornCounter, 1);
    // The first death only counts a revive and leaves the fight undecided; a result here would end
    // the battle before the player could return.
    EXPECT_FALSE(battle.result().has_value());
    EXPECT_EQ(p.currentState(), p.deadState.get());
    EXPECT_FLOAT_EQ(p.hub->hpFill, 0);

    p.Reborn();
    const float recover = data.GetTalentValue(ETalent::RECOVER);
    EXPECT_EQ(p.HP(), static_cast<int>((recover + 0.3f) * static_cast<float>(p.maxHP)));
    EXPECT_FALSE(p.isDead());
    EXPECT_FALSE(p.isIEDead);

    p.StartFight();
    // Negative health counts as dead just like 0, and with the revive already used this second
    // death settles the battle as a loss.
    p.SetHP(-3);
    Steps(1);
    EXPECT_TRUE(p.isDead());
    ASSERT_TRUE(battle.result().has_value());
    EXPECT_FALSE(*battle.result());
    EXPECT_EQ(InGameGUI::I().endFightCalls, 1);
    EXPECT_FALSE(InGameGUI::I().lastEndFightWon);
    EXPECT_EQ(n.currentState(), n.winState.get());
    EXPECT_FALSE(game.isWin);
}

TEST_F(Match, TheOpponentsDeathHandsTheWinToThePlayer) {
    PlayerControl& p = MakePlayer();
    NpcControl& n = MakeNpc();
    Link(p, n);
    p.StartFight();
    n.StartFight();
    n.SetHP(0);
    Steps(1);
    EXPECT_TRUE(n.isDead());
    ASSERT_TRUE(InGameManager::I().result().has_value());
    EXPECT_TRUE(*InGameManager::I().result());
    EXPECT_EQ(p.currentState(), p.winState.get());
    EXPECT_TRUE(game.isWin);
    // The winner's remaining health is stored here, the same field a survival run reads when the
    // player's fighter is made.
    EXPECT_EQ(game.currentHP, p.HP());
}

TEST_F(Match, InASurvivalRunTheNextOpponentComes) {
    game.gameMode = GameMode::SURVIVAL;
    game.arcadeLastEnemy = {1};
    PlayerControl& p = MakePlayer();
    NpcControl& n = MakeNpc();
    Link(p, n);
    n.StartFight();
    n.SetHP(0);
    Steps(1);
    EXPECT_TRUE(n.isDead());
    EXPECT_EQ(InGameGUI::I().newEnemyCalls, 1);
    EXPECT_FALSE(InGameManager::I().result().has_value());
}

TEST_F(Match, PoweringUpAddsTheGainInMaximumHealth) {
    CharacterInfo weak = Stats("Rival", 800);
    CharacterInfo strong = Stats("Rival", 1200);
    NpcControl& n = MakeNpc({weak, strong});
    PlayerControl& p = MakePlayer();
    Link(p, n);
    // Starting below the maximum separates adding the gain from refilling: if the maximum rose
    // from 800 to 1200, a fighter with 500 left would have 900, not 1200.
    n.SetHP(n.HP() - 300);
    const int before = n.HP();
    const int oldMax = n.maxHP;
    n.PowerUpLevel();
    EXPECT_EQ(n.currentPowerLevel, 1);
    EXPECT_EQ(n.maxHP, strong.getMaxHP_NPC());
    EXPECT_EQ(n.HP(), n.maxHP + before - oldMax);
    n.PowerUpLevel();  // past the last record: nothing changes
    EXPECT_EQ(n.currentPowerLevel, 1);
    EXPECT_EQ(n.maxHP, strong.getMaxHP_NPC());

    p.PowerUpLevel();
    EXPECT_EQ(p.currentPowerLevel, 0);
}

TEST_F(Match, FacingFollowsTheOpponentAndOffsetsFollowTheFacing) {
    PlayerControl& p = MakePlayer();
    NpcControl& n = MakeNpc();
    Link(p, n);
    p.UpdateFacingEnemy();
    n.UpdateFacingEnemy();
    EXPECT_TRUE(p.isFacingRight);
    EXPECT_FALSE(n.isFacingRight);
    EXPECT_FALSE(p.Flip());
    EXPECT_TRUE(n.Flip());
    // The x offset is mirrored for a fighter facing left while y is kept, so {10, 5} lands 10 to
    // the left and 5 up.
    const engine::Vec3 ahead = n.CalculatorSpawnPos({10, 5, 0});
    EXPECT_NEAR(ahead.x, n.transform().position().x - 10, 1e-4);
    EXPECT_NEAR(ahead.y, n.transform().position().y + 5, 1e-4);
    EXPECT_NEAR(p.GetAtkDirection().x, 1, 1e-6);
    EXPECT_NEAR(n.GetAtkDirection().x, -1, 1e-6);
    n.UpdateFacingEnemy(engine::Vec2{0, 1});  // straight up counts as right
    EXPECT_TRUE(n.isFacingRight);
    n.ForceFacingEnemy();  // turns the body, keeps the flag
    EXPECT_TRUE(n.isFacingRight);
    // Flip follows the turned body and isFacingRight does not, so after ForceFacingEnemy the two
    // disagree.
    EXPECT_TRUE(n.Flip());
}

TEST_F(Match, FightersOnTheSameSpotHaveNoDirectionToEachOther) {
    PlayerControl& p = MakePlayer();
    NpcControl& n = MakeNpc();
    Link(p, n);
    // The gap is too small to give a meaningful direction; normalising it could yield a full unit
    // vector from rounding noise, so exactly zero is expected.
    n.transform().SetPosition(p.transform().position() + engine::Vec3{0.000001f, 0, 0});
    EXPECT_EQ(p.GetOpDirection(), engine::Vec2::Zero());
    EXPECT_EQ(n.GetOpDirection(), engine::Vec2::Zero());
}

TEST_F(Match, AMissingStatsRecordGivesAStandInThatStillFights) {
    ConfigFighter table;
    ConfigFighterRecord record;
    record.name = "Ghost";
    record.skin_name = "e0";
    record.level_data = "NoSuchEnemy_0";
    table.records.push_back(record);
    // The table must be installed before CreateNPC looks up entry 0, and the log capture must
    // exist by then too, or the lines about the missing record would go uncounted.
    ConfigDataManager::Install(std::make_shared<const ConfigFighter>(table));
    game.npc = 0;
    engine::LogCapture capture;
    BaseCharacter* npc = InGameManager::I().CreateNPC(*map);
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(capture.Count("CharacterInfo/AI_NoSuchEnemy_0"), 2);  // the missing file, then the stand-in
    EXPECT_GT(npc->HP(), 0);
    EXPECT_FALSE(npc->isDead());
    // The object's name is built from level_data, not from the record's name Ghost.
    EXPECT_EQ(npc->gameObject().name(), "NPC_AI_NoSuchEnemy_0");
}
