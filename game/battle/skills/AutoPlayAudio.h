#pragma once
// A pooled sound: each time it is handed out it plays its clip (not while the
// battle is muted) and goes back to the pool after the longer of `lifeTime`
// and the clip's length.
#include "engine/core/Component.h"
#include "engine/pool/IPoolable.h"

namespace engine {
class AudioSource;
}

namespace game {

class AutoPlayAudio : public engine::Component, public engine::IPoolable {
public:
    engine::AudioSource* audioSource = nullptr;  // on the same object when not set
    float lifeTime = 0;

    void OnSpawned() override;
};

}  // namespace game
