#pragma once
// The KI skill's blast: flies straight along its right axis until it touches
// something, is removed by another skill, or its life runs out. Out of the
// effect pool; every use starts afresh. When it hit something, its impact
// shows where it goes back to the pool.
#include <optional>

#include "engine/pool/IPoolable.h"
#include "engine/pool/PooledHandle.h"
#include "game/battle/skills/BaseSkill.h"

namespace engine {
class Transform;
}

namespace game {

class KiBlast : public BaseSkill, public engine::IPoolable {
public:
    float moveSpeed = 500;  // units per second
    float lifeTime = 5;     // seconds
    engine::Transform* mTrans = nullptr;
    bool isCollider = false;  // it hit something: the impact shows when it goes back
    std::optional<HitData> hitData;

    void StartSkill(BaseCharacter& caster) override;
    // Back to the pool at once, without an impact.
    void GetDestroy() override;

    void OnSpawned() override;
    void OnDespawned() override;

    [[nodiscard]] bool started() const { return started_; }

protected:
    // The owner's record this projectile deals.
    [[nodiscard]] virtual HitDataIndexName HitIndex() const { return HitDataIndexName::NORMAL_MOVE; }
    void Update() override;

private:
    void ReturnToPool();
    engine::PooledHandle use_;
    bool started_ = false;
};

}  // namespace game
