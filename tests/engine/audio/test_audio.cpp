/*
 * Checks that audio sources start, pause, stop and end when they should, and that clips are
 * generated or read from disk as expected. The playback tests share a fixture whose silent backend
 * keeps a list of voices instead of making sound. A test plays a source, steps the world by a
 * number of frames, and compares the source's own state with the voices the backend holds. The
 * clip tests mostly call the synthesiser directly, since its results depend on the name alone. The
 * last one goes through the audio system, to show that a readable file wins over a generated clip.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// A clip of exactly `seconds` at 100 samples a second, so lengths are round.
std::shared_ptr<const AudioClip> ClipOf(float seconds, std::string name = "tone") {
    // The length is seconds times 100, cut to whole samples: 0.5 s gives 50 samples, all at half
    // level.
    return std::make_shared<AudioClip>(std::move(name), 100,
                                       std::vector<float>(static_cast<std::size_t>(seconds * 100), 0.5f));
}

// The members below are set up before the constructor's body runs, in the order they are declared,
// so system and source already exist when the backend and the clip are put in.
class Audio : public ::testing::Test {
protected:
    Audio() {
        auto silent = std::make_unique<SilentAudioBackend>();
        // The raw pointer is taken before the move, as silent is null afterwards. The system then
        // owns the backend, and the pointer is good only while it keeps that one.
        backend = silent.get();
        system.SetBackend(std::move(silent));
        source.SetClip(ClipOf(0.5f));  // 30 frames
    }
    World world;
    AudioSystem& system = world.Service<AudioSystem>();
    SilentAudioBackend* backend = nullptr;
    AudioSource& source = world.CreateObject("speaker").AddComponent<AudioSource>();
};

TEST_F(Audio, ANonLoopingClipStopsOnceItsLengthHasPassed) {
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(backend->Voices().size(), 1u);
    // 29 frames are 0.483 s of the 0.5 s clip, so the source still plays; the 30th frame reaches
    // the end.
    world.StepFrames(29);
    EXPECT_TRUE(source.isPlaying());
    world.StepFrames(1);
    EXPECT_FALSE(source.isPlaying());
    // The voice has to be gone from the backend too, or finished sounds would pile up there.
    EXPECT_TRUE(backend->Voices().empty());
    EXPECT_EQ(system.PlayingCount(), 0);
}

TEST_F(Audio, ALoopingClipKeepsPlayingAndWrapsItsTime) {
    source.SetLoop(true);
    source.Play();
    // 45 frames are 0.75 s. One full pass of 0.5 s is taken off, which leaves 0.25 s.
    world.StepFrames(45);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.25f, 1e-3f);
}

TEST_F(Audio, PauseHoldsTheTimeAndResumeGoesOn) {
    source.Play();
    world.StepFrames(10);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    // A paused source keeps its voice, marked as paused, so Resume can go on with it.
    EXPECT_TRUE(backend->Voices().begin()->second.paused);
    // Far longer than the clip, so a pause that still counted time would have ended it.
    world.StepFrames(100);
    EXPECT_NEAR(source.time(), 10.0f / 60.0f, 1e-4f);
    source.Resume();
    EXPECT_TRUE(source.isPlaying());
    // The 10 frames before the pause count: 19 more make 29, and one further frame ends the clip.
    world.StepFrames(19);
    EXPECT_TRUE(source.isPlaying());
    world.StepFrames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(Audio, StopAndPlayAgainStartFromTheBeginning) {
    source.Play();
    world.StepFrames(20);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    source.Resume();  // nothing to resume after a stop
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    world.StepFrames(20);
    source.Play();  // from the start again
    // Without a restart the source would be at 49 frames here, long past its 30.
    world.StepFrames(29);
    EXPECT_TRUE(source.isPlaying());
    // Each of the three Play calls starts a voice, and the check below shows that the last one
    // replaced its forerunner instead of sounding over it.
    EXPECT_EQ(backend->StartCount(), 3);
    EXPECT_EQ(backend->Voices().size(), 1u);
}

TEST_F(Audio, PitchScalesTheLength) {
    source.SetPitch(2);
    source.Play();
    // At double pitch the clip lasts 0.25 s, which is 15 frames.
    world.StepFrames(14);
    EXPECT_TRUE(source.isPlaying());
    world.StepFrames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(Audio, GameTimeScaleDoesNotSlowSound) {
    // Sound runs on real time: with the game stopped, the clip still ends after its 30 frames.
    world.SetTimeScale(0);
    source.Play();
    world.StepFrames(30);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(Audio, MutedSourcesPlayOnSilentlyAndVolumeIsClamped) {
    source.SetMute(true);
    source.SetVolume(3);
    EXPECT_EQ(source.volume(), 1.0f);
    source.SetVolume(-1);
    EXPECT_EQ(source.volume(), 0.0f);
    source.SetVolume(0.7f);
    source.Play();
    // Changed after Play on purpose, as the new master volume must reach voices that are already
    // running.
    system.SetMasterVolume(0.5f);
    ASSERT_EQ(backend->Voices().size(), 1u);
    const VoiceSettings& sent = backend->Voices().begin()->second.settings;
    EXPECT_TRUE(sent.mute);
    // The source's 0.7 times the master's 0.5. Muting is sent as a separate flag and leaves the
    // volume as it is.
    EXPECT_NEAR(sent.volume, 0.35f, 1e-6f);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(Audio, DisablingOrDestroyingStopsTheSource) {
    source.SetLoop(true);
    source.Play();
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(backend->Voices().empty());
    LogCapture log;
    source.Play();  // refused while inactive
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(log.Contains("disabled audio source"));
    source.gameObject().SetActive(true);
    source.Play();
    world.Destroy(source.gameObject());
    // The step lets the destruction take place before the voices are counted. The source reference
    // must not be used from here on.
    world.Step();
    EXPECT_TRUE(backend->Voices().empty());
    EXPECT_EQ(system.PlayingCount(), 0);
}

TEST_F(Audio, ChangingTheClipStopsTheOldOne) {
    source.Play();
    source.SetClip(ClipOf(1.0f, "other"));
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    // The new clip is heard only after another Play; changing it stops the source and does not
    // carry on with the new sound.
    EXPECT_EQ(backend->Voices().begin()->second.clip, "other");
}

TEST_F(Audio, APlayWithNoClipDoesNothing) {
    source.SetClip(nullptr);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
}

// ---------------------------------------------------------------- clips

TEST(ClipSynth, GuessesTheKindFromTheName) {
    struct Case {
        const char* name;
        ClipKind kind;
    };
    // The words may stand anywhere in the name and in either case, and numbers after them do not
    // matter. An empty name falls back to a blip.
    const std::vector<Case> cases = {
        {"music_MENU", ClipKind::Tune},      {"BATTLE_music", ClipKind::Tune},   {"KI_CHARGE_LOOP", ClipKind::Charge},
        {"HIT_3", ClipKind::Hit},            {"ATK_1", ClipKind::Hit},           {"TELEPORT", ClipKind::Whoosh},
        {"jump", ClipKind::Whoosh},          {"GROUND_SMASH", ClipKind::Explosion}, {"FINAL_SKILL_LAUNCH", ClipKind::Explosion},
        {"CLICK", ClipKind::Blip},           {"COIN", ClipKind::Blip},           {"", ClipKind::Blip},
    };
    for (const Case& c : cases) EXPECT_EQ(ClipSynth::GuessKind(c.name), c.kind) << c.name;
}

TEST(ClipSynth, SameNameSameSamplesAndDifferentNamesDiffer) {
    const std::vector<std::string> names = {"CLICK", "BACK", "COIN", "SPIN", "HIT_1", "HIT_2", "ATK_1",
                                            "TELEPORT", "JUMP", "GROUND_SMASH", "KI_CHARGE_LOOP",
                                            "music_MENU", "music_BATTLE"};
    // Holds whole sample lists, so its size equals the number of names only if no two clips are
    // alike. HIT_1 and HIT_2 must differ too, although they are of the same kind.
    std::set<std::vector<float>> distinct;
    for (const std::string& name : names) {
        const AudioClip a = ClipSynth::Generate(name);
        const AudioClip b = ClipSynth::Generate(name);
        // The same name must give the same samples each time, so nothing random from outside the
        // name may go into a clip.
        EXPECT_EQ(a.samples(), b.samples()) << name;
        EXPECT_EQ(a.name(), name);
        EXPECT_GT(a.length(), 0.04f) << name;
        float peak = 0;
        // The largest distance from zero, as a wave may swing further down than up.
        for (float v : a.samples()) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.2f) << name << " must be audible";
        EXPECT_LE(peak, 1.0f) << name;
        distinct.insert(a.samples());
    }
    EXPECT_EQ(distinct.size(), names.size());
}

TEST(ClipSynth, TunesLoopAndAreLongerThanEffects) {
    const AudioClip tune = ClipSynth::Generate("music_MENU");
    const AudioClip blip = ClipSynth::Generate("CLICK");
    EXPECT_GT(tune.length(), 4.0f);
    EXPECT_LT(blip.length(), 0.5f);
    // Every note ends silent, so the seam of the loop does not click.
    EXPECT_LT(std::fabs(tune.samples().back()), 0.02f);
    EXPECT_LT(std::fabs(tune.samples().front()), 0.02f);
}

// Writes a small mono WAV file with 16-bit samples. The numbers go out as they lie in memory,
// which fits the format on a little-endian machine.
void WriteWav(const std::filesystem::path& file, int rate, const std::vector<std::int16_t>& samples) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The size field leaves out the 8 bytes up to its own end: of the 44-byte header 36 remain,
    // plus the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second: one channel of two-byte samples, so 8000 samples a second make 16000.
    u32(static_cast<std::uint32_t>(rate * 2));
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

TEST(AudioClips, AFileReplacesTheMadeUpClipAndClipsAreKept) {
    testsupport::TempDir dir("audio");
    // 4000 samples at 8000 a second last 0.5 s, and 16384 of 32768 reads back as a level of 0.5.
    // Both are checked below.
    WriteWav(dir / "CLICK.wav", 8000, std::vector<std::int16_t>(4000, 16384));
    std::ofstream(dir / "BROKEN.wav") << "not a wav";
    World world;
    AudioSystem& system = world.Service<AudioSystem>();
    system.SetAudioFolder(dir.path());
    const auto click = system.Clip("CLICK");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->sampleRate(), 8000);
    EXPECT_NEAR(click->length(), 0.5f, 1e-3f);
    EXPECT_NEAR(click->samples()[100], 0.5f, 1e-3f);
    // Compares pointers, so the second call must return the kept clip and not an equal copy.
    EXPECT_EQ(system.Clip("CLICK"), click);  // made once

    LogCapture log;
    const auto broken = system.Clip("BROKEN");
    ASSERT_TRUE(broken);
    // An unreadable file is logged, and the name then gets the same clip it would have without a
    // file.
    EXPECT_EQ(broken->samples(), ClipSynth::Generate("BROKEN").samples());
    EXPECT_TRUE(log.Contains("BROKEN.wav"));
    EXPECT_EQ(system.Clip("HIT_1")->samples(), ClipSynth::Generate("HIT_1").samples());
}

}  // namespace
