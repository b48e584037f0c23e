#pragma once
// A fighter's own sound player: attack, hit and skill sounds. It reads the
// sound setting once, when the fighter is made: a fighter made while sound
// is off stays silent for its whole fight.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class AudioSource;
}

namespace game {

enum class SoundIndex : int {
    None = 0, TELEPORT = 1, KI_CHARGE_START = 2, KI_CHARGE_LOOP = 3, JUMP = 4, ATK_1 = 5, ATK_2 = 6, ATK_3 = 7,
    HIT_1 = 8, HIT_2 = 9, HIT_3 = 10, HIT_4 = 11, HIT_5 = 12, NORMAL_SKILL = 13, FINAL_SKILL_CHARGE = 14,
    FINAL_SKILL_LAUNCH = 15, TRANSFORM = 16, COUNTER = 17, GROUND_SMASH = 18,
};

struct SoundData {
    SoundIndex soundIndex = SoundIndex::None;
    std::string clip;
    float volume = 0.7f;
    float pitch = 1.0f;
    bool isLoop = false;

    template <class V>
    void Fields(V& v) {
        v("soundIndex", soundIndex);
        v("clip", clip);
        v("volume", volume);
        v("pitch", pitch);
        v("isLoop", isLoop);
    }
};

struct Sound {
    SoundData soundData;
    engine::AudioSource* source = nullptr;
};

class AudioHandle : public engine::Component {
public:
    static constexpr float kSmoothStopSeconds = 0.4f;

    std::vector<Sound> sounds;
    bool isMute = false;

    void InitAudio(const std::vector<SoundData>& list);
    // Entry i takes list[i] (new clip and loop flag on the same source).
    void LoadAudio(const std::vector<SoundData>& list);
    void PlaySound(SoundIndex id);
    void StopSound(SoundIndex id);
    void StopSoundSmooth(SoundIndex id);
    // Pause or resume every sound of the handle, whatever the id.
    void PauseSound(SoundIndex id);
    void ResumeSound(SoundIndex id);

private:
    Sound* Find(SoundIndex id);
    engine::Routine FadeOut(engine::Ref<engine::AudioSource> source);
    // A running smooth stop and the source it fades; a new play of that
    // source cancels only its own fade.
    struct Fade {
        engine::AudioSource* source = nullptr;
        engine::RoutineHandle routine;
    };
    std::vector<Fade> fades_;
};

}  // namespace game
