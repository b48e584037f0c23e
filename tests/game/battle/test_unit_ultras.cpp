// The ultras that send units, on real fighters: how the damage is shared,
// when the units set off, how each one ends, and what goes when the move
// takes its launcher away.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/pool/IPoolable.h"
#include "engine/pool/ObjectPool.h"
#include "game/battle/CameraFxHandle.h"
#include "game/battle/skills/SkillTemplates.h"
#include "game/battle/skills/UltraDS.h"
#include "game/battle/skills/UltraDravik.h"
#include "game/battle/skills/UltraDravikUnit.h"
#include "game/battle/skills/UltraPryle.h"
#include "game/battle/skills/UltraSelwyr.h"
#include "game/battle/skills/UltraSkillUnit1.h"
#include "game/battle/skills/WavoTolvenar.h"
#include "game/fighters/FighterEffectSpam.h"
#include "game/fighters/FighterLayers.h"
#include "tests/game/fighters/MatchFixture.h"

using namespace fighters_test;
using game::HitDataIndexName;

namespace {

// SetUp registers an ImpactSpy under this path and the ultra record names it as hitFx, so showing
// that record's impact leaves a position in Impacts::at.
constexpr const char* kImpact = "Test/Impact";
constexpr int kUltraDamage = 100;
constexpr float kUltraPush = 500;
constexpr float kFrame = 1.0f / 60;

// Where each impact effect was shown.
struct Impacts {
    // Static because the pool makes the spies and a test holds no pointer to them. It outlives a
    // single test, so SetUp has to clear it.
    static inline std::vector<engine::Vec3> at;
};

class ImpactSpy : public engine::Component, public engine::IPoolable {
public:
    // Runs at each spawn, so an instance the pool reuses is counted again. The delayed despawn
    // hands the object back without the test having to track it.
    void OnSpawned() override {
        Impacts::at.push_back(transform().position());
        world().Service<engine::ObjectPool>().Despawn(gameObject(), 0.1f);
    }
};

// Rounds up, so stepping this many frames covers at least the given time: 0.11 s is 6.6 frames and
// gives 7. Tests add or subtract a few frames to stand clearly on one side of an event.
int Frames(float seconds) { return static_cast<int>(std::ceil(seconds / kFrame)); }

// Puts a player and an NPC into a running fight in which both carry the same ultra record. A test
// spawns a launcher, adjusts its public fields and only then calls StartSkill, because that call
// reads them to make the units.
class UnitUltras : public Match {
protected:
    game::PlayerControl* player = nullptr;
    game::NpcControl* npc = nullptr;
    // Holds the launcher from the latest Spawn. Another Spawn overwrites it, so TakeLauncherAway
    // has to come first when the earlier launcher must go.
    engine::PooledHandle launcher;

    void SetUp() override {
        Match::SetUp();
        Impacts::at.clear();
        world.Service<engine::Resources>().RegisterTemplate(kImpact, [](engine::World& w) -> engine::GameObject& {
            engine::GameObject& o = w.CreateObject("Impact");
            o.AddComponent<ImpactSpy>();
            return o;
        });
        game::CharacterInfo hero = Stats("Hero", 500);
        game::HitData ultra = Blow(HitDataIndexName::ULTRA_MOVE, kUltraDamage, game::HitType::Hard);
        ultra.pushForce = kUltraPush;
        ultra.hitFx = kImpact;
        hero.hitDataList.push_back(ultra);
        hero.hitDataList.push_back(Blow(HitDataIndexName::ULTIMATE_MOVE_LOSE, 30));
        player = &MakePlayer({hero});
        game::CharacterInfo rival = Stats("Rival", 100000);
        rival.hitDataList.push_back(ultra);
        npc = &MakeNpc({rival});
        StartFightAgainstADummy(*player, *npc);
    }

    // The launcher out of the player's effect pool, not started yet.
    template <class Skill>
    Skill& Spawn(const char* path) {
        // ASSERT macros need a function that returns void, so the checks in here use EXPECT. The
        // skill stays part of the pooled object, which goes back through TakeLauncherAway.
        launcher = player->effectSpam->SpawnPrefab(path, player->transform().position(), 0);
        EXPECT_TRUE(launcher);
        auto* skill = launcher.object()->GetComponent<Skill>();
        EXPECT_NE(skill, nullptr);
        return *skill;
    }
    // The move taking its launcher away.
    void TakeLauncherAway() { player->effectSpam->DespawnPrefab(launcher); }

    [[nodiscard]] engine::LayerMask Mask() const {
        return engine::LayerMask(engine::LayerMask::Layer(game::FighterLayers::kSkill).value | player->opMask.value);
    }
    // A unit made the way the launchers make them.
    template <class Unit>
    Unit& MakeUnit(const char* path, engine::Vec3 at) {
        // Instantiated straight from the template rather than through the effect pool, so no
        // launcher stands behind the unit and the test calls Init itself.
        engine::GameObject* made = engine::InstantiateTemplate(world, path);
        EXPECT_NE(made, nullptr);
        made->transform().SetPosition(at);
        return *made->GetComponent<Unit>();
    }
    [[nodiscard]] const game::HitData& UltraRecord() const { return *player->GetHitData(HitDataIndexName::ULTRA_MOVE); }
    template <class T>
    static int Alive(const std::vector<engine::Ref<T>>& units) {
        // A Ref reads false once its object is destroyed. Tests copy the launcher's list before
        // stepping and can still count with it after the units are gone.
        int n = 0;
        for (const auto& u : units) n += u ? 1 : 0;
        return n;
    }
};

}  // namespace

// The share is a whole-number division that drops the remainder, so 7 over 2 gives 3 and 2 over 5
// gives 0. A count of zero or below gives 0 rather than dividing. The push becomes a hundredth,
// 250 to 2.5, whatever the count.
TEST(UnitDamage, TheUnitsShareTheRecordsDamageAndSoftenItsPush) {
    struct Row {
        int damage, units, each;
    };
    const Row rows[] = {{100, 3, 33}, {100, 1, 100}, {7, 2, 3}, {2, 5, 0}, {100, 0, 0}, {100, -1, 0}};
    game::HitData record = Blow(HitDataIndexName::ULTRA_MOVE, 0);
    record.pushForce = 250;
    record.hitFx = "Effects/HitSpark";
    for (const Row& r : rows) {
        record.dame = r.damage;
        const game::HitData shared = game::UltraUnitVolley::SharedHit(record, r.units);
        EXPECT_EQ(shared.dame, r.each) << r.damage << " over " << r.units;
        EXPECT_FLOAT_EQ(shared.pushForce, 2.5f);
        EXPECT_EQ(shared.hitFx, record.hitFx) << "the impact effect stays";
    }
}

// Replacing tfUnits before StartSkill sets the number of units: three points give 100 / 3 = 33
// damage each, and the push drops from 500 to 5. The launcher keeps the same shared damage in
// hitUnit.
TEST_F(UnitUltras, ThreeSpawnPointsMakeThreeUnitsEachWithAThirdOfTheDamage) {
    auto& ds = Spawn<game::UltraDS>("Effects/UltraDS");
    ds.tfUnits = {{0, 10, 0}, {0, 20, 0}, {0, 30, 0}};
    ds.StartSkill(*player);
    ASSERT_EQ(ds.units.size(), 3u);
    for (const auto& unit : ds.units) {
        ASSERT_TRUE(unit);
        EXPECT_EQ(unit->hitData.dame, 33);
        EXPECT_FLOAT_EQ(unit->hitData.pushForce, kUltraPush / 100);
        EXPECT_FALSE(unit->isRuning) << "each waits for its start";
    }
    EXPECT_EQ(ds.hitUnit.dame, 33);
}

// No spawn points means a share over zero units, which must come out as 0 damage. The 180 steps
// are 3 s, and the log check catches an error raised on the way.
TEST_F(UnitUltras, WithoutSpawnPointsThereAreNoUnitsAndNoDamage) {
    engine::LogCapture log;
    auto& ds = Spawn<game::UltraDS>("Effects/UltraDS");
    ds.tfUnits.clear();
    const int hp = npc->HP();
    ds.StartSkill(*player);
    EXPECT_TRUE(ds.units.empty());
    EXPECT_EQ(ds.hitUnit.dame, 0);
    Steps(180);
    EXPECT_EQ(npc->HP(), hp);
    EXPECT_EQ(world.FindObjectOfType<game::UltraSkillUnit>(), nullptr);
    for (const engine::LogLine& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(UnitUltras, TheUnitsSetOffOneAfterAnotherAndEachGoesWithItsHit) {
    auto& ds = Spawn<game::WavoTolvenar>("Effects/WavoTolvenar");
    ds.StartSkill(*player);
    const auto units = ds.units;
    ASSERT_EQ(units.size(), ds.tfUnits.size());
    const int hp = npc->HP();
    // -1 stands for not seen flying yet; the first frame in which isRuning is true replaces it,
    // and later frames leave it alone.
    std::vector<int> setOff(units.size(), -1);
    // The cap of 240 frames, 4 s, ends the loop even if a unit never goes, and the check below
    // then reports it.
    for (int f = 1; f <= 240 && Alive(units) > 0; ++f) {
        world.Step();
        for (std::size_t i = 0; i < units.size(); ++i) {
            if (setOff[i] < 0 && units[i] && units[i]->isRuning) setOff[i] = f;
        }
    }
    EXPECT_EQ(Alive(units), 0) << "every unit hit and went";
    EXPECT_LT(npc->HP(), hp);
    EXPECT_EQ(static_cast<int>(Impacts::at.size()), static_cast<int>(units.size())) << "one impact per unit";
    for (std::size_t i = 0; i < units.size(); ++i) {
        // Unit i is due at the start delay plus i gaps. Two frames of tolerance absorb the
        // rounding of delays to whole frames.
        const float due = ds.timeStartAttack + ds.timeNextAttack * static_cast<float>(i);
        EXPECT_NEAR(static_cast<float>(setOff[i]) * kFrame, due, 2 * kFrame) << "unit " << i;
    }
}

TEST_F(UnitUltras, AUnitThatMissesLastsItsLifeOfFlightThenGoes) {
    auto& ds = Spawn<game::UltraDS>("Effects/UltraDS");
    ds.tfUnits = {{0, 0, 0}};
    ds.StartSkill(*player);
    npc->transform().SetPosition({-250, 26, 0});  // behind: the unit flies where it stood
    ASSERT_EQ(ds.units.size(), 1u);
    const engine::Ref<game::UltraSkillUnit> unit = ds.units[0];
    const float life = unit->timeLeft;
    // Stops two frames short of the set-off, to show that waiting costs the unit none of its life.
    Steps(Frames(ds.timeStartAttack) - 2);
    ASSERT_TRUE(unit);
    EXPECT_FLOAT_EQ(unit->remainingLife(), life) << "its life runs only while it flies";
    // With the two frames held back above, the unit has flown about six frames less than its life
    // here. The eight steps that follow carry it about two frames past the end.
    Steps(Frames(life) - 4);
    ASSERT_TRUE(unit) << "still flying just before its life ends";
    EXPECT_TRUE(unit->isRuning);
    Steps(8);
    EXPECT_FALSE(unit) << "destroyed once its life ran out";
    EXPECT_TRUE(Impacts::at.empty()) << "no impact without a hit";
}

TEST_F(UnitUltras, TakingTheLauncherAwayDestroysTheUnitsThatHaveNotSetOff) {
    auto& ds = Spawn<game::UltraDS>("Effects/UltraDS");
    ds.tfUnits = {{0, 10, 0}, {0, 20, 0}, {0, 30, 0}};
    ds.StartSkill(*player);
    npc->transform().SetPosition({250, 26, 0});  // far: nothing lands meanwhile
    const auto units = ds.units;
    // Half a gap after the first set-off, unit 0 is flying while unit 1 still has half a gap to
    // wait, which puts a unit on each side of the rule.
    Steps(Frames(ds.timeStartAttack + ds.timeNextAttack / 2));
    ASSERT_TRUE(units[0] && units[0]->isRuning);
    ASSERT_TRUE(units[1] && !units[1]->isRuning);
    TakeLauncherAway();
    world.Step();
    EXPECT_TRUE(units[0]) << "a unit in flight finishes on its own";
    EXPECT_FALSE(units[1]);
    EXPECT_FALSE(units[2]);
    Steps(Frames(units[0]->timeLeft) + 2);
    EXPECT_FALSE(units[0]);
    EXPECT_EQ(world.FindObjectOfType<game::UltraSkillUnit>(), nullptr);
}

TEST_F(UnitUltras, TheLauncherGoesBackToThePoolAndStartsAfreshWhenUsedAgain) {
    auto& ds = Spawn<game::UltraDS>("Effects/UltraDS");
    ds.StartSkill(*player);
    engine::GameObject* first = launcher.object();
    TakeLauncherAway();
    world.Step();
    EXPECT_EQ(world.FindObjectOfType<game::UltraSkillUnit>(), nullptr);
    auto& again = Spawn<game::UltraDS>("Effects/UltraDS");
    EXPECT_EQ(launcher.object(), first) << "the pool hands out the same launcher";
    again.StartSkill(*player);
    // The list has to be rebuilt, not extended: leftovers from the first use would make it longer
    // than tfUnits, and dead Refs would lower the count of living units.
    EXPECT_EQ(again.units.size(), again.tfUnits.size());
    EXPECT_EQ(Alive(again.units), static_cast<int>(again.tfUnits.size()));
}

TEST_F(UnitUltras, FallingUnitsStartAboveTheOpponentAndThoseThatMissBurstOnTheGround) {
    auto& rain = Spawn<game::UltraDravik>("Effects/UltraDravik");
    rain.unitCount = 4;
    // Read before the start, because the units are placed around where the opponent stands at
    // StartSkill and the NPC is moved afterwards.
    const engine::Vec3 op = npc->transform().position();
    rain.StartSkill(*player);
    ASSERT_EQ(rain.units.size(), 4u);
    for (const auto& unit : rain.units) {
        const engine::Vec3 at = unit->transform().position();
        EXPECT_NEAR(at.x, op.x, game::UltraDravik::kSpread);
        EXPECT_FLOAT_EQ(at.y, op.y + game::UltraDravik::kHeight);
    }
    npc->transform().SetPosition({250, 26, 0});  // out of the way: every unit misses
    const int hp = npc->HP();
    const auto units = rain.units;
    for (int f = 0; f < 300 && Alive(units) > 0; ++f) world.Step();
    EXPECT_EQ(Alive(units), 0);
    EXPECT_EQ(npc->HP(), hp);
    // A falling unit shows its impact on the ground even when it hits nobody, unlike a flying
    // UltraSkillUnit, which misses without one.
    ASSERT_EQ(Impacts::at.size(), 4u) << "each burst where it met the ground";
    for (const engine::Vec3& at : Impacts::at) EXPECT_LE(at.y, map->ground);
}

TEST_F(UnitUltras, AFallingUnitThatMeetsTheOpponentHitsItOnce) {
    auto& rain = Spawn<game::UltraDravik>("Effects/UltraDravik");
    rain.unitCount = 1;
    // The unit's x is known only after this call, since it may lie up to kSpread to either side,
    // so the opponent is moved under it afterwards.
    rain.StartSkill(*player);
    // Right under it.
    const engine::Vec3 at = rain.units[0]->transform().position();
    npc->transform().SetPosition({at.x, 26, 0});
    const int hp = npc->HP();
    const auto units = rain.units;
    for (int f = 0; f < 300 && Alive(units) > 0; ++f) world.Step();
    EXPECT_LT(npc->HP(), hp);
    // A single impact shows that meeting the body ends the unit; one that fell on would burst
    // again on the ground.
    ASSERT_EQ(Impacts::at.size(), 1u);
    EXPECT_GT(Impacts::at[0].y, map->ground) << "it burst on the body, not on the ground";
}

TEST_F(UnitUltras, AUnitWhoseOwnerIsOutOfTheFightVanishesWithoutItsEndAction) {
    auto& unit = MakeUnit<game::UltraSkillUnit1>(game::SkillTemplates::kUltraSelwyrUnit2, {250, 200, 0});
    bool ended = false;
    unit.Init(*player, UltraRecord(), 0.5f, Mask(), [&ended] { ended = true; });
    const engine::Ref<game::UltraSkillUnit1> ref(&unit);
    world.Step();
    ASSERT_TRUE(ref);
    // Entering the dead state makes the player's state read as NullStateID, and the unit is
    // expected to vanish on the next step. The assert pins that link.
    player->ChangeState(player->deadState.get());
    ASSERT_EQ(player->stateID(), game::StateID::NullStateID);
    world.Step();
    EXPECT_FALSE(ref);
    Steps(60);
    EXPECT_FALSE(ended);
}

TEST_F(UnitUltras, AUnitOfThreeHitsDealsTwoTimedHitsThenTheLastEachAThird) {
    auto& unit = MakeUnit<game::UltraSkillUnit1>(game::SkillTemplates::kUltraSelwyrUnit1, npc->transform().position());
    // Both fields are set before Init, because Init divides the damage by the hit count: 100 / 3 =
    // 33 a hit. Unlike the volley's share, the push is not reduced.
    unit.hitCount = 3;
    unit.hitTimer = 0.15f;
    const float gap = unit.hitTimer;  // the unit is gone by the time the gap is checked
    int ends = 0;
    engine::LogCapture log;
    unit.Init(*player, UltraRecord(), 0, Mask(), [&ends] { ++ends; });
    EXPECT_EQ(unit.hitData.dame, kUltraDamage / 3);
    EXPECT_FLOAT_EQ(unit.hitData.pushForce, kUltraPush) << "the push stays whole";
    const engine::Ref<game::UltraSkillUnit1> ref(&unit);
    std::vector<int> hitFrames;
    int seen = 0;
    for (int f = 1; f <= 120 && ref; ++f) {
        world.Step();
        // hitTime can be read only while the unit exists. The last hit destroys the unit within
        // its step, so this sees two hits and the checks below account for the third.
        if (ref && ref->hitTime() > seen) {
            seen = ref->hitTime();
            hitFrames.push_back(f);
        }
    }
    EXPECT_FALSE(ref) << "gone after its last hit";
    ASSERT_EQ(hitFrames.size(), 2u) << "two timed hits";
    EXPECT_GT(static_cast<float>(hitFrames[1] - hitFrames[0]) * kFrame, gap - 1e-4f);
    // The end line begins with the same prefix, so three matches are two timed hits plus the last
    // one.
    EXPECT_EQ(log.Count("-----------------hit_"), 3);
    EXPECT_EQ(log.Count("-----------------hit_end_UltraSelwyrUnit1"), 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Impacts::at.size(), 3u);
}

TEST_F(UnitUltras, RemovingSelwyrBeforeItsSecondAttackCancelsTheSecondUnit) {
    auto& s = Spawn<game::UltraSelwyr>("Effects/UltraSelwyr");
    s.StartSkill(*player);
    EXPECT_TRUE(s.u1) << "the first unit is placed at once";
    EXPECT_FALSE(s.u2);
    const engine::Ref<game::UltraSkillUnit1> first = s.u1;
    Steps(Frames(s.delaySpawnUnit2 / 2));
    // Halfway through the delay the second attack exists only as a pending call under the name
    // kAttack2, so cancelling that call is what keeps the second unit from appearing.
    ASSERT_TRUE(s.IsInvoking(game::UltraSelwyr::kAttack2));
    TakeLauncherAway();
    world.Step();
    // The despawned launcher stays in the pool, so `s` can still be asked.
    EXPECT_FALSE(s.IsInvoking(game::UltraSelwyr::kAttack2));
    EXPECT_FALSE(first);
    Steps(Frames(s.delaySpawnUnit2 * 2));
    EXPECT_FALSE(s.u2);
    EXPECT_EQ(world.FindObjectOfType<game::UltraSkillUnit1>(), nullptr);
}

TEST_F(UnitUltras, TheSecondUnitOfPryleFliesTowardsWhereTheOpponentStood) {
    auto& p = Spawn<game::UltraPryle>("Effects/UltraPryle");
    // The offset must be in place before StartSkill, which stores it in u2Right at full length.
    // The unit spawned later points along it at length one: (60, 30) / 67.08 is about (0.894,
    // 0.447).
    npc->transform().SetPosition(player->transform().position() + engine::Vec3{60, 30, 0});
    p.StartSkill(*player);
    EXPECT_FLOAT_EQ(p.u2Right.x, 60);
    EXPECT_FLOAT_EQ(p.u2Right.y, 30);
    Steps(Frames(p.delaySpawnUnit2) + 1);
    ASSERT_TRUE(p.u2);
    const engine::Vec2 right = p.u2->transform().right();
    const engine::Vec2 want = engine::Vec2(60, 30).Normalized();
    EXPECT_NEAR(right.x, want.x, 1e-4f);
    EXPECT_NEAR(right.y, want.y, 1e-4f);
}

TEST_F(UnitUltras, SelwyrsSecondUnitFallsStraightDown) {
    auto& s = Spawn<game::UltraSelwyr>("Effects/UltraSelwyr");
    s.StartSkill(*player);
    Steps(Frames(s.delaySpawnUnit2) + 1);
    ASSERT_TRUE(s.u2);
    EXPECT_NEAR(s.u2->transform().right().x, 0, 1e-4f);
    EXPECT_NEAR(s.u2->transform().right().y, -1, 1e-4f);
}

namespace {

// The player's ultra launching `path` at 0.3 s, with a long end so only the skill can end it early.
game::UltraMoveData UltraOf(const char* path) {
    game::UltraMoveData d;
    d.projectile.prefab = path;
    d.projectile.timeCreate = 0.3f;
    // Twice the 3 s limit the test below sets, so a move closed by its end time cannot pass for
    // one closed by the skill.
    d.endTime = 6;
    d.chargeEnergyTime = 0.2f;
    d.kiCost = 10;
    d.zoomSize = 100;
    d.anim = "Skill_Ultra_1";
    return d;
}

}  // namespace

TEST_F(UnitUltras, SelwyrsSecondUnitEndsTheMoveWithItsLastHit) {
    game::CharacterInfo hero = Stats("Hero", 500);
    hero.hitDataList.push_back(Blow(HitDataIndexName::ULTRA_MOVE, 90, game::HitType::Hard));
    hero.hitDataList.push_back(Blow(HitDataIndexName::ULTIMATE_MOVE_LOSE, 30));
    hero.ultraMoveData = UltraOf("Effects/UltraSelwyr");
    game::PlayerControl& caster = MakePlayer({hero});
    Link(caster, *npc);
    caster.StartFight();
    Steps(5);
    // Where the second unit comes down (these records throw nobody back).
    engine::GameObject* sample = engine::InstantiateTemplate(world, "Effects/UltraSelwyr");
    ASSERT_NE(sample, nullptr);
    // The sample serves only to read the offset at which the second unit comes down; it is
    // destroyed before the move starts.
    const float drop = sample->GetComponent<game::UltraSelwyr>()->unit2Pos.x;
    world.Destroy(*sample);
    npc->transform().SetPosition(caster.transform().position() + engine::Vec3{drop, 0, 0});
    caster.SetKI(1000);
    caster.ChangeState(caster.ultraMoveState.get());
    int frames = 0;
    while (frames < Frames(6) && caster.currentState() == caster.ultraMoveState.get()) {
        world.Step();
        ++frames;
    }
    EXPECT_EQ(caster.stateID(), game::StateID::IdleStateID);
    EXPECT_LT(static_cast<float>(frames) * kFrame, 3.0f) << "the end report, not the end time, closed the move";
    world.Step();
    EXPECT_EQ(world.FindObjectOfType<game::UltraSkillUnit1>(), nullptr) << "both units went with the move";
    engine::NamedPool* pool = world.Service<engine::ObjectPool>().FindPool(game::FighterEffectSpam::kPoolName);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->AvailableCount("Effects/UltraSelwyr"), pool->InstanceCount("Effects/UltraSelwyr"))
        << "the launcher is back in the pool";
}

TEST_F(UnitUltras, ThePlayersVolleyFocusesTheCameraUntilTheUnitsSetOffTheOpponentsDoesNot) {
    // The rig has to exist before StartSkill, which sets showOnlyP1 and halves the time scale when
    // the player is the caster.
    game::CameraFxHandle& camera = game::CameraFxHandle::BuildRig(world, {0, 0, -30});
    auto& ds = Spawn<game::UltraDS>("Effects/UltraDS");
    ds.StartSkill(*player);
    EXPECT_TRUE(camera.showOnlyP1);
    EXPECT_FLOAT_EQ(world.timeScale(), 0.5f);
    // Half-speed game time: twice the frames.
    Steps(2 * Frames(ds.timeStartAttack) + 2);
    EXPECT_FALSE(camera.showOnlyP1);
    EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);
    TakeLauncherAway();
    world.Step();

    launcher = npc->effectSpam->SpawnPrefab("Effects/UltraDS", npc->transform().position(), 0);
    launcher.object()->GetComponent<game::UltraDS>()->StartSkill(*npc);
    EXPECT_FALSE(camera.showOnlyP1);
    EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);
}

TEST_F(UnitUltras, AVolleyCutShortBeforeItsUnitsSetOffGivesTheCameraBack) {
    game::CameraFxHandle& camera = game::CameraFxHandle::BuildRig(world, {0, 0, -30});
    auto& rain = Spawn<game::UltraDravik>("Effects/UltraDravik");
    rain.StartSkill(*player);
    ASSERT_TRUE(camera.showOnlyP1);
    // One frame in, the units have not set off, so the removal itself has to restore the camera
    // and the time scale; without that the game would stay at half speed.
    world.Step();
    TakeLauncherAway();
    world.Step();
    EXPECT_FALSE(camera.showOnlyP1);
    EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);
    EXPECT_EQ(world.FindObjectOfType<game::UltraDravikUnit>(), nullptr);
}
