#pragma once
// Shakes a transform (its own unless told otherwise) about where it was when
// it was switched on: a random offset and a small roll that fade as the
// strength decays. Stands still while the game is stopped (time scale 0).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game {

class CameraShake : public engine::Component {
public:
    static constexpr const char* kRandomStream = "camera";
    static constexpr float kNormalSeconds = 0.3f;
    static constexpr float kShortSeconds = 0.15f;
    // Strength lost per second.
    static constexpr float kDecay = 2.0f;

    engine::Transform* camTransform = nullptr;
    float shakeDuration = 0;
    float shakeAmount = 0;
    float maxShakeAmount = 0.7f;
    engine::Vec3 originalPos{};

    // 0.3 s at full strength.
    void Shake();
    // 0.15 s at half strength.
    void ShakeShort();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace game
