#pragma once
// What a state needs of a projectile or skill object it spawns: starting it
// for its owner. The skill components implement it beside being components,
// so a state finds it on the spawned object by a cast.
namespace engine {
class GameObject;
}

namespace game {

class BaseCharacter;

class SkillLaunchable {
public:
    virtual ~SkillLaunchable() = default;
    virtual void StartSkill(BaseCharacter& owner) = 0;
    // Clash-capable skills add the owner's push to their own; others ignore it.
    virtual void OwnerPushSpeed(float speed) { (void)speed; }

    // Starts every launchable component of `instance` for `owner`; false when there is none.
    static bool Launch(engine::GameObject& instance, BaseCharacter& owner);
};

}  // namespace game
