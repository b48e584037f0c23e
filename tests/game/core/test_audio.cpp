/*
 * Checks that the sound and music settings reach the audio sources, both for the shared manager's
 * interface sounds and music and for the handle a fighter carries. The fixture initialises
 * DataManager and steps the world once, because the manager has no sources to play before that
 * step. The tests then change settings or request sounds and read the result from the sources
 * themselves: playing, paused, looping and volume.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/core/AudioHandle.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"

using namespace game;

namespace {
class Audio : public ::testing::Test {
protected:
    // Declared before `audio`, so the world already exists when the manager is first fetched.
    engine::World world;
    AudioManager& audio = AudioManager::I();
    void SetUp() override {
        DataManager::I().Init(nullptr);
        world.Step();  // the manager's first step makes its sources
    }
    // Returns the first entry with the id and throws if there is none, so a missing sound fails
    // the test. The reference points into audio.sounds and does not survive a change to that
    // list's size.
    const MenuSound& Sound(MenuSoundIndex id) {
        for (const auto& s : audio.sounds)
            if (s.soundIndex == id) return s;
        throw std::logic_error("no such sound");
    }
};
}  // namespace

TEST_F(Audio, InterfaceSoundsFollowTheSoundSetting) {
    DataManager::I().SetSoundOn(false);
    audio.PlaySound(MenuSoundIndex::CLICK);
    EXPECT_FALSE(Sound(MenuSoundIndex::CLICK).source->isPlaying());
    DataManager::I().SetSoundOn(true);
    audio.PlaySound(MenuSoundIndex::CLICK);
    EXPECT_TRUE(Sound(MenuSoundIndex::CLICK).source->isPlaying());
    EXPECT_FLOAT_EQ(Sound(MenuSoundIndex::CLICK).source->volume(), 0.7f);
}

TEST_F(Audio, OnlyTheFirstEntryOfAnIdPlays) {
    // The id doubles as the index into the list here. The copy at the end gets a null source, so
    // the play request must stop at the first match and not go on to the duplicate.
    audio.sounds.push_back(audio.sounds[static_cast<std::size_t>(MenuSoundIndex::CLICK)]);
    audio.sounds.back().source = nullptr;
    audio.PlaySound(MenuSoundIndex::CLICK);
    EXPECT_TRUE(audio.sounds[static_cast<std::size_t>(MenuSoundIndex::CLICK)].source->isPlaying());
}

TEST_F(Audio, MusicSwitchesTracksAndRemembersTheCurrentOne) {
    audio.PlayMusic(MusicIndex::MENU);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.PlayMusic(MusicIndex::BATTLE);
    EXPECT_EQ(audio.currentMusic, MusicIndex::BATTLE);
    EXPECT_FALSE(audio.musics[0].source->isPlaying());
    EXPECT_TRUE(audio.musics[3].source->isPlaying());
    EXPECT_TRUE(audio.musics[3].source->loop());
    audio.StopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    // Without an argument it plays currentMusic, which StopMusic left at BATTLE.
    audio.PlayMusic();
    EXPECT_TRUE(audio.musics[3].source->isPlaying());

    DataManager::I().SetMusicOn(false);
    audio.PlayMusic(MusicIndex::TOURNAMENT);
    EXPECT_EQ(audio.currentMusic, MusicIndex::BATTLE);  // unchanged while music is off
    audio.currentMusic = MusicIndex::None;
    EXPECT_FALSE(audio.isMusicPlaying());  // no failure reaches the caller
}

TEST_F(Audio, AFighterMadeWhileSoundIsOffStaysSilent) {
    const std::vector<SoundData> list = {{SoundIndex::ATK_1, "ATK_1"}, {SoundIndex::KI_CHARGE_LOOP, "KI_CHARGE_LOOP", 0.7f, 1.0f, true}};
    DataManager::I().SetSoundOn(false);
    auto& silent = world.CreateObject("Silent").AddComponent<AudioHandle>();
    // The setting is read when the handle is set up: with sound off no sources are made, so
    // turning sound on later cannot give this fighter a voice.
    silent.InitAudio(list);
    DataManager::I().SetSoundOn(true);
    silent.PlaySound(SoundIndex::ATK_1);
    EXPECT_TRUE(silent.isMute);
    EXPECT_TRUE(silent.sounds.empty());

    auto& fighter = world.CreateObject("Hero").AddComponent<AudioHandle>();
    fighter.InitAudio(list);
    ASSERT_EQ(fighter.sounds.size(), 2u);
    EXPECT_EQ(fighter.sounds[0].source->gameObject().name(), "Hero_sound_0");
    fighter.PlaySound(SoundIndex::ATK_1);
    fighter.PlaySound(SoundIndex::KI_CHARGE_LOOP);
    fighter.PauseSound(SoundIndex::ATK_1);  // pauses every sound of the handle
    EXPECT_TRUE(fighter.sounds[0].source->isPaused());
    EXPECT_TRUE(fighter.sounds[1].source->isPaused());
    fighter.ResumeSound(SoundIndex::None);
    EXPECT_TRUE(fighter.sounds[1].source->isPlaying());
    fighter.StopSoundSmooth(SoundIndex::KI_CHARGE_LOOP);
    world.StepFrames(30);
    EXPECT_FALSE(fighter.sounds[1].source->isPlaying());
}

TEST_F(Audio, PlayingOneSoundLeavesAnotherSoundsSmoothStopRunning) {
    const std::vector<SoundData> list = {{SoundIndex::ATK_1, "ATK_1"}, {SoundIndex::KI_CHARGE_LOOP, "KI_CHARGE_LOOP", 0.7f, 1.0f, true}};
    auto& fighter = world.CreateObject("Hero").AddComponent<AudioHandle>();
    fighter.InitAudio(list);
    fighter.PlaySound(SoundIndex::KI_CHARGE_LOOP);
    fighter.StopSoundSmooth(SoundIndex::KI_CHARGE_LOOP);
    // Five frames land in the middle of the fade. The 40 that follow let it finish, which it could
    // not do if playing the attack had cancelled it.
    world.StepFrames(5);
    fighter.PlaySound(SoundIndex::ATK_1);  // an attack during the charge loop's smooth stop
    world.StepFrames(40);
    EXPECT_FALSE(fighter.sounds[1].source->isPlaying());
    EXPECT_FLOAT_EQ(fighter.sounds[0].source->volume(), 0.7f);

    // Playing the fading sound itself cancels its fade: it plays on at full volume.
    fighter.PlaySound(SoundIndex::KI_CHARGE_LOOP);
    fighter.StopSoundSmooth(SoundIndex::KI_CHARGE_LOOP);
    world.StepFrames(5);
    fighter.PlaySound(SoundIndex::KI_CHARGE_LOOP);
    world.StepFrames(40);
    EXPECT_TRUE(fighter.sounds[1].source->isPlaying());
    EXPECT_FLOAT_EQ(fighter.sounds[1].source->volume(), 0.7f);
}
