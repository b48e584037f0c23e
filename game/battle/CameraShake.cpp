/*
 * Shake and ShakeShort only load the shared time and strength; Update spends both while game time
 * runs, then puts the transform back at rest.
 */
#include "game/battle/CameraShake.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

void CameraShake::Awake() {
    if (camTransform == nullptr) camTransform = &transform();
}

void CameraShake::OnEnable() {
    if (camTransform == nullptr) camTransform = &transform();
    originalPos = camTransform->localPosition;
}

void CameraShake::Shake() {
    shakeDuration = kNormalSeconds;
    shakeAmount = maxShakeAmount;
}

void CameraShake::ShakeShort() {
    shakeDuration = kShortSeconds;
    shakeAmount = maxShakeAmount * 0.5f;
}

void CameraShake::Update() {
    engine::World& w = world();
    if (w.timeScale() == 0 || camTransform == nullptr) return;
    if (shakeDuration > 0) {
        engine::Random& random = w.RandomStream(kRandomStream);
        camTransform->localPosition = originalPos + random.InsideUnitSphere() * shakeAmount;
        camTransform->localRotationZ = random.Value() * shakeAmount;
        shakeDuration -= w.deltaTime();
        // With the default maximum the time runs out before the strength does: a full shake falls
        // from 0.7 to about 0.1 in 0.3 s, a short one from 0.35 to about 0.05 in 0.15 s.
        shakeAmount -= kDecay * w.deltaTime();
    } else {
        shakeDuration = 0;
        camTransform->localPosition = originalPos;
        camTransform->localRotationZ = 0;
    }
}

}  // namespace game
