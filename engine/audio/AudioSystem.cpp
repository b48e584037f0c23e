/*
 * Resolves clip names to samples and drives the sources that are playing or paused. A name is
 * looked up in the cache, then as a WAV or OGG file decoded to mono floats, and is synthesised
 * when neither gives a clip. Sources register themselves while they have a voice, and a frame hook
 * advances them from a list of plain pointers, so a source must unregister before it goes away.
 * The backend starts out silent and can be swapped at run time without touching that list.
 */
#include "engine/audio/AudioSystem.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>
#undef STB_VORBIS_HEADER_ONLY

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Averages the channels of each frame, so the result stays within the input's range: a stereo
// frame of 0.5 and -0.1 becomes 0.2. Samples left over from an incomplete last frame are dropped
// by the integer division.
std::vector<float> ToMono(const std::vector<float>& interleaved, int channels) {
    if (channels <= 1) return interleaved;
    std::vector<float> mono(interleaved.size() / static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < mono.size(); ++i) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) sum += interleaved[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
        mono[i] = sum / static_cast<float>(channels);
    }
    return mono;
}

std::shared_ptr<const AudioClip> LoadWav(const std::filesystem::path& file, std::string_view name) {
    SDL_AudioSpec spec;
    Uint8* raw = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(file.string().c_str(), &spec, &raw, &length) == nullptr) {
        LogWarning("[Audio] cannot read " + file.string() + ": " + SDL_GetError() + "; a made-up sound stands in");
        return nullptr;
    }
    SDL_AudioCVT cvt;
    std::vector<Uint8> bytes;
    // Channel count and rate are the same on both sides, so only the sample format changes here;
    // ToMono merges the channels afterwards.
    bool ok = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels, spec.freq) >= 0;
    if (ok) {
        // SDL converts in place, so the buffer must have room for the largest intermediate size,
        // len_mult times the input.
        bytes.resize(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
        std::memcpy(bytes.data(), raw, length);
        cvt.buf = bytes.data();
        cvt.len = static_cast<int>(length);
        ok = cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0;
    }
    // Freed before the check below so that the failure path releases it too; the samples already
    // live in bytes.
    SDL_FreeWAV(raw);
    if (!ok) {
        LogWarning("[Audio] cannot convert " + file.string() + "; a made-up sound stands in");
        return nullptr;
    }
    // len_cvt is set only by a conversion. When none was needed the data was float already and its
    // size is still len.
    const std::size_t outBytes = static_cast<std::size_t>(cvt.needed != 0 ? cvt.len_cvt : cvt.len);
    std::vector<float> interleaved(outBytes / sizeof(float));
    std::memcpy(interleaved.data(), bytes.data(), interleaved.size() * sizeof(float));
    return std::make_shared<AudioClip>(std::string(name), spec.freq, ToMono(interleaved, spec.channels));
}

std::shared_ptr<const AudioClip> LoadOgg(const std::filesystem::path& file, std::string_view name) {
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_filename(file.string().c_str(), &channels, &rate, &decoded);
    if (frames <= 0 || decoded == nullptr || channels <= 0) {
        std::free(decoded);
        LogWarning("[Audio] cannot decode " + file.string() + "; a made-up sound stands in");
        return nullptr;
    }
    std::vector<float> interleaved(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    // Maps 16-bit samples to -1 up to just under 1: -32768 gives -1 and 16384 gives 0.5.
    for (std::size_t i = 0; i < interleaved.size(); ++i) interleaved[i] = static_cast<float>(decoded[i]) / 32768.0f;
    std::free(decoded);
    return std::make_shared<AudioClip>(std::string(name), rate, ToMono(interleaved, channels));
}

}  // namespace

AudioSystem::AudioSystem(World& world)
    : world_(world), backend_(std::make_unique<SilentAudioBackend>()), folder_(world.config().assetRoot / "audio") {
    if (world.config().assetRoot.empty()) folder_ = std::filesystem::path(BRAWL_DEFAULT_ASSET_DIR) / "audio";
    // The hook captures this, so the destructor has to remove it before the members go.
    hook_ = world_.AddFrameHook(FramePhase::Animate, [this] { Advance(world_.unscaledDeltaTime()); }, 100);
}

AudioSystem::~AudioSystem() {
    world_.RemoveFrameHook(hook_);
    // Sources outliving the system (only when a test drops the service early)
    // must not call back into it.
    sources_.clear();
}

bool AudioSystem::OpenDevice() {
    std::string error;
    std::unique_ptr<SdlMixerAudioBackend> speakers = SdlMixerAudioBackend::Open(error);
    if (!speakers) {
        LogWarning("[Audio] no audio device (" + error + "); the game runs silent");
        return false;
    }
    SetBackend(std::move(speakers));
    return true;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<SilentAudioBackend>();
    // The old backend is destroyed here, while registered sources keep their voice ids and will
    // pass them to the new one, which never started them.
    backend_ = std::move(backend);
}

std::shared_ptr<const AudioClip> AudioSystem::Clip(std::string_view name) { return Clip(name, ClipSynth::GuessKind(name)); }

std::shared_ptr<const AudioClip> AudioSystem::Clip(std::string_view name, ClipKind kind) {
    // The first clip made under a name wins: a later call with another kind gets the same clip.
    // Keeping it here also keeps its address stable for backends that key on it.
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::shared_ptr<const AudioClip> clip = LoadFile(name);
    if (!clip) clip = std::make_shared<AudioClip>(ClipSynth::Generate(name, kind));
    clips_.emplace(std::string(name), clip);
    return clip;
}

std::shared_ptr<const AudioClip> AudioSystem::LoadFile(std::string_view name) const {
    if (name.empty() || folder_.empty()) return nullptr;
    std::error_code ec;
    const std::filesystem::path wav = folder_ / (std::string(name) + ".wav");
    // A WAV takes precedence over an OGG of the same name. If it exists but cannot be read, the
    // null result leads Clip to synthesise the sound without trying the OGG.
    if (std::filesystem::is_regular_file(wav, ec)) return LoadWav(wav, name);
    const std::filesystem::path ogg = folder_ / (std::string(name) + ".ogg");
    if (std::filesystem::is_regular_file(ogg, ec)) return LoadOgg(ogg, name);
    return nullptr;
}

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // Setting a source to its own volume changes nothing stored but sends a fresh mix to the
    // backend: a source at 0.5 under a master of 0.4 is heard at 0.2.
    for (AudioSource* s : sources_) s->SetVolume(s->volume());  // re-mixes the playing ones
}

VoiceSettings AudioSystem::Mixed(VoiceSettings settings) const {
    settings.volume *= masterVolume_;
    return settings;
}

int AudioSystem::PlayingCount() const {
    // Paused sources are in the list too, so its size would count too many.
    return static_cast<int>(std::count_if(sources_.begin(), sources_.end(), [](const AudioSource* s) { return s->isPlaying(); }));
}

void AudioSystem::Register(AudioSource& source) {
    // A duplicate entry would advance the source's clock twice per frame.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::Advance(float seconds) {
    const std::vector<AudioSource*> playing = sources_;  // finishing ones unregister
    for (AudioSource* s : playing) s->Advance(seconds);
}

}  // namespace engine
