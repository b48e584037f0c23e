/*
 * Maps voice ids to SDL_mixer channels and feeds them converted copies of the clips. Start fetches
 * or builds the chunk for a clip and pitch, lets the mixer choose a free channel and records the
 * pairing both ways, in voiceChannel_ and channelOwner_. The other calls go through ChannelOf,
 * which trusts a pairing only when both sides agree. Chunks stay cached until the backend is
 * destroyed.
 */
#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Both the number of channels allocated in the mixer and the size of channelOwner_, so a channel
// number below it is a valid index.
constexpr int kChannels = 32;

int MixVolume(const VoiceSettings& s) {
    if (s.mute) return 0;
    // Scales 0..1 to the mixer's 0..128, so 0.5 becomes 64.
    return static_cast<int>(std::lround(std::clamp(s.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

void SdlMixerAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
}

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Reads back the format in use, which ChunkFor converts clips to, instead of relying on the
    // one requested.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend(frequency, format, channels));
}

SdlMixerAudioBackend::SdlMixerAudioBackend(int frequency, unsigned short format, int channels)
    : frequency_(frequency), format_(format), channels_(channels), channelOwner_(kChannels, 0) {}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    Mix_HaltChannel(-1);
    // Cleared by hand because members are destroyed only after this body, when the mixer would
    // already be closed.
    chunks_.clear();  // no channel plays them any more
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudioBackend::ChunkFor(const AudioClip& clip, float pitch) {
    // Rounding limits how many versions of a clip are cached: pitches 1.234 and 1.23 share key
    // 123, and -1.5 uses 150.
    const int hundredths = std::clamp(static_cast<int>(std::lround(std::fabs(pitch) * 100)), 5, 400);
    const auto key = std::make_pair(&clip, hundredths);
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.chunk.get();
    if (clip.sampleCount() == 0) return nullptr;

    // Playing a clip faster is playing it as if it were recorded at a higher rate.
    const int sourceRate = std::max(1, clip.sampleRate() * hundredths / 100);
    SDL_AudioCVT cvt;
    // The source rate carries the pitch: a 22050 Hz clip at pitch 2 is declared as 44100 Hz, so it
    // converts to half as many output frames and plays in half the time.
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, sourceRate, format_, static_cast<Uint8>(channels_), frequency_) < 0) {
        LogWarning(std::string("[Audio] cannot convert \"") + clip.name() + "\": " + SDL_GetError());
        return nullptr;
    }
    Converted converted;
    const std::size_t inBytes = clip.sampleCount() * sizeof(float);
    converted.bytes.resize(inBytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(converted.bytes.data(), clip.samples().data(), inBytes);
    cvt.len = static_cast<int>(inBytes);
    cvt.buf = converted.bytes.data();
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
        LogWarning(std::string("[Audio] cannot convert \"") + clip.name() + "\": " + SDL_GetError());
        return nullptr;
    }
    const auto outBytes = static_cast<Uint32>(cvt.needed != 0 ? cvt.len_cvt : cvt.len);
    converted.chunk.reset(Mix_QuickLoad_RAW(converted.bytes.data(), outBytes));
    if (!converted.chunk) return nullptr;
    Mix_Chunk* chunk = converted.chunk.get();
    // Moving the vector hands over its heap buffer without relocating it, so the chunk's pointer
    // into the bytes stays valid.
    chunks_.emplace(key, std::move(converted));
    return chunk;
}

int SdlMixerAudioBackend::ChannelOf(VoiceId voice) const {
    auto it = voiceChannel_.find(voice);
    if (it == voiceChannel_.end()) return -1;
    const int channel = it->second;
    // A finished voice's channel may since have gone to another voice.
    return channelOwner_[static_cast<std::size_t>(channel)] == voice ? channel : -1;
}

void SdlMixerAudioBackend::Start(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings) {
    Stop(voice);
    Mix_Chunk* chunk = ChunkFor(clip, settings.pitch);
    if (chunk == nullptr) return;
    // The first -1 asks for a free channel; the loop count is -1 for endless and 0 for a single
    // pass.
    const int channel = Mix_PlayChannel(-1, chunk, settings.loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return;  // every channel busy: this one goes unheard
    // A mixer channel keeps the volume its last voice had, so it is set anew for each start.
    Mix_Volume(channel, MixVolume(settings));
    const VoiceId previous = channelOwner_[static_cast<std::size_t>(channel)];
    // A voice that ended by itself leaves its entry behind. Dropping it when the channel is reused
    // keeps the map from growing with every sound played.
    if (previous != 0) voiceChannel_.erase(previous);
    channelOwner_[static_cast<std::size_t>(channel)] = voice;
    voiceChannel_[voice] = channel;
}

void SdlMixerAudioBackend::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        // Zero marks a channel without an owner, which works because the AudioSystem numbers
        // voices from 1.
        channelOwner_[static_cast<std::size_t>(channel)] = 0;
    }
    voiceChannel_.erase(voice);
}

void SdlMixerAudioBackend::Pause(VoiceId voice) {
    // A paused channel still counts as busy in SDL_mixer, so Start will not be given it for
    // another voice.
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Pause(channel);
}

void SdlMixerAudioBackend::Resume(VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Resume(channel);
}

void SdlMixerAudioBackend::Update(VoiceId voice, const VoiceSettings& settings) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(settings));
}

}  // namespace engine
