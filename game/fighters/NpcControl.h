#pragma once
// The computer's fighter, driven by its AI: its states ask the AI whenever
// they may leave, and the alerts the player raised this frame are cleared at
// the end of its step.
#include "game/fighters/BaseCharacter.h"

namespace game {

class AIControl;

class NpcControl : public BaseCharacter {
public:
    int currentAtkIndex = 0;
    AIControl* aiControl = nullptr;  // on the same object
    bool isBoosterPower = false;  // the player bought the damage booster for this fight

    void InitFighter(std::vector<CharacterInfo> levels) override;
    void StartFight() override;
    void OnDead() override;
    void OnWin() override;
    void OnPause() override;
    void OnResume() override;
    void AlertAI(StateID id) override;
    void AlertUltimateMove() override;
    void OnGetDame(const HitData& hit, bool blocked) override;
    void PowerUpLevel() override;
    [[nodiscard]] float LevelMaxKI() const override;
    void DropPendingAction() override;
    void EndCurrentAction() override;
    void SetAtkIndex(int index) { currentAtkIndex = index; }
    // The player revived: what the AI had pending is dropped and the opponent stands in idle.
    void ResetForRevive();

protected:
    void Update() override;
    engine::Routine DeathSequence() override;

private:
    void MakeFSM();
    void LoadLevelPower();
    [[nodiscard]] std::string OpponentSkin() const;
};

}  // namespace game
