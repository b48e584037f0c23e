/*
 * Builds the default sound and music lists from two name tables, gives each entry an audio source
 * once, and plays by identifier. PlaySound and PlayMusic check their setting first and then make
 * the sources on demand, so they also work before Start has run. currentMusic links the music
 * calls: StopMusic and isMusicPlaying look only at that track.
 */
#include "game/core/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "game/core/DataManager.h"

namespace game {
namespace {

// The order must follow MenuSoundIndex, because a name's position becomes its identifier: BACK at
// 0 gets the clip ui_BACK. A name put in the middle would shift all those after it.
constexpr const char* kSoundNames[] = {"BACK",   "FIGHT",     "READY",     "KO",      "CLICK",         "CHOOSE",
                                       "SPIN",   "UPGRADE",   "UNLOCK",    "OPEN_CHEST", "YOU_WIN",    "YOU_LOSE",
                                       "STAR_0", "STAR_1",    "STAR_2",    "POPUP_WIN",  "POPUP_LOSE", "OPEN_CARD",
                                       "COIN",   "OPEN_CARD_FREE", "HIT_FINAL", "CHAR_SELECTED"};
// The same rule holds for MusicIndex: BATTLE at 3 gets music_BATTLE.
constexpr const char* kMusicNames[] = {"MENU", "WORLDMAP", "PREPARE", "BATTLE", "TOURNAMENT", "GAME_2", "GAME_3"};

}  // namespace

std::vector<MenuSound> AudioManager::DefaultSounds() {
    std::vector<MenuSound> list;
    for (int i = 0; i < static_cast<int>(std::size(kSoundNames)); ++i)
        list.push_back({static_cast<MenuSoundIndex>(i), std::string("ui_") + kSoundNames[i]});
    return list;
}

std::vector<Music> AudioManager::DefaultMusics() {
    std::vector<Music> list;
    for (int i = 0; i < static_cast<int>(std::size(kMusicNames)); ++i)
        list.push_back({static_cast<MusicIndex>(i), std::string("music_") + kMusicNames[i]});
    return list;
}

void AudioManager::Awake() { world().DontDestroyOnLoad(gameObject()); }

void AudioManager::MakeSources() {
    // Start and both play calls lead here, and a second pass would make a duplicate set of
    // children. Entries added to the lists afterwards get no source from here, and the play calls
    // skip them.
    if (made_) return;
    made_ = true;
    engine::World& w = world();
    auto& audio = w.Service<engine::AudioSystem>();
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        auto& child = w.CreateObject("sound_" + std::to_string(i), &gameObject());
        sounds[i].source = &child.AddComponent<engine::AudioSource>();
        sounds[i].source->SetClip(audio.Clip(sounds[i].clip));
    }
    for (std::size_t i = 0; i < musics.size(); ++i) {
        auto& child = w.CreateObject("music_" + std::to_string(i), &gameObject());
        musics[i].source = &child.AddComponent<engine::AudioSource>();
        musics[i].source->SetClip(audio.Clip(musics[i].clip, engine::ClipKind::Tune));
        musics[i].source->SetLoop(true);
    }
}

void AudioManager::PlaySound(MenuSoundIndex id) {
    if (!DataManager::I().isSoundOn()) return;
    MakeSources();
    for (auto& entry : sounds) {
        if (entry.soundIndex != id || entry.source == nullptr) continue;
        entry.source->SetVolume(entry.volume);
        entry.source->SetPitch(entry.pitch);
        entry.source->Play();
        return;
    }
}

void AudioManager::PlayMusic(MusicIndex id) {
    // With music off nothing changes: a track already playing goes on and currentMusic keeps its
    // value.
    if (!DataManager::I().isMusicOn()) return;
    MakeSources();
    // Has to come while currentMusic still names the old track, since StopMusic finds it by that.
    // Asking for the track already playing therefore stops it and plays it again.
    StopMusic();
    for (auto& entry : musics) {
        if (entry.musicIndex != id || entry.source == nullptr) continue;
        entry.source->SetVolume(entry.volume);
        entry.source->SetPitch(entry.pitch);
        entry.source->Play();
        // Set only when a track was found; an unknown identifier leaves silence and the old value.
        currentMusic = id;
        return;
    }
}

void AudioManager::StopMusic() {
    for (auto& entry : musics) {
        if (entry.musicIndex == currentMusic && entry.source != nullptr) {
            entry.source->Stop();
            return;
        }
    }
}

bool AudioManager::isMusicPlaying() const {
    // The identifier serves directly as the list index here, not as something to search for, so
    // reordering musics would make this ask the wrong track. None is -1 and fails the range test.
    const int index = static_cast<int>(currentMusic);
    if (index < 0 || index >= static_cast<int>(musics.size())) return false;
    const auto* source = musics[static_cast<std::size_t>(index)].source;
    return source != nullptr && source->isPlaying();
}

}  // namespace game
