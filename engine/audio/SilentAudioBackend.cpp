/*
 * Records voice state in a map instead of producing sound; pausing, resuming or updating an id
 * that is not in the map does nothing.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace engine {

void SilentAudioBackend::Start(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings) {
    // Starting an id already in the map replaces its entry, which also clears a pause.
    voices_[voice] = Voice{clip.name(), settings, false};
    ++starts_;
}

void SilentAudioBackend::Pause(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = true;
}

void SilentAudioBackend::Resume(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
}

void SilentAudioBackend::Update(VoiceId voice, const VoiceSettings& settings) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.settings = settings;
}

}  // namespace engine
