#pragma once
// The interface sounds and music tracks of the menus and fights, and the
// per-fighter sound player. Settings ("SoundOn", "MusicOn") are the data
// store's and are read at each call (a fighter's handle reads them once).
#include <string>
#include <vector>

#include "game/core/SingletonMono.h"

namespace engine {
class AudioSource;
}

namespace game {

enum class MenuSoundIndex : int {
    None = -1, BACK = 0, FIGHT = 1, READY = 2, KO = 3, CLICK = 4, CHOOSE = 5, SPIN = 6, UPGRADE = 7, UNLOCK = 8,
    OPEN_CHEST = 9, YOU_WIN = 10, YOU_LOSE = 11, STAR_0 = 12, STAR_1 = 13, STAR_2 = 14, POPUP_WIN = 15,
    POPUP_LOSE = 16, OPEN_CARD = 17, COIN = 18, OPEN_CARD_FREE = 19, HIT_FINAL = 20, CHAR_SELECTED = 21,
};

enum class MusicIndex : int { None = -1, MENU = 0, WORLDMAP = 1, PREPARE = 2, BATTLE = 3, TOURNAMENT = 4, GAME_2 = 5, GAME_3 = 6 };

struct MenuSound {
    MenuSoundIndex soundIndex = MenuSoundIndex::None;
    std::string clip;  // a clip name of the audio system
    float volume = 0.7f;
    float pitch = 1.0f;
    engine::AudioSource* source = nullptr;  // made at the first step
};

struct Music {
    MusicIndex musicIndex = MusicIndex::None;
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    engine::AudioSource* source = nullptr;  // made at the first step; loops
};

class AudioManager : public SingletonMono<AudioManager> {
public:
    std::vector<MenuSound> sounds = DefaultSounds();
    std::vector<Music> musics = DefaultMusics();  // entry i has musicIndex i
    MusicIndex currentMusic = MusicIndex::MENU;

    void PlaySound(MenuSoundIndex id);
    void PlayMusic(MusicIndex id);
    void PlayMusic() { PlayMusic(currentMusic); }
    void StopMusic();
    [[nodiscard]] bool isMusicPlaying() const;

    // One entry per identifier, each with a clip of its own name.
    static std::vector<MenuSound> DefaultSounds();
    static std::vector<Music> DefaultMusics();

    // Makes the audio sources (once); the boot asks for music right after.
    void MakeSources();

protected:
    void Awake() override;
    void Start() override { MakeSources(); }

private:
    bool made_ = false;
};

}  // namespace game
