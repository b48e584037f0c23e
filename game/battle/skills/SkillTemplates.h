#pragma once
// What turns an effect template into a flying skill: the projectile's
// component, its collider on the skills' layer and its tag.
namespace engine {
class GameObject;
}

namespace game::SkillTemplates {

inline constexpr float kBlastRadius = 6;

void MakeKiBlast(engine::GameObject& root);
void MakeCounterKi(engine::GameObject& root);
void MakeFingerBeam(engine::GameObject& root);
// Finishing skills: a guaranteed hit series, a close-range storm, the
// ultimate's and the ultra's beams, a sweeping beam, a growing ball, a rush
// and lightning.
void MakeUltimateCorvel(engine::GameObject& root);
void MakeUltraOmbrel(engine::GameObject& root);
void MakeWavora(engine::GameObject& root);
void MakeUltraTolvenar(engine::GameObject& root);
void MakeUltraBeamPlyndor(engine::GameObject& root);
void MakeUltraSorran(engine::GameObject& root);
void MakeUltraRuvesh(engine::GameObject& root);
void MakeSkillLighNight(engine::GameObject& root);

// Ultras that send units: the launchers (out of the effect pool) and their
// units (plain copies, each destroying itself).
inline constexpr const char* kUltraDSUnit = "Effects/UltraDSUnit";
inline constexpr const char* kWavoTolvenarUnit = "Effects/WavoTolvenarUnit";
inline constexpr const char* kUltraDravikUnit = "Effects/UltraDravikUnit";
inline constexpr const char* kUltraSelwyrUnit1 = "Effects/UltraSelwyrUnit1";
inline constexpr const char* kUltraSelwyrUnit2 = "Effects/UltraSelwyrUnit2";
inline constexpr const char* kUltraPryleUnit1 = "Effects/UltraPryleUnit1";
inline constexpr const char* kUltraPryleUnit2 = "Effects/UltraPryleUnit2";
void MakeUltraDS(engine::GameObject& root);
void MakeWavoTolvenar(engine::GameObject& root);
void MakeUltraDravik(engine::GameObject& root);
void MakeUltraSelwyr(engine::GameObject& root);
void MakeUltraPryle(engine::GameObject& root);
void MakeUltraDSUnit(engine::GameObject& root);
void MakeWavoTolvenarUnit(engine::GameObject& root);
void MakeUltraDravikUnit(engine::GameObject& root);
void MakeUltraSelwyrUnit1(engine::GameObject& root);
void MakeUltraSelwyrUnit2(engine::GameObject& root);
void MakeUltraPryleUnit1(engine::GameObject& root);
void MakeUltraPryleUnit2(engine::GameObject& root);

}  // namespace game::SkillTemplates
