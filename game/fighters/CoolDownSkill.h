#pragma once
// The cool-down overlay of one skill button: a dial over the button and the
// seconds left, counted down every frame while the fight runs. While it
// runs the button's presses are ignored.
namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

struct CoolDownSkill {
    engine::GameObject* objCoolDown = nullptr;
    engine::Image* imgCoolDown = nullptr;
    engine::Text* txtCoolDown = nullptr;
    bool enable = false;
    float coolDown = 0;
    float time = 0;

    [[nodiscard]] bool Enable() const { return enable; }
    // Starts (enable) or clears a cool-down of `seconds`. Nothing in the tutorial fight.
    void Active(float seconds, bool on);
    void OnUpdate(float deltaTime);
};

}  // namespace game
