#pragma once
// The backend of headless runs and tests: plays nothing, but keeps what it
// was told, so a test can see which voices would be sounding.
#include <map>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    struct Voice {
        std::string clip;
        VoiceSettings settings;
        bool paused = false;
    };

    [[nodiscard]] std::string_view Name() const override { return "silent"; }
    void Start(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override { voices_.erase(voice); }
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Update(VoiceId voice, const VoiceSettings& settings) override;

    // Voices started and not stopped (paused ones included).
    [[nodiscard]] const std::map<VoiceId, Voice>& Voices() const { return voices_; }
    [[nodiscard]] int StartCount() const { return starts_; }

private:
    std::map<VoiceId, Voice> voices_;
    int starts_ = 0;
};

}  // namespace engine
