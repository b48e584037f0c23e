#pragma once
// Plays one clip at a time from its object. Its time runs on the World's
// unscaled clock (a paused game's music keeps playing unless paused too), so
// whether it is playing is the same with or without speakers: a clip that is
// not looping stops by itself once its length (at this pitch) has passed.
//
// Disabling the component or deactivating its object stops it.
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioSystem;

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override = default;

    [[nodiscard]] const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A new clip stops the old one.
    void SetClip(std::shared_ptr<const AudioClip> clip);

    // From the start (again, when it was playing).
    void Play();
    void Stop();
    void Pause();
    // Goes on from where Pause left it; nothing when it was not paused.
    void UnPause();
    void Resume() { UnPause(); }

    [[nodiscard]] bool isPlaying() const { return state_ == State::Playing; }
    [[nodiscard]] bool isPaused() const { return state_ == State::Paused; }
    // Seconds into the clip (at normal pitch).
    [[nodiscard]] float time() const { return time_; }

    [[nodiscard]] float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    [[nodiscard]] float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // clamped to 0.05..4 (its magnitude)
    [[nodiscard]] bool loop() const { return loop_; }
    void SetLoop(bool loop);
    [[nodiscard]] bool mute() const { return mute_; }
    void SetMute(bool mute);

    // Called by the AudioSystem once per frame.
    void Advance(float seconds);

protected:
    void OnDisable() override { Stop(); }
    void OnDestroy() override;

private:
    enum class State { Stopped, Playing, Paused };
    [[nodiscard]] VoiceSettings Settings() const;
    AudioSystem& System();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    State state_ = State::Stopped;
    float time_ = 0;
    VoiceId voice_ = 0;
    AudioSystem* system_ = nullptr;  // not owning: the World's service, registered with while playing
};

}  // namespace engine
