#pragma once
// The component that makes a scene object a fighter. Both combatants derive
// from it: PlayerControl (touch controls) and NpcControl (the opponent AI).
// It owns health and KI, the power levels (one stats record each), the link to
// the opponent, the facing, the states and the companions (animation driver,
// effect spawner, sound player, motion controller), and the road of a hit.
//
// Health and KI are never clamped by their setters; callers test the bounds.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/routine/Routine.h"
#include "game/fighters/BasicState.h"
#include "game/fighters/HitData.h"
#include "game/heroes/CharacterInfo.h"

namespace engine {
class Transform;
}

namespace game {

class AudioHandle;
class FighterAnimator;
class FighterEffectSpam;
class FighterMoveController2D;
class GhostEffect;
class Hub;

class BaseCharacter : public engine::Component {
public:
    static constexpr int kComboSlots = 6;  // the first four hold the combo steps 0 to 3
    static constexpr float kSpriteScale = 15;
    // KI never goes beyond this either way, whatever the fighting stats say.
    static constexpr float kMostKi = 1e7f;
    // Skeletons are found by the stats record's animation-set name under here.
    static constexpr const char* kSkeletonFolder = "skeletons/fighters/";

    ~BaseCharacter() override;

    int Level = 0;
    int rankUp = 0;
    engine::Ref<BaseCharacter> _oppenent;
    engine::LayerMask opMask;
    FighterAnimator* animator = nullptr;  // companions on the same object: they die with it
    FighterEffectSpam* effectSpam = nullptr;
    GhostEffect* ghostEffect = nullptr;
    AudioHandle* audioHandle = nullptr;
    FighterMoveController2D* moveHandler = nullptr;
    std::vector<CharacterInfo> levelPowerInfo;
    int currentPowerLevel = 0;
    engine::Transform* bodyTrans = nullptr;
    bool isStrongSkill = false;
    bool isIEDead = false;
    engine::Transform* tmpTrans = nullptr;
    engine::Transform* _trans = nullptr;
    bool isFacingRight = true;
    bool canBeAtkCombo = true;
    bool canBeDashAtk = false;
    bool canCounterAtk = false;
    bool trainingMode = false;
    bool _isPause = false;
    engine::Ref<Hub> hub;
    int maxHP = 0;
    float maxKI = 0;
    int def = 0;
    HitDataIndexName currentHitDataIndex = HitDataIndexName::NONE;
    bool LockUltraSkill = false;

    // The states. Each move is one class both sides share; each side fills the
    // slots in MakeFSM with its own small classes over them, which add its
    // transitions (a slot a side does not fill stays empty).
    std::unique_ptr<BasicState> idleState, moveState, dashState, blockState, counterState, chargeEnergyState,
        normalMoveState, ultimateMoveState, ultraMoveState, superMoveState, hitNormalState, hitHardState, deadState,
        winState;
    std::array<std::unique_ptr<BasicState>, kComboSlots> atkComboState;

    // ---- derived ----
    [[nodiscard]] const CharacterInfo& currentPowerData() const;
    [[nodiscard]] CharacterInfo& currentPowerData();
    [[nodiscard]] const CharacterInfo& previousPowerData() const;
    [[nodiscard]] bool isMaxPowerLevel() const {
        return currentPowerLevel >= static_cast<int>(levelPowerInfo.size()) - 1;
    }
    [[nodiscard]] bool showPowerAura() const { return currentPowerLevel > 0; }
    [[nodiscard]] bool isDead() const { return _isDead; }
    [[nodiscard]] StateID stateID() const { return currentState_ ? currentState_->ID() : StateID::NullStateID; }
    [[nodiscard]] BasicState* currentState() const { return currentState_; }
    [[nodiscard]] bool isTraining() const { return trainingMode; }
    [[nodiscard]] int MaxHP() const { return maxHP; }
    [[nodiscard]] int HP() const { return _hp; }
    void SetHP(int value);
    [[nodiscard]] float KI() const { return _ki; }
    void SetKI(float value);
    [[nodiscard]] bool Flip() const;
    [[nodiscard]] engine::Vec2 Up() const;
    [[nodiscard]] BaseCharacter* opponent() const { return _oppenent.get(); }

    // ---- the fighter's virtual operations, in the order of their slots ----
    // Health partly restored, dead flags cleared; the battle restarts the fight.
    virtual void Reborn();
    // Made by the battle with the stats records of the fighter's power levels.
    virtual void InitFighter(std::vector<CharacterInfo> levels) { (void)levels; }
    virtual void StartFight() {}
    virtual void PlayAnimation(const std::string& name);
    virtual void PlaySound(SoundIndex id);
    // A blow (melee or skill) reaches this fighter at `point`.
    virtual void OnGetHit(const HitData& hit, engine::Vec3 point);
    // This fighter's attack box found the opponent's body at `point`.
    virtual void hitOpponent(engine::Vec3 point);
    // Health fell below 1; the sides run their death sequence and call this last.
    virtual void OnDead();
    virtual void OnWin() {}
    virtual void OnPause() {}
    virtual void OnResume() {}
    // The player's changes of state reach the opponent's AI through this.
    virtual void AlertAI(StateID id) { (void)id; }
    virtual void AlertUltimateMove() {}

    // ---- what the states both sides share ask of the side ----
    // The current power level's KI maximum (the opponent's records have their own rule).
    [[nodiscard]] virtual float LevelMaxKI() const;
    // A blow restarts a hit reaction: the opponent's AI drops what it had pending.
    virtual void DropPendingAction() {}
    // A state's work is over: back to idle (the opponent's AI also ends its task).
    virtual void EndCurrentAction() { ChangeState(idleState.get()); }

    // ---- the state machine ----
    // Refused once the fighter is dead; an empty slot changes nothing.
    void ChangeState(BasicState* next);
    [[nodiscard]] bool CanEnter(BasicState* state) const { return state != nullptr && state->CanEnterState(); }

    // ---- offered to the battle and the skills ----
    void SetTraining(bool on) { trainingMode = on; }
    void SetHitDataIndex(HitDataIndexName index) { currentHitDataIndex = index; }
    [[nodiscard]] const HitData* GetHitData(HitDataIndexName index) const;
    [[nodiscard]] engine::Vec3 CalculatorSpawnPos(engine::Vec3 offset);
    [[nodiscard]] engine::Vec3 CalculatorSpawnPosition(engine::Vec3 offset) { return CalculatorSpawnPos(offset); }
    void OnRightBody();
    void RecoveryKI() { SetKI(_ki + 5); }
    void ChangeAnimationController(const std::string& skin);

    // ---- facing and directions ----
    void UpdateFacingEnemy();
    void UpdateFacingEnemy(engine::Vec2 direction);
    void ForceFacingEnemy();
    void StopFacingEnemy();
    [[nodiscard]] engine::Vec2 GetAtkDirection() const;
    [[nodiscard]] engine::Vec2 GetOpDirection() const;

    // ---- the road of a hit (the target's side) ----
    void OnGetNormalHit(const HitData& hit, engine::Vec3 point);
    void OnGetHardHit(const HitData& hit, engine::Vec3 point);
    void OnGetBrokenHit(const HitData& hit, engine::Vec3 point);
    // Takes the damage of a blow (nothing in training; see the sides).
    virtual void OnGetDame(const HitData& hit, bool blocked) = 0;

    // Next power level: called by the charge state when a transformation completes.
    virtual void PowerUpLevel() = 0;

    // Text for the state dump.
    [[nodiscard]] std::string DumpLine() const;

protected:
    // The steps both sides share when they are made.
    void MakeFighter(const std::string& namePrefix);
    // Both sides' state data load, then the hit effects' pools.
    void LoadStateData();
    // The next power level: false (staying on the last) when there is none.
    [[nodiscard]] bool StepPowerLevel();
    // What both sides do last on a power-up: defence, state data, sounds.
    void FinishPowerUp();
    // Each sound takes the new power level's entry at the same position.
    void ReloadSounds();
    // Every sound of the fighter (the sound player pauses them all whatever it is asked).
    void PauseSounds(bool pause);
    // Starts the death sequence once per life.
    void BeginDeathSequence();
    // The side's death sequence (a step-wise routine); it calls the base OnDead last.
    virtual engine::Routine DeathSequence() = 0;
    // After every accepted change of state (the player's side alerts the opponent's AI).
    virtual void OnStateChanged(StateID id) { (void)id; }
    // A blow with a direction was taken (the player's side may vibrate the device).
    virtual void OnHitFeedback() {}
    void SetFacing(bool right, bool storeFacing);

    bool _isDead = false;
    int _hp = 0;
    float _ki = 0;
    BasicState* currentState_ = nullptr;
    NullState nullState_;

private:
    void SetHitReaction(BasicState* state, const HitData& hit);
    // A counter's reply is itself never countered, so two countering fighters cannot recurse.
    void ReceiveHit(const HitData& hit, engine::Vec3 point, bool counterReply);
    void OnGetReactingHit(const HitData& hit, engine::Vec3 point, BasicState* reaction, bool spawnCounterFx,
                          bool counterReply);
};

}  // namespace game
