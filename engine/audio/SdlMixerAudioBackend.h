#pragma once
// Plays voices through SDL_mixer, one mixer channel each. Clips are converted
// to the device's format once per clip and pitch (pitch is played by
// resampling, so it sets both speed and tone).
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerAudioBackend : public AudioBackend {
public:
    // Opens the audio device; null (with the reason in `error`) when there is none.
    [[nodiscard]] static std::unique_ptr<SdlMixerAudioBackend> Open(std::string& error);
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    [[nodiscard]] std::string_view Name() const override { return "sdl_mixer"; }
    void Start(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Update(VoiceId voice, const VoiceSettings& settings) override;

private:
    SdlMixerAudioBackend(int frequency, unsigned short format, int channels);

    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct Converted {
        std::vector<unsigned char> bytes;  // owned here: the chunk only points at them
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch);
    [[nodiscard]] int ChannelOf(VoiceId voice) const;

    int frequency_;
    unsigned short format_;
    int channels_;
    // Keyed by (clip identity, pitch in hundredths); the clip's address is
    // stable because the AudioSystem keeps every clip it hands out.
    std::map<std::pair<const AudioClip*, int>, Converted> chunks_;
    std::map<VoiceId, int> voiceChannel_;
    std::vector<VoiceId> channelOwner_;
};

}  // namespace engine
