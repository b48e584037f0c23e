#pragma once
// The battle camera's singleton. What the fighters need of it so far: the
// fight space (the visible area's edges in world units), the switch that lifts
// it during an ultimate move, and the short shake of a blow. Following,
// zooming and focusing come with the camera.
#include "engine/core/Math.h"
#include "game/core/SingletonMono.h"

namespace game {

class CameraFxHandle : public SingletonMono<CameraFxHandle> {
public:
    static constexpr float kMaxShakeAmount = 0.7f;

    // The fight space. Set by whoever places the camera.
    float top = 0;
    float bottom = 0;
    float right = 0;
    float left = 0;
    bool skipUseFightSpace = false;

    // Centres the fight space on `centre`, half-height `halfHeight`, for a screen `aspect` wide.
    void SetFightSpace(engine::Vec2 centre, float halfHeight, float aspect);

    // Hits taken, strong attacks, skill launches: 0.15 s at half the maximum strength.
    void ShakeShort();
    float shakeDuration = 0;
    float shakeAmount = 0;
    int shortShakes = 0;

protected:
    void Update() override;
};

}  // namespace game
