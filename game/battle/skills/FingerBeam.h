#pragma once
// A visual beam that grows from its start: a start sprite, a middle that
// stretches (its texture repeats rather than stretches) and a tip, with a box
// collider as long as the beam. It makes no hit search of its own.
#include <vector>

#include "game/battle/skills/BaseSkill.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class FingerBeam : public BaseSkill {
public:
    float height = 0;
    engine::Transform* startPoint = nullptr;
    engine::Transform* midPoint = nullptr;
    engine::Transform* endPoint = nullptr;
    float moveSpeed = 1;  // growth, units per second
    float midSprWidth = 0;
    float startSprWidth = 0;
    float endSprWidth = 0;
    engine::SpriteRenderer* currentMaterial = nullptr;  // the middle sprite
    float currentDistance = 0;
    float moveDirection = 1;  // +1 grows right, -1 left (a negative x scale)
    engine::BoxCollider2D* boxCollider2D = nullptr;
    std::vector<int> hitedId;

    void StartSkill(BaseCharacter& caster) override;

protected:
    void Update() override;

private:
    void ResetBeam();
    // Tip, collider and middle for the current length.
    void Layout();
    bool measured_ = false;
    bool started_ = false;
};

}  // namespace game
