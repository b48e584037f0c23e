#include "game/battle/skills/SkillTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/CounterKi.h"
#include "game/battle/skills/KiBlast.h"
#include "game/battle/skills/UltimateCorvel.h"
#include "game/battle/skills/UltraDS.h"
#include "game/battle/skills/UltraDravik.h"
#include "game/battle/skills/UltraDravikUnit.h"
#include "game/battle/skills/UltraOmbrel.h"
#include "game/battle/skills/UltraPryle.h"
#include "game/battle/skills/UltraSelwyr.h"
#include "game/battle/skills/UltraSkillUnit.h"
#include "game/battle/skills/UltraSkillUnit1.h"
#include "game/battle/skills/WavoTolvenar.h"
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

void MakeKiBlast(engine::GameObject& root) { MakeBlast<KiBlast>(root); }

void MakeCounterKi(engine::GameObject& root) { MakeBlast<CounterKi>(root); }

void MakeUltimateCorvel(engine::GameObject& root) {
    root.SetLayer(FighterLayers::kSkill);
    // Two quick blows before the final one: the ultimate's records are heavy.
    root.AddComponent<UltimateCorvel>().series.hitCount = 2;
}

void MakeUltraOmbrel(engine::GameObject& root) {
    root.SetLayer(FighterLayers::kSkill);
    auto& storm = root.AddComponent<UltraOmbrel>();
    storm.height = 40;
    storm.delay = 0.3f;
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
    Volley(rain, kUltraDravikUnit, 0.3f, 0.15f);
    rain.unitCount = 6;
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

void MakeUltraDravikUnit(engine::GameObject& root) { (void)MakeUnit<UltraDravikUnit>(root, 9, 520, 0); }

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
