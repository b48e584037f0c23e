/*
 * Checks when an attack box lands a blow, using a bare fighter that only records contact points.
 * Each test builds a scene with an attacker at height 100 and a body at the same height, switches
 * the box on and steps the world. The box looks for overlaps with the masked layer during those
 * steps and reports a contact to its fighter through hitOpponent. After one blow it stays quiet
 * until it is switched on again, so the number of recorded points is what most checks rest on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/CheckAtkCollider.h"
#include "game/fighters/FighterLayers.h"
#include "game/fighters/HitboxArea.h"

using namespace game;

namespace {

// Records the blows its attack box lands; nothing else of a fighter is needed.
class BlowRecorder final : public BaseCharacter {
public:
    std::vector<engine::Vec3> blows;
    void hitOpponent(engine::Vec3 point) override { blows.push_back(point); }
    void OnGetDame(const HitData&, bool) override {}
    void PowerUpLevel() override {}

protected:
    // The co_return makes this a coroutine, which the return type needs; the routine ends without
    // doing anything.
    engine::Routine DeathSequence() override { co_return; }
};

struct AttackScene {
    engine::World world;
    // Declared after the world it refers to, so it is destroyed before it.
    engine::World::Scope scope{world};
    BlowRecorder* attacker = nullptr;
    CheckAtkCollider* box = nullptr;
    engine::BoxCollider2D* boxCollider = nullptr;
    HitboxArea* ownBodyMarker = nullptr;

    // An attacker at `x` with its body (player body layer) and an attack box
    // `reach` ahead of its centre; the box starts switched off.
    void MakeAttacker(float x, float reach, engine::Vec2 boxSize, engine::LayerMask opMask) {
        // Lives until the function returns, so it spans the creation of all three objects, the
        // setting of the mask and the final switching off.
        engine::World::DeferLifecycle wire(world);
        engine::GameObject& root = world.CreateObject("P1");
        root.transform().localPosition = {x, 100, 0};
        attacker = &root.AddComponent<BlowRecorder>();
        engine::GameObject& body = world.CreateObject("BODY", &root);
        body.SetLayer(FighterLayers::kPlayerBody);
        body.AddComponent<engine::BoxCollider2D>(engine::Vec2{30, 60});
        ownBodyMarker = &body.AddComponent<HitboxArea>();
        engine::GameObject& atk = world.CreateObject("ATK_COLLIDER", &root);
        atk.SetLayer(FighterLayers::kPlayerAttack);
        // Relative to the root, so moving, mirroring or disabling the fighter carries the box with
        // it; later tests rely on this.
        atk.transform().localPosition = {reach, 0, 0};
        boxCollider = &atk.AddComponent<engine::BoxCollider2D>(boxSize);
        box = &atk.AddComponent<CheckAtkCollider>();
        box->opMask = opMask;
        atk.SetActive(false);
    }

    // The body is 30 by 60 around (x, 100), so it spans x - 15 to x + 15 and 70 to 130 in height.
    engine::GameObject& MakeBody(float x, int layer) {
        engine::GameObject& o = world.CreateObject("Body");
        o.transform().localPosition = {x, 100, 0};
        o.SetLayer(layer);
        o.AddComponent<engine::BoxCollider2D>(engine::Vec2{30, 60});
        return o;
    }
};

TEST(AttackBox, OverlappingForManyFramesLandsOneBlow) {
    AttackScene s;
    s.MakeAttacker(0, 30, {30, 20}, FighterLayers::NpcBodyMask());
    s.MakeBody(50, FighterLayers::kNpcBody);  // spans 35..65; the box spans 15..45
    s.world.StepFrames(3);
    EXPECT_TRUE(s.attacker->blows.empty()) << "a box switched off never hits";

    s.box->SwitchOn();
    EXPECT_TRUE(s.box->gameObject().activeSelf());
    s.world.StepFrames(8);
    ASSERT_EQ(s.attacker->blows.size(), 1u);
    EXPECT_TRUE(s.box->isChecked);
    // The contact lies where the two boxes overlap.
    const engine::Vec3 p = s.attacker->blows[0];
    // The overlap is 35 to 45 across. The attack box is 20 high around 100, which lies wholly
    // inside the body's height and gives 90 to 110.
    EXPECT_GE(p.x, 35);
    EXPECT_LE(p.x, 45);
    EXPECT_GE(p.y, 90);
    EXPECT_LE(p.y, 110);

    s.box->SwitchOff();
    EXPECT_FALSE(s.box->gameObject().activeSelf());
    s.world.StepFrames(3);
    s.box->SwitchOn();
    s.world.StepFrames(3);
    EXPECT_EQ(s.attacker->blows.size(), 2u);
}

// There is no SwitchOff between the two calls, so SwitchOn itself has to clear the mark left by
// the first blow. Two hits in one animation depend on this.
TEST(AttackBox, SwitchingOnAgainWhileOnRearms) {
    AttackScene s;
    s.MakeAttacker(0, 30, {30, 20}, FighterLayers::NpcBodyMask());
    s.MakeBody(50, FighterLayers::kNpcBody);
    s.box->SwitchOn();
    s.world.StepFrames(2);
    s.box->SwitchOn();  // a second "Hit" event of the same animation
    s.world.StepFrames(2);
    EXPECT_EQ(s.attacker->blows.size(), 2u);
}

TEST(AttackBox, KeepsLookingUntilTheOpponentComesIn) {
    AttackScene s;
    s.MakeAttacker(0, 30, {30, 20}, FighterLayers::NpcBodyMask());
    // Spans 185 to 215, far from the box, which ends at 45.
    engine::GameObject& body = s.MakeBody(200, FighterLayers::kNpcBody);
    s.box->SwitchOn();
    s.world.StepFrames(4);
    EXPECT_TRUE(s.attacker->blows.empty());
    EXPECT_FALSE(s.box->isChecked);
    // The box was never switched on again: a search that found nothing leaves it armed, and the
    // first step with an overlap lands the blow.
    body.transform().localPosition = {50, 100, 0};
    s.world.Step();
    EXPECT_EQ(s.attacker->blows.size(), 1u);
}

TEST(AttackBox, UsesTheLiveBoxAndItsTransform) {
    AttackScene s;
    s.MakeAttacker(0, 30, {4, 4}, FighterLayers::NpcBodyMask());  // 28..32: short of the body at 35
    s.MakeBody(50, FighterLayers::kNpcBody);
    s.box->SwitchOn();
    s.world.StepFrames(2);
    EXPECT_TRUE(s.attacker->blows.empty());

    // The size is changed while the box is on and still armed, so the next step must read the
    // collider as it is now: 38 passes the body's edge at 35.
    s.boxCollider->size = {16, 4};  // 22..38
    s.world.Step();
    EXPECT_EQ(s.attacker->blows.size(), 1u);

    // Turned round by the facing scale: the box now sits behind the attacker.
    s.attacker->blows.clear();
    // Mirrored about the attacker at 0, the box spans -38 to -22 and cannot reach the body, though
    // its own local position is unchanged.
    s.attacker->transform().localScale = {-1, 1, 1};
    s.box->SwitchOn();
    s.world.Step();
    EXPECT_TRUE(s.attacker->blows.empty());

    // Turned a quarter round, a long thin box reaches upwards instead.
    s.attacker->transform().localScale = {1, 1, 1};
    s.box->transform().localPosition = {0, 0, 0};
    s.boxCollider->size = {140, 4};
    // Unturned, the box would span -70 to 70 and hit. A quarter turn leaves it only -2 to 2 wide
    // and 30 to 170 high, so it misses the body at 35. Setting the angle back to 0 below gives the
    // hit, which shows that rotation made the difference.
    s.box->transform().localRotationZ = 90;
    s.box->SwitchOn();
    s.world.Step();
    EXPECT_TRUE(s.attacker->blows.empty());
    s.box->transform().localRotationZ = 0;
    s.box->SwitchOn();
    s.world.Step();
    EXPECT_EQ(s.attacker->blows.size(), 1u);
}

struct MaskCase {
    const char* name;
    int bodyLayer;  // what overlaps the box
    bool hit;
};

TEST(AttackBox, OnlyTheMaskedBodyLayerCounts) {
    const std::vector<MaskCase> cases = {
        {"opponent body", FighterLayers::kNpcBody, true},
        {"opponent attack box", FighterLayers::kNpcAttack, false},
        {"another attack box of ours", FighterLayers::kPlayerAttack, false},
        {"a body of our side", FighterLayers::kPlayerBody, false},
        {"default layer", 0, false},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        AttackScene s;
        // The box overlaps the attacker's own body too (0 +- 15 against 5..35).
        s.MakeAttacker(0, 20, {30, 20}, FighterLayers::NpcBodyMask());
        // This body spans 30 to 60 and overlaps the box from 30 to 35 in each row, so only its
        // layer decides. The attacker's own body overlaps as well, and the rows that expect no
        // blow would fail if it counted.
        s.MakeBody(45, c.bodyLayer);
        s.box->SwitchOn();
        s.world.StepFrames(3);
        EXPECT_EQ(s.attacker->blows.size(), c.hit ? 1u : 0u);
    }
}

TEST(AttackBox, InactiveBoxDoesNothing) {
    AttackScene s;
    s.MakeAttacker(0, 30, {30, 20}, FighterLayers::NpcBodyMask());
    s.MakeBody(50, FighterLayers::kNpcBody);
    s.box->SwitchOn();
    s.attacker->gameObject().SetActive(false);  // the whole fighter is put away
    s.world.StepFrames(5);
    EXPECT_TRUE(s.attacker->blows.empty());
    // The box's own switch was left on, so it starts looking again with its fighter and needs no
    // new SwitchOn.
    s.attacker->gameObject().SetActive(true);
    s.world.Step();
    EXPECT_EQ(s.attacker->blows.size(), 1u);
}

// The box and the body marker sit on different children, yet both must end up with the same
// fighter from the root above them. The box also has to find the collider on its own object.
TEST(AttackBox, FindsItsFighterAndBodyMarkerToo) {
    AttackScene s;
    s.MakeAttacker(0, 30, {30, 20}, FighterLayers::NpcBodyMask());
    s.box->SwitchOn();
    EXPECT_EQ(s.box->parent, s.attacker);
    EXPECT_EQ(s.box->collider, s.boxCollider);
    EXPECT_EQ(s.ownBodyMarker->parent, s.attacker);

    // A marker on a loose box has no fighter.
    auto& loose = s.world.CreateObject("Loose").AddComponent<HitboxArea>();
    EXPECT_EQ(loose.parent, nullptr);
}

}  // namespace
