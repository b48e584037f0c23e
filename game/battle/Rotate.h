#pragma once
// Arena art that spins about its vertical axis (a turning sign, a windmill
// seen edge-on): 100 degrees a second. The game is drawn flat, so a turn
// about y shows as the width narrowing and mirroring; the z angle is kept.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class Rotate : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 100;

    engine::Vec3 angle{};  // degrees about x, y, z

    [[nodiscard]] float baseScaleX() const { return baseScaleX_; }

protected:
    void Start() override;
    void Update() override;

private:
    float baseScaleX_ = 1;
};

}  // namespace game
