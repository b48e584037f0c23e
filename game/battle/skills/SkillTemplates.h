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

}  // namespace game::SkillTemplates
