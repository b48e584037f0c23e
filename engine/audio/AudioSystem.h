#pragma once
// The World's sound: the backend, the clips by name and the clock of every
// playing AudioSource.
//
// Clip(name) gives the file assets/audio/NAME.wav or NAME.ogg when there is
// one, and otherwise a placeholder synthesised from the name (ClipSynth), so
// every sound the game asks for is audible. Clips are made once and kept.
//
// A World service: world.Service<AudioSystem>(). It starts silent; the
// desktop calls OpenDevice.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Event.h"

namespace engine {

class AudioClip;
class AudioSource;
class World;

class AudioSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Switches to the speakers; with no audio device it stays silent and says
    // so in one log line. True when the speakers are in use.
    bool OpenDevice();
    // Replaces the backend (tests install their own); voices playing now go
    // on, unheard, on the clock.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    [[nodiscard]] AudioBackend& backend() { return *backend_; }

    [[nodiscard]] std::shared_ptr<const AudioClip> Clip(std::string_view name);
    [[nodiscard]] std::shared_ptr<const AudioClip> Clip(std::string_view name, ClipKind kind);
    // Where Clip looks for files; defaults to the World's asset root + "audio".
    void SetAudioFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    [[nodiscard]] const std::filesystem::path& AudioFolder() const { return folder_; }

    // 0..1, applied on top of every source's own volume.
    [[nodiscard]] float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);

    [[nodiscard]] int PlayingCount() const;

    // Used by AudioSource.
    [[nodiscard]] VoiceId NewVoice() { return nextVoice_++; }
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    [[nodiscard]] VoiceSettings Mixed(VoiceSettings settings) const;
    // Advances every playing source by one frame of unscaled time.
    void Advance(float seconds);

private:
    std::shared_ptr<const AudioClip> LoadFile(std::string_view name) const;

    World& world_;
    std::unique_ptr<AudioBackend> backend_;
    std::filesystem::path folder_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    std::vector<AudioSource*> sources_;  // not owning: each unregisters itself
    VoiceId nextVoice_ = 1;
    float masterVolume_ = 1;
    SubscriptionToken hook_ = 0;
};

}  // namespace engine
