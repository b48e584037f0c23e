#include "game/battle/skills/SkillTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/LightningBolt.h"
#include "engine/fx/LineRenderer.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/CounterKi.h"
#include "game/battle/skills/FingerBeam.h"
#include "game/battle/skills/KiBlast.h"
#include "game/battle/skills/SkillLighNight.h"
#include "game/battle/skills/UltimateCorvel.h"
#include "game/battle/skills/UltraBeamPlyndor.h"
#include "game/battle/skills/UltraDS.h"
#include "game/battle/skills/UltraDravik.h"
#include "game/battle/skills/UltraDravikUnit.h"
#include "game/battle/skills/UltraOmbrel.h"
#include "game/battle/skills/UltraPryle.h"
#include "game/battle/skills/UltraRuvesh.h"
#include "game/battle/skills/UltraSelwyr.h"
#include "game/battle/skills/UltraSkillUnit.h"
#include "game/battle/skills/UltraSkillUnit1.h"
#include "game/battle/skills/UltraSorran.h"
#include "game/battle/skills/UltraTolvenar.h"
#include "game/battle/skills/WavoTolvenar.h"
#include "game/battle/skills/Wavora.h"
#include "game/fighters/FighterLayers.h"

namespace game::SkillTemplates {

namespace {

template <class Blast>
void MakeBlast(engine::GameObject& root) {
    root.SetLayer(FighterLayers::kSkill);
    root.SetTag(BaseSkill::kKiBlastTag);
    root.AddComponent<engine::CircleCollider2D>(kBlastRadius);
    root.AddComponent<Blast>();
}

}  // namespace

namespace {

// Skills draw over the fighters, whose skeletons sit at order 10.
constexpr int kSkillOrder = 20;

engine::Transform& Part(engine::GameObject& root, const char* name, engine::Vec3 at) {
    engine::GameObject& part = root.world().CreateObject(name, &root);
    part.transform().localPosition = at;
    return part.transform();
}

engine::Transform& Glow(engine::GameObject& root, const char* name, engine::Vec3 at, float size, engine::Color color) {
    engine::Transform& part = Part(root, name, at);
    auto& sprite = part.gameObject().AddComponent<engine::SpriteRenderer>("circle", engine::Vec2{size, size});
    sprite.color = color;
    sprite.sortingOrder = kSkillOrder + 1;
    return part;
}

// A flowing strip in the beam's own colour.
engine::LineRenderer& BeamLine(engine::GameObject& root, float width, engine::Color color) {
    auto& line = root.AddComponent<engine::LineRenderer>();
    line.startWidth = width;
    line.endWidth = width;
    line.startColor = color;
    line.endColor = color;
    line.look = "fx_beam_white";
    line.sortingOrder = kSkillOrder;
    return line;
}

// A beam that grows from its start along the right axis, with a glow at each
// end and a flowing line between them; it is a clashing beam.
template <class Beam>
Beam& MakeBeam(engine::GameObject& root, float thickness, engine::Color core, engine::Color glow) {
    root.SetLayer(FighterLayers::kSkill);
    root.SetTag(BaseSkill::kKiBeamTag);
    root.AddComponent<engine::BoxCollider2D>(engine::Vec2{1, thickness});
    auto& beam = root.AddComponent<Beam>();
    beam.height = thickness;
    beam.startPoint = &Glow(root, "Start", {}, thickness * 1.6f, glow);
    beam.midPoint = &Part(root, "Mid", {});
    beam.endPoint = &Glow(root, "End", {8, 0, 0}, thickness * 1.8f, glow);
    beam.lineRenderer = &BeamLine(root, thickness, core);
    return beam;
}

}  // namespace

void MakeKiBlast(engine::GameObject& root) { MakeBlast<KiBlast>(root); }

void MakeCounterKi(engine::GameObject& root) { MakeBlast<CounterKi>(root); }

void MakeFingerBeam(engine::GameObject& root) {
    // A visual: its collider lies on the default layer, which no skill or
    // blow searches, so it shields nothing.
    constexpr float kHeight = 5;
    const engine::Color core{1.0f, 0.97f, 0.8f, 1};
    root.AddComponent<engine::BoxCollider2D>(engine::Vec2{1, kHeight});
    auto& beam = root.AddComponent<FingerBeam>();
    beam.height = kHeight;
    beam.moveSpeed = 520;
    auto segment = [&](const char* name, const char* look, float width, float x) -> engine::Transform& {
        engine::Transform& part = Part(root, name, {x, 0, 0});
        auto& sprite = part.gameObject().AddComponent<engine::SpriteRenderer>(look, engine::Vec2{width, kHeight});
        sprite.color = core;
        sprite.sortingOrder = kSkillOrder;
        return part;
    };
    beam.startPoint = &segment("Start", "circle", 6, 0);
    beam.midPoint = &segment("Mid", "fx_beam_white", 10, 8);
    beam.endPoint = &segment("End", "circle", 4, 16);
}

void MakeUltimateCorvel(engine::GameObject& root) {
    root.SetLayer(FighterLayers::kSkill);
    root.AddComponent<UltimateCorvel>();
}

void MakeUltraOmbrel(engine::GameObject& root) {
    root.SetLayer(FighterLayers::kSkill);
    auto& storm = root.AddComponent<UltraOmbrel>();
    storm.height = 40;
    storm.delay = 0.3f;
}

void MakeWavora(engine::GameObject& root) {
    auto& beam = MakeBeam<Wavora>(root, 18, {0.55f, 0.85f, 1.0f, 1}, {0.55f, 0.85f, 1.0f, 0.85f});
    beam.moveSpeed = 90;  // grows 270 units a second
}

void MakeUltraTolvenar(engine::GameObject& root) {
    auto& beam = MakeBeam<UltraTolvenar>(root, 30, {1.0f, 0.82f, 0.35f, 1}, {1.0f, 0.7f, 0.2f, 0.85f});
    beam.moveSpeed = 80;
    beam.series.hitTimer = 0.18f;
    // The swirl at the hand turns over with the side the opponent is on.
    beam.tfFx = &Part(root, "Fx", {});
    auto& swirl = beam.tfFx->gameObject().AddComponent<engine::SpriteRenderer>("ring", engine::Vec2{40, 26});
    swirl.color = {1.0f, 0.85f, 0.3f, 0.7f};
    swirl.sortingOrder = kSkillOrder + 2;
}

void MakeUltraBeamPlyndor(engine::GameObject& root) {
    root.SetLayer(FighterLayers::kSkill);
    auto& beam = root.AddComponent<UltraBeamPlyndor>();
    beam.height = 240;
    beam.moveSpeed = 110;  // degrees a second
    beam.delay = 0.45f;
    beam.delayScale = 0.1f;
    beam.tfStart = &Glow(root, "Start", {}, 30, {1.0f, 0.5f, 0.85f, 0.85f});
    beam.tfEnd = &Glow(root, "End", {0, beam.height, 0}, 22, {1.0f, 0.6f, 0.9f, 0.8f});
    auto& line = beam.tfStart->gameObject().AddComponent<engine::LineRenderer>();
    line.startWidth = 16;
    line.endWidth = 10;
    line.startColor = {1.0f, 0.8f, 0.95f, 1};
    line.endColor = {1.0f, 0.45f, 0.8f, 0.9f};
    line.look = "fx_beam_white";
    line.sortingOrder = kSkillOrder;
    beam.lineRenderer = &line;
}

void MakeUltraSorran(engine::GameObject& root) {
    root.SetLayer(FighterLayers::kSkill);
    auto& ball = root.AddComponent<UltraSorran>();
    ball.height = 34;
    ball.moveSpeed = 260;
    ball.delay = 0.6f;
    Glow(root, "Core", {}, 2 * ball.height, {0.75f, 0.5f, 1.0f, 0.9f});
    Glow(root, "Heart", {}, ball.height, {0.95f, 0.9f, 1.0f, 1});
}

void MakeUltraRuvesh(engine::GameObject& root) {
    root.SetLayer(FighterLayers::kSkill);
    auto& rush = root.AddComponent<UltraRuvesh>();
    rush.height = 34;
    rush.speed = 700;
    rush.space = 260;
}

void MakeSkillLighNight(engine::GameObject& root) {
    root.SetLayer(FighterLayers::kSkill);
    auto& strike = root.AddComponent<SkillLighNight>();
    strike.height = 40;
    strike.series.hitTimer = 0.2f;
    strike.startPoint = &Part(root, "Start", {});
    strike.endPoint = &Glow(root, "End", {300, 0, 0}, 26, {0.8f, 0.9f, 1.0f, 0.8f});
    auto& bolt = root.AddComponent<engine::LightningBolt>();
    bolt.startObject = engine::Ref<engine::GameObject>(&strike.startPoint->gameObject());
    bolt.endObject = engine::Ref<engine::GameObject>(&strike.endPoint->gameObject());
    bolt.segments = 14;
    bolt.amplitude = 14;
    bolt.width = 3;
    bolt.glowWidth = 12;
    bolt.sortingOrder = kSkillOrder;
    bolt.SetEnabled(false);
    strike.lightningBoltPath = &bolt;
}

// ---- ultras that send units ----
// The ultra move launches at 1 s and ends at 3 s: every unit must have set
// off within those 2 s (later ones go with the launcher).

namespace {

template <class Unit>
Unit& MakeUnit(engine::GameObject& root, float radius, float speed, float life) {
    root.SetLayer(FighterLayers::kSkill);
    auto& unit = root.AddComponent<Unit>();
    unit.height = radius;
    unit.speed = speed;
    unit.timeLeft = life;
    return unit;
}

void Volley(UltraUnitVolley& volley, const char* unit, float first, float gap) {
    volley.unit = unit;
    volley.timeStartAttack = first;
    volley.timeNextAttack = gap;
}

}  // namespace

void MakeUltraDS(engine::GameObject& root) {
    root.SetLayer(FighterLayers::kSkill);
    auto& ds = root.AddComponent<UltraDS>();
    Volley(ds, kUltraDSUnit, 0.35f, 0.12f);
    // A fan of five orbs over the shoulders.
    ds.tfUnits = {{-6, 34, 0}, {6, 44, 0}, {18, 34, 0}, {-16, 20, 0}, {26, 20, 0}};
}

void MakeWavoTolvenar(engine::GameObject& root) {
    root.SetLayer(FighterLayers::kSkill);
    auto& wave = root.AddComponent<WavoTolvenar>();
    Volley(wave, kWavoTolvenarUnit, 0.3f, 0.3f);
    // Three heavy discs, high, level, low.
    wave.tfUnits = {{14, 30, 0}, {20, 0, 0}, {14, -16, 0}};
}

void MakeUltraDravik(engine::GameObject& root) {
    root.SetLayer(FighterLayers::kSkill);
    auto& rain = root.AddComponent<UltraDravik>();
    Volley(rain, kUltraDravikUnit, 0.3f, 0.1f);
    // They fall anywhere within 50 of the opponent: wide and many, so most land.
    rain.unitCount = 8;
}

void MakeUltraSelwyr(engine::GameObject& root) {
    root.SetLayer(FighterLayers::kSkill);
    auto& s = root.AddComponent<UltraSelwyr>();
    s.unit1 = kUltraSelwyrUnit1;
    s.unit2 = kUltraSelwyrUnit2;
    // Above where the first blow throws the opponent from the flash's distance.
    s.unit2Pos = {178, 170, 0};
    s.unit2Delay = 0.1f;
    s.delaySpawnUnit2 = 0.6f;
    s.fxEnd = "Effects/UltraBurst";
}

void MakeUltraPryle(engine::GameObject& root) {
    root.SetLayer(FighterLayers::kSkill);
    auto& p = root.AddComponent<UltraPryle>();
    p.unit1 = kUltraPryleUnit1;
    p.unit2 = kUltraPryleUnit2;
    p.unit2Pos = {12, 4, 0};  // the hand
    p.unit2Delay = 0.15f;
    p.delaySpawnUnit2 = 0.5f;
}

void MakeUltraDSUnit(engine::GameObject& root) { (void)MakeUnit<UltraSkillUnit>(root, 7, 420, 1.5f); }

void MakeWavoTolvenarUnit(engine::GameObject& root) { (void)MakeUnit<UltraSkillUnit>(root, 11, 300, 1.8f); }

void MakeUltraDravikUnit(engine::GameObject& root) { (void)MakeUnit<UltraDravikUnit>(root, 22, 520, 0); }

// The ultras' records throw the opponent back with every blow, so a unit that
// stays put lands one hit and a unit that strikes again must chase it.
void MakeUltraSelwyrUnit1(engine::GameObject& root) { (void)MakeUnit<UltraSkillUnit1>(root, 16, 0, 0.6f); }

void MakeUltraSelwyrUnit2(engine::GameObject& root) { (void)MakeUnit<UltraSkillUnit1>(root, 28, 600, 1.0f); }

void MakeUltraPryleUnit1(engine::GameObject& root) { (void)MakeUnit<UltraSkillUnit1>(root, 14, 0, 0.5f); }

void MakeUltraPryleUnit2(engine::GameObject& root) {
    // A spear that drives the opponent before it: three blows as it catches up.
    auto& u = MakeUnit<UltraSkillUnit1>(root, 10, 430, 1.2f);
    u.hitCount = 3;
    u.hitTimer = 0.12f;
}

}  // namespace game::SkillTemplates
