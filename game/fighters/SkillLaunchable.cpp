/*
 * Collects a spawned object's skill components first, then starts each for its owner; an empty
 * list yields false.
 */
#include "game/fighters/SkillLaunchable.h"

#include "engine/core/GameObject.h"

namespace game {

bool SkillLaunchable::Launch(engine::GameObject& instance, BaseCharacter& owner) {
    const auto skills = instance.GetComponentsInChildren<SkillLaunchable>(true);
    for (SkillLaunchable* skill : skills) skill->StartSkill(owner);
    return !skills.empty();
}

}  // namespace game
