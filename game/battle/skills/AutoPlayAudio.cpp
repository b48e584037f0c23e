/*
 * Plays a sound on each spawn and books its own return to the pool. The return is scheduled even
 * when muted or without an audio source, so the object does not stay out.
 */
#include "game/battle/skills/AutoPlayAudio.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/pool/ObjectPool.h"
#include "game/battle/InGameManager.h"
#include "game/core/DataManager.h"

namespace game {

namespace {

// The battle is muted when sound was off as it began.
bool BattleMuted() { return InGameManager::Exists() ? InGameManager::I().isMute : !DataManager::I().isSoundOn(); }

}  // namespace

void AutoPlayAudio::OnSpawned() {
    if (audioSource == nullptr) audioSource = GetComponent<engine::AudioSource>();
    float seconds = lifeTime;
    if (audioSource != nullptr) {
        if (!BattleMuted()) audioSource->Play();
        // With lifeTime 1 and a 2.5 s clip the wait is 2.5 s, so the clip is not cut off.
        if (audioSource->clip()) seconds = std::max(seconds, audioSource->clip()->length());
    }
    world().Service<engine::ObjectPool>().Despawn(gameObject(), seconds);
}

}  // namespace game
