#pragma once
// The developer arena: an arena with two fighters made from their stats
// records (the chosen hero and opponent), who fall to the ground, face each
// other and trade one scripted blow. In the arena the attack button strikes
// too, so the hit road can be tried by hand. Reached from the debug panel.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Text;
class World;
}  // namespace engine

namespace game {

class BaseCharacter;

class DevArena : public engine::Component {
public:
    static constexpr float kLeft = -300, kRight = 300, kGround = 0, kSky = 300;

    engine::Ref<BaseCharacter> player;
    engine::Ref<BaseCharacter> npc;
    // The scripted blow has been struck (whether or not it landed).
    bool demoDone = false;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine Demo();
    void BuildLabels();
    engine::Ref<engine::Text> statusLabel_;  // both fighters' health and KI
};

void BuildDevArenaScene(engine::World& world);

}  // namespace game
