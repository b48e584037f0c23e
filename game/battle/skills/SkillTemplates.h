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
// Finishing skills: a guaranteed hit series and a close-range storm.
void MakeUltimateCorvel(engine::GameObject& root);
void MakeUltraOmbrel(engine::GameObject& root);

}  // namespace game::SkillTemplates
