#pragma once
// Where sound goes: the speakers (SdlMixerAudioBackend) or nowhere
// (SilentAudioBackend). The AudioSystem keeps the time of every voice itself,
// by the World's clock, so what the game sees (is it still playing?) is the
// same whichever backend plays it.
#include <cstdint>
#include <string_view>

namespace engine {

class AudioClip;

using VoiceId = std::uint64_t;

struct VoiceSettings {
    float volume = 1;  // 0..1, after the master volume
    float pitch = 1;
    bool loop = false;
    bool mute = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    [[nodiscard]] virtual std::string_view Name() const = 0;
    // Plays the clip from its start as a new voice. The clip outlives the voice.
    virtual void Start(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings) = 0;
    // Ends the voice; unknown or finished voices are ignored.
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    // Volume and mute apply at once; a pitch change may wait for the next start.
    virtual void Update(VoiceId voice, const VoiceSettings& settings) = 0;
};

}  // namespace engine
