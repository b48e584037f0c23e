// Skills and projectiles: blasts that fly, hit, clash, expire and go back to
// the pool; the growing beam; the self-managing pooled effects.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/battle/skills/AutoMoveFX.h"
#include "game/battle/skills/AutoPlayAudio.h"
#include "game/battle/skills/CounterKi.h"
#include "game/battle/skills/FingerBeam.h"
#include "game/battle/skills/KiBlast.h"
#include "game/battle/skills/UltraOmbrel.h"
#include "game/fighters/FighterEffectSpam.h"
#include "game/fighters/MatchFixture.h"
#include "game/fighters/SkillLaunchable.h"
#include "support/StoryFight.h"

using namespace fighters_test;
using game::HitDataIndexName;

namespace {

// Builds fighters whose hit records are known, fires pooled skills from them and checks the result
// through HP, pool counts and the skills' own fields. The Skills fixture links a player and an
// NPC, lets them land and looks up the effects pool; Fire takes an object out of that pool and
// starts it for an owner, and the world must be stepped before it moves or hits. Out tells how
// many objects of a prefab are in use, so a test sees an impact appear or a blast go back. The
// counter record test uses a StoryFight instead.
game::CharacterInfo Caster(const std::string& name, int hp, const char* blastFx, int blastDamage) {
    game::CharacterInfo info = Stats(name, hp);
    game::HitData blast = Blow(HitDataIndexName::NORMAL_MOVE, blastDamage);
    blast.hitFx = blastFx;
    info.hitDataList.push_back(blast);
    game::HitData counter = Blow(HitDataIndexName::COUNTER_ATK, blastDamage * 2);
    counter.hitFx = blastFx;
    info.hitDataList.push_back(counter);
    return info;
}

class Skills : public Match {
protected:
    game::PlayerControl* player = nullptr;
    game::NpcControl* npc = nullptr;
    engine::NamedPool* pool = nullptr;

    void SetUp() override {
        Match::SetUp();
        // The two sides get different impact prefabs, so a count of HitSpark or HitBurst tells
        // whose blast landed. Caster doubles the damage for the COUNTER_ATK record: 60 for the
        // player, 40 for the NPC.
        player = &MakePlayer({Caster("Hero", 500, "Effects/HitSpark", 30)});
        npc = &MakeNpc({Caster("Rival", 800, "Effects/HitBurst", 20)});
        Link(*player, *npc);
        Steps(60);  // both land
        pool = &world.Service<engine::ObjectPool>().Pool(game::FighterEffectSpam::kPoolName);
    }

    // A blast out of the pool at `at`, flying along `degrees`, started for `owner`.
    template <class Blast = game::KiBlast>
    Blast* Fire(game::BaseCharacter& owner, engine::Vec2 at, float degrees,
                const char* path = "Effects/KiBlast") {
        engine::PooledHandle h = pool->Spawn(path, {at.x, at.y, 0}, degrees);
        EXPECT_TRUE(h);
        auto* blast = h.object()->GetComponent<Blast>();
        EXPECT_NE(blast, nullptr);
        // The owner passed here decides whose hit record the blast carries and whose side it is
        // on, so both fighters can fire the same prefab.
        blast->StartSkill(owner);
        return blast;
    }
    // Instances made minus those lying idle gives those in use: two made with one back in the pool
    // is 1.
    [[nodiscard]] std::size_t Out(const char* path) const {
        return pool->InstanceCount(path) - pool->AvailableCount(path);
    }
    // Left edge of the NPC's body, 12 units from its position, which is the side a blast flying at
    // 0 degrees reaches first.
    [[nodiscard]] float BodyFront() const { return npc->transform().position().x - 12; }
};

}  // namespace

TEST_F(Skills, ABlastFiredPointBlankHitsInTheSameFrame) {
    const int hp = npc->HP();
    const float y = npc->transform().position().y;
    // The body's near edge is within this frame's step (500 / 60 = 8.3 units).
    game::KiBlast* blast = Fire(*player, {BodyFront() - 6, y}, 0);
    world.Step();
    EXPECT_LT(npc->HP(), hp);
    // The pool switches a returned blast off without destroying it, so the pointer can still be
    // read, and isCollider still tells that it ended by a contact.
    EXPECT_TRUE(blast->isCollider);
    EXPECT_FALSE(blast->gameObject().activeSelf());  // back in the pool
    EXPECT_EQ(Out("Effects/KiBlast"), 0u);
    EXPECT_EQ(Out("Effects/HitSpark"), 1u);  // its impact, where it went back
}

TEST_F(Skills, ABlastFliesStraightUntilItReachesTheBody) {
    const int hp = npc->HP();
    const float y = npc->transform().position().y;
    const float from = BodyFront() - 100;
    game::KiBlast* blast = Fire(*player, {from, y}, 0);
    world.StepFrames(5);
    EXPECT_EQ(npc->HP(), hp);
    EXPECT_NEAR(blast->transform().position().x, from + 5 * 500.0f / 60, 1e-2f);
    world.StepFrames(8);  // 100 units take 12 frames
    EXPECT_LT(npc->HP(), hp);
    EXPECT_EQ(Out("Effects/KiBlast"), 0u);
}

TEST_F(Skills, TwoBlastsThatMeetDestroyEachOtherWithOneImpact) {
    const int hpPlayer = player->HP();
    const int hpNpc = npc->HP();
    // Started 200 units apart and closing at 2 * 8.33 = 16.7 a frame, they meet after about 12
    // frames; the limit of 30 below keeps a failing run from looping for ever.
    game::KiBlast* mine = Fire(*player, {-100, 150}, 0);
    game::KiBlast* theirs = Fire(*npc, {100, 150}, 180);
    ASSERT_EQ(Out("Effects/KiBlast"), 2u);
    for (int i = 0; i < 30 && Out("Effects/KiBlast") > 0; ++i) world.Step();
    EXPECT_EQ(Out("Effects/KiBlast"), 0u);
    // The first to reach the other with its ray removes both and shows its own
    // impact; the other vanishes without one.
    ASSERT_NE(mine->isCollider, theirs->isCollider);
    // Which blast strikes first is left open: the flags say who did, and the expected impacts
    // follow from them.
    EXPECT_EQ(Out("Effects/HitSpark"), mine->isCollider ? 1u : 0u);
    EXPECT_EQ(Out("Effects/HitBurst"), theirs->isCollider ? 1u : 0u);
    EXPECT_EQ(player->HP(), hpPlayer);
    EXPECT_EQ(npc->HP(), hpNpc);
}

TEST_F(Skills, ABlastIgnoresItsOwnSidesBlasts) {
    Fire(*player, {-150, 150}, 0);
    // 10 units apart and closing at 16.7 a frame, they pass through each other in the first frame
    // and then fly on for nine more.
    Fire(*player, {-140, 150}, 180);  // the same owner's, flying back at it
    world.StepFrames(10);
    EXPECT_EQ(Out("Effects/KiBlast"), 2u);
}

TEST_F(Skills, ABlastThatTouchesNothingGoesBackAfterFiveSecondsWithoutImpact) {
    game::KiBlast* blast = Fire(*player, {0, 150}, 90);  // straight up: nothing there
    blast->moveSpeed = 20;
    // 299 frames are 4.98 s and the blast must still fly; the two after that pass the five-second
    // mark at 300.
    world.StepFrames(299);
    EXPECT_TRUE(blast->gameObject().activeSelf());
    world.StepFrames(2);
    EXPECT_FALSE(blast->gameObject().activeSelf());
    EXPECT_FALSE(blast->isCollider);
    EXPECT_EQ(Out("Effects/HitSpark"), 0u);
}

TEST_F(Skills, AnEarlierUsesTimerNeverTakesBackALaterUse) {
    const float y = npc->transform().position().y;
    game::KiBlast* first = Fire(*player, {BodyFront() - 6, y}, 0);
    world.Step();
    ASSERT_FALSE(first->gameObject().activeSelf());
    world.StepFrames(60);
    // The pool hands the same object out again; the first use's 5 s timer is stale.
    game::KiBlast* second = Fire(*player, {0, 150}, 90);
    // Getting the same object back is the condition for this test: with another object the old
    // timer would have nothing to take back by mistake.
    ASSERT_EQ(second, first);
    second->moveSpeed = 10;
    // 249 frames: the first use's timer falls due at frame 300 and this reaches frame 310, while
    // the second use is 4.15 s old. The 60 frames after that bring it to 5.15 s, past its own
    // limit.
    world.StepFrames(5 * 60 - 61 + 10);
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_TRUE(second->started());
    world.StepFrames(60);
    EXPECT_FALSE(second->gameObject().activeSelf());
}

TEST_F(Skills, TheCounterBlastDealsTheCounterAttackRecord) {
    const float y = npc->transform().position().y;
    const int hp = npc->HP();
    auto* blast = Fire<game::CounterKi>(*player, {BodyFront() - 6, y}, 0, "Effects/CounterKi");
    ASSERT_TRUE(blast->hitData.has_value());
    // The damage check below would pass with the normal record too, so the index is what shows
    // that CounterKi took the other one.
    EXPECT_EQ(blast->hitData->index, HitDataIndexName::COUNTER_ATK);
    world.Step();
    EXPECT_LT(npc->HP(), hp);
}

TEST_F(Skills, ACasterWithoutTheRecordFiresABlastThatDealsNothing) {
    engine::LogCapture capture;
    // currentPowerData is edited in place before the blast starts, because StartSkill is where the
    // record is looked up; the error is already logged before the first step.
    player->currentPowerData().hitDataList.clear();
    const int hp = npc->HP();
    const float y = npc->transform().position().y;
    game::KiBlast* blast = Fire(*player, {BodyFront() - 6, y}, 0);
    EXPECT_TRUE(capture.Contains("has no hit record NORMAL_MOVE"));
    world.Step();
    EXPECT_EQ(npc->HP(), hp);
    EXPECT_FALSE(blast->gameObject().activeSelf());
}

TEST_F(Skills, OnceTheMatchIsDecidedABlastDealsNoBlow) {
    game::InGameManager::I().BattleEnd(false);
    const int hp = npc->HP();
    const float y = npc->transform().position().y;
    Fire(*player, {BodyFront() - 6, y}, 0);
    world.Step();
    EXPECT_EQ(npc->HP(), hp);
}

TEST_F(Skills, ABeamFacingLeftGrowsToTheLeft) {
    engine::GameObject& beam = world.CreateObject("Beam");
    beam.transform().localPosition = {50, 100, 0};
    // The negative x scale is what makes the beam face left; StartSkill turns it into a
    // moveDirection of -1.
    beam.transform().localScale = {-1, 1, 1};
    auto part = [&](const char* name, float width, float x) -> engine::Transform& {
        engine::GameObject& o = world.CreateObject(name, &beam);
        o.transform().localPosition = {x, 0, 0};
        o.AddComponent<engine::SpriteRenderer>("white", engine::Vec2{width, 8});
        return o.transform();
    };
    auto& skill = beam.AddComponent<game::FingerBeam>();
    beam.AddComponent<engine::BoxCollider2D>(engine::Vec2{1, 8});
    // The three parts must be set before StartSkill, which adds up their widths for the starting
    // length: 6 + 10 + 4 = 20.
    skill.startPoint = &part("Start", 6, 0);
    skill.midPoint = &part("Mid", 10, 8);
    skill.endPoint = &part("End", 4, 16);
    skill.moveSpeed = 120;
    skill.StartSkill(*player);
    EXPECT_FLOAT_EQ(skill.moveDirection, -1);
    EXPECT_FLOAT_EQ(skill.currentDistance, 20);
    EXPECT_NEAR(skill.endPoint->position().x, 50 - 20, 1e-3f);
    world.StepFrames(30);
    EXPECT_NEAR(skill.currentDistance, 80, 1e-3f);
    EXPECT_NEAR(skill.endPoint->position().x, 50 - 80, 1e-3f);
    // The ends keep their widths and the middle fills the rest: 80 - 6 - 4 = 70, seven times its
    // width of 10. The texture scale follows, so the picture repeats instead of being stretched.
    EXPECT_NEAR(skill.midPoint->localScale.x, (80 - 6 - 4) / 10.0f, 1e-4f);
    EXPECT_NEAR(skill.midPoint->gameObject().GetComponent<engine::SpriteRenderer>()->textureScale.x, 7, 1e-4f);
    EXPECT_NEAR(skill.boxCollider2D->size.x, 80, 1e-3f);
    // A second start measures nothing again and resets the length.
    skill.hitedId = {1, 2};
    skill.StartSkill(*player);
    EXPECT_TRUE(skill.hitedId.empty());
    // The first run stretched the middle to 70, so measuring the drawn widths again would have
    // given 80.
    EXPECT_FLOAT_EQ(skill.currentDistance, 20);
}

TEST_F(Skills, PooledSoundsPlayUnlessMutedAndGoBackAfterTheLongerTime) {
    world.Service<engine::Resources>().RegisterTemplate("Test/Sound", [](engine::World& w) -> engine::GameObject& {
        engine::GameObject& o = w.CreateObject("Sound");
        auto& source = o.AddComponent<engine::AudioSource>();
        // 500 samples at 1000 a second last 0.5 s, longer than the 0.2 s lifeTime.
        source.SetClip(std::make_shared<engine::AudioClip>("half", 1000, std::vector<float>(500, 0.0f)));
        o.AddComponent<game::AutoPlayAudio>().lifeTime = 0.2f;
        o.AddComponent<game::AutoMoveFX>();
        return o;
    });
    engine::PooledHandle h = pool->Spawn("Test/Sound", {0, 0, 0}, 0);
    ASSERT_TRUE(h);
    auto* source = h.object()->GetComponent<engine::AudioSource>();
    EXPECT_EQ(source->isPlaying(), data.isSoundOn());
    auto* mover = h.object()->GetComponent<game::AutoMoveFX>();
    mover->moveDirection = {1, 0, 0};
    mover->speed = 60;
    // 0.33 s: past the lifeTime but inside the clip. At 60 units a second the mover has gone one
    // unit a frame. The 12 frames further down reach 0.53 s, and the handle then tests false
    // because its object is back.
    world.StepFrames(20);
    EXPECT_TRUE(h);  // 0.5 s of clip outlasts the 0.2 s lifetime
    EXPECT_NEAR(h.object()->transform().position().x, 20, 1e-3f);
    world.StepFrames(12);
    EXPECT_FALSE(h);
}

// The storm around its caster searches by the common rules: an enemy blast
// inside its circle is removed, as every skill removes one it touches.
TEST_F(Skills, TheStormRemovesAnEnemyBlastInsideItsCircle) {
    npc->transform().SetPosition(player->transform().position() + engine::Vec3{300, 0, 0});
    engine::PooledHandle h = pool->Spawn("Effects/UltraOmbrel", player->transform().position(), 0);
    ASSERT_TRUE(h);
    auto* storm = h.object()->GetComponent<game::UltraOmbrel>();
    ASSERT_NE(storm, nullptr);
    // Set before StartSkill and needed because the test runs just two frames; a blast rising 8.33
    // a frame from 10 above the caster is still close by then.
    storm->delay = 0;
    storm->StartSkill(*player);
    const engine::Vec3 at = player->transform().position();
    Fire(*npc, {at.x, at.y + 10}, 90);
    ASSERT_EQ(Out("Effects/KiBlast"), 1u);
    Steps(2);
    EXPECT_EQ(Out("Effects/KiBlast"), 0u);
}

// The shipped effect templates that manage themselves: the counter's finger
// beam grows along its facing and goes back by itself; smoke rises; a KI
// blast's landing sounds (unless the battle is muted) and goes back once its
// sound has played.
TEST_F(Skills, TheShippedSelfManagingEffectsGrowDriftSoundAndGoBack) {
    engine::PooledHandle beamUse = pool->Spawn("Effects/FingerBeam", {0, 50, 0}, 180);
    ASSERT_TRUE(beamUse);
    ASSERT_TRUE(game::SkillLaunchable::Launch(*beamUse.object(), *player));
    auto* beam = beamUse.object()->GetComponent<game::FingerBeam>();
    ASSERT_NE(beam, nullptr);
    Steps(12);
    EXPECT_LT(beam->endPoint->position().x, -60) << "facing left, it grows to the left";
    const float mid = beam->midPoint->position().x;
    EXPECT_TRUE(mid < 0 && mid > beam->endPoint->position().x) << "the middle lies between the hand and the tip";

    engine::PooledHandle smoke = pool->Spawn("Effects/Smoke", {0, 0, 0}, 0);
    engine::PooledHandle impact = pool->Spawn("Effects/KiImpact", {0, 0, 0}, 0);
    ASSERT_TRUE(smoke && impact);
    auto* sound = impact.object()->GetComponent<engine::AudioSource>();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->isPlaying(), data.isSoundOn());
    // The beam has now run 24 frames, the smoke and the impact 12, since they were spawned later.
    Steps(12);
    EXPECT_FALSE(beamUse) << "the beam is back after its lifetime";
    EXPECT_GT(smoke.object()->transform().position().y, 2) << "smoke rises";
    EXPECT_TRUE(impact) << "the landing stays while its sound plays";
    Steps(120);
    EXPECT_FALSE(impact);
}

// The shipped counter record: a caught blow is answered on its timetable by
// the finger beam and then the counter's blast, which lands the COUNTER_ATK
// blow on the opponent.
TEST(CounterRecord, ACaughtBlowIsAnsweredByTheFingerBeamAndTheCounterBlast) {
    engine::LogCapture quiet;
    fight_support::StoryFight fight(fight_support::FightOptions{});
    game::BaseCharacter& hero = fight.player();
    const auto& items = hero.currentPowerData().counterStateData.projectile;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].prefab, "Effects/FingerBeam");
    EXPECT_EQ(items[1].prefab, "Effects/CounterKi");
    EXPECT_LT(items[0].timeCreate, items[1].timeCreate);

    hero.transform().SetPosition(fight.npc().transform().position() - engine::Vec3{40, 0, 0});
    fight.npc().ChangeState(fight.npc().idleState.get());
    const int before = fight.npc().HP();
    hero.ChangeState(hero.counterState.get());
    hero.counterState->ReloadState(nullptr);  // the stance caught a blow
    auto& effects = fight.world().Service<engine::ObjectPool>().Pool(game::FighterEffectSpam::kPoolName);
    bool beamSeen = false;
    for (int i = 0; i < 20; ++i) {
        fight.world().Step();
        // Checked each frame and remembered, since the beam may be back in the pool before the
        // loop ends.
        beamSeen = beamSeen || effects.InstanceCount("Effects/FingerBeam") > effects.AvailableCount("Effects/FingerBeam");
    }
    EXPECT_TRUE(beamSeen);
    // InstanceCount includes idle objects, so it still counts a blast that has hit and gone back.
    EXPECT_GE(effects.InstanceCount("Effects/CounterKi"), 1u);
    EXPECT_LT(fight.npc().HP(), before) << "the counter's blast landed";
}
