/*
 * Keeps the state and clock of one playback and passes changes on to the audio system's backend.
 * Play takes a fresh voice id, registers with the system and starts the voice. From then until
 * Stop, system_ is non-null, which is how the setters know that a running voice needs new
 * settings. Stop undoes this and is the shared way out for a new clip, a restart, a natural ending
 * and destruction.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem& AudioSource::System() { return world().Service<AudioSystem>(); }

VoiceSettings AudioSource::Settings() const { return {volume_, pitch_, loop_, mute_}; }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        LogWarning("[Audio] cannot play a disabled audio source on \"" + gameObject().name() + "\"");
        return;
    }
    Stop();
    if (!clip_ || clip_->sampleCount() == 0) return;
    AudioSystem& system = System();
    voice_ = system.NewVoice();
    time_ = 0;
    state_ = State::Playing;
    system.Register(*this);
    system_ = &system;
    system.backend().Start(voice_, *clip_, system.Mixed(Settings()));
}

void AudioSource::Stop() {
    if (state_ == State::Stopped) return;
    state_ = State::Stopped;
    time_ = 0;
    if (system_ != nullptr) {
        system_->backend().Stop(voice_);
        system_->Unregister(*this);
        system_ = nullptr;
    }
}

void AudioSource::Pause() {
    if (state_ != State::Playing) return;
    // The source stays registered while paused, so master volume changes still reach its voice,
    // but Advance leaves its time alone.
    state_ = State::Paused;
    if (system_ != nullptr) system_->backend().Pause(voice_);
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    if (system_ != nullptr) system_->backend().Resume(voice_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    if (system_ != nullptr) system_->backend().Update(voice_, system_->Mixed(Settings()));
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch)) pitch = 1;
    // Only the magnitude is clamped and the sign is put back: -0.01 becomes -0.05 and -6 becomes
    // -4. Advance ignores the sign.
    const float magnitude = std::clamp(std::fabs(pitch), 0.05f, 4.0f);
    pitch_ = pitch < 0 ? -magnitude : magnitude;
    if (system_ != nullptr) system_->backend().Update(voice_, system_->Mixed(Settings()));
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (system_ != nullptr) system_->backend().Update(voice_, system_->Mixed(Settings()));
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (system_ != nullptr) system_->backend().Update(voice_, system_->Mixed(Settings()));
}

void AudioSource::Advance(float seconds) {
    if (state_ != State::Playing || !clip_) return;
    const float length = clip_->length();
    time_ += seconds * std::fabs(pitch_);
    if (time_ < length) return;
    if (loop_ && length > 0) {
        // Keeps the overshoot, so looping does not drift: a 2 s clip at 1.9 s, advanced by 0.1 s
        // at pitch 2, reaches 2.1 s and wraps to 0.1 s.
        time_ = std::fmod(time_, length);
        return;
    }
    Stop();
}

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
