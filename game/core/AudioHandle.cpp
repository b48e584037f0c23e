/*
 * Gives each entry its own audio source on a child object, then plays, stops and fades through the
 * first entry with the asked id. InitAudio comes first: it settles isMute, which turns the other
 * public calls into no-ops, and makes the sources that LoadAudio reuses. Smooth stops are kept in
 * fades_ so that a new play of the same source can cancel them.
 */
#include "game/core/AudioHandle.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "game/core/DataManager.h"

namespace game {

void AudioHandle::InitAudio(const std::vector<SoundData>& list) {
    isMute = !DataManager::I().isSoundOn();
    if (isMute) return;
    auto& audio = world().Service<engine::AudioSystem>();
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto& child = world().CreateObject(gameObject().name() + "_sound_" + std::to_string(i), &gameObject());
        auto& source = child.AddComponent<engine::AudioSource>();
        source.SetClip(audio.Clip(list[i].clip));
        source.SetLoop(list[i].isLoop);
        sounds.push_back({list[i], &source});
    }
}

void AudioHandle::LoadAudio(const std::vector<SoundData>& list) {
    if (isMute) return;
    auto& audio = world().Service<engine::AudioSystem>();
    // Entries beyond the existing sources are ignored; with a shorter list the remaining sources
    // keep their old sound.
    for (std::size_t i = 0; i < list.size() && i < sounds.size(); ++i) {
        sounds[i].soundData = list[i];
        sounds[i].source->SetClip(audio.Clip(list[i].clip));
        sounds[i].source->SetLoop(list[i].isLoop);
    }
}

Sound* AudioHandle::Find(SoundIndex id) {
    for (auto& s : sounds)
        if (s.soundData.soundIndex == id) return &s;
    return nullptr;
}

void AudioHandle::PlaySound(SoundIndex id) {
    if (isMute) return;
    Sound* s = Find(id);
    if (s == nullptr) return;
    // Finished fades are dropped on the way. A fade still running on this source must end here, or
    // it would keep lowering the volume set below and then stop the new play.
    std::erase_if(fades_, [&](Fade& fade) {
        if (!fade.routine.IsRunning()) return true;
        if (fade.source != s->source) return false;
        StopCoroutine(fade.routine);
        return true;
    });
    // A completed fade leaves the source at volume 0, so the volume is set again on each play.
    s->source->SetVolume(s->soundData.volume);
    s->source->SetPitch(s->soundData.pitch);
    s->source->Play();
}

void AudioHandle::StopSound(SoundIndex id) {
    if (isMute) return;
    if (Sound* s = Find(id)) s->source->Stop();
}

engine::Routine AudioHandle::FadeOut(engine::Ref<engine::AudioSource> source) {
    const float from = source ? source->volume() : 0.0f;
    for (float t = 0; t < kSmoothStopSeconds;) {
        co_await engine::NextFrame{};
        t += world().deltaTime();
        // The source may have gone during the wait, so it is tested again before use.
        if (!source) co_return;
        // From a volume of 0.8, 0.1 of the 0.4 seconds leaves 0.8 * 0.75 = 0.6.
        source->SetVolume(from * (1.0f - engine::Mathf::Clamp01(t / kSmoothStopSeconds)));
    }
    if (source) source->Stop();
}

void AudioHandle::StopSoundSmooth(SoundIndex id) {
    if (isMute) return;
    Sound* s = Find(id);
    // On an inactive object no fade starts, and the sound is left as it is.
    if (s == nullptr || !gameObject().activeInHierarchy()) return;
    fades_.push_back({s->source, StartCoroutine(FadeOut(engine::Ref<engine::AudioSource>(s->source)))});
}

void AudioHandle::PauseSound(SoundIndex) {
    if (isMute) return;
    for (auto& s : sounds) s.source->Pause();
}

void AudioHandle::ResumeSound(SoundIndex) {
    if (isMute) return;
    for (auto& s : sounds) s.source->UnPause();
}

}  // namespace game
