#pragma once
// The player's fighter, driven by the touch controls. Every frame it refreshes
// the skill-button locks, reads the input, then runs its state; each change of
// state alerts the opponent's AI.
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/InputManager.h"

namespace game {

class PlayerControl : public BaseCharacter {
public:
    InputManager inputCtr;

    void InitFighter(std::vector<CharacterInfo> levels) override;
    void StartFight() override;
    void OnDead() override;
    void OnWin() override;
    void OnPause() override;
    void OnResume() override;
    void OnGetDame(const HitData& hit, bool blocked) override;
    void PowerUpLevel() override;

    // The four skill-button locks, from whether each move could start now.
    void UpdateInputNote();

    // The transitions idle and move share, in their order: block, charge, the
    // KI skill (a refused one ends the tests), ultimate, ultra, combo step 0.
    // True when the tests of this frame are over.
    bool TrySharedInputs();
    // The skill group: KI skill, ultimate, ultra, each when it can be entered.
    bool TrySkillGroup();
    // A medium haptic impulse when the player allows vibration.
    void VibrateMedium();

protected:
    void Update() override;
    engine::Routine DeathSequence() override;
    void OnStateChanged(StateID id) override;
    void OnHitFeedback() override;

private:
    void MakeFSM();
    void LoadLevelPower();
};

}  // namespace game
