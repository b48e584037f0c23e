#pragma once
// The timeline both finishing moves share, on both sides: charge while the
// preparation and aura effects appear (the opponent may dash in meanwhile),
// optionally teleport next to the opponent, launch one skill object, then wait
// for the skill's messages; a beam clash is pushed by taps (player) or by the
// AI's rhythm (opponent). The four concrete states only pick their record,
// their entry test and their losing hit.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/pool/PooledHandle.h"
#include "game/fighters/BasicState.h"
#include "game/fighters/HitData.h"
#include "game/fighters/StateData.h"

namespace game {

class BaseCharacter;
class BaseSkill;

class UltimateMoveStateBase : public BasicState {
public:
    static constexpr float kOpponentSlowMotion = 0.3f;
    static constexpr float kResetViewLead = 0.2f;
    static constexpr float kMaxOpponentPushGap = 0.4f;
    static constexpr int kFxPoolLimit = 5;

    // ---- what the tests and the design data read ----
    // The record the move reads: the concrete state's own, as loaded.
    [[nodiscard]] const FinishingMoveData& timeline() const { return *data_; }
    [[nodiscard]] float runStateTime() const { return _runStateTime; }
    [[nodiscard]] bool isSpawnProjectile() const { return _isSpawnProjectile; }
    [[nodiscard]] bool hitUltimateMove() const { return _hitUltimateMove; }
    [[nodiscard]] bool startedCinematic() const { return _cinematic; }
    [[nodiscard]] int launches() const { return _launches; }
    [[nodiscard]] BaseSkill* superSkill() const;
    // The projectile this entry uses (the rank-up one for the player when asked).
    [[nodiscard]] const Projectile& ChosenProjectile() const;

    void EnterState() override;
    void ReloadState(const ReloadStateParam* param) override;
    void ExcuseState() override;
    void CheckNextState() override;
    void ExitState() override;
    [[nodiscard]] bool CanEnterState() override;

protected:
    UltimateMoveStateBase(StateID id, BaseCharacter& fighter, bool isPlayer, bool isUltra)
        : BasicState(id), fighter_(fighter), isPlayer_(isPlayer), isUltra_(isUltra) {}

    // Reads the concrete state's record from now on and fills the effect pools.
    void Load(const UltimateMoveData& record);
    void Load(const UltraMoveData& record);
    // The record the fighter is hit with when it loses the clash.
    [[nodiscard]] virtual HitDataIndexName LosingHit() const = 0;

    BaseCharacter& fighter_;

private:
    void EnterPlayer();
    void EnterOpponent();
    // The final boss level or the tutorial without its interface.
    [[nodiscard]] static bool CinematicLevel();
    void SpawnFx(const ParticleEffect& fx, std::vector<engine::PooledHandle>& keep);
    void UpdateFlashMove(float dt);
    void SpawnProjectile();
    void ReturnHeld(std::vector<engine::PooledHandle>& held);
    [[nodiscard]] engine::Vec2 FlashTarget() const;

    void LoadPools();
    // Only the ultimate's record has a timed teleport; only the ultra's aims its skill.
    [[nodiscard]] float flashTime() const { return ultimate_ != nullptr ? ultimate_->flashTime : 0.0f; }
    [[nodiscard]] bool rightProjectile() const { return ultra_ != nullptr && ultra_->rightProjectile; }

    bool isPlayer_;
    bool isUltra_;
    // The record read: the concrete state's `stateData` (it lives as long as this state).
    inline static const FinishingMoveData kNoRecord{};
    const FinishingMoveData* data_ = &kNoRecord;
    const UltimateMoveData* ultimate_ = nullptr;
    const UltraMoveData* ultra_ = nullptr;
    float _runStateTime = 0;
    std::vector<engine::PooledHandle> prepareFxSpawn;
    std::vector<engine::PooledHandle> auraFxSpawn;
    bool _isSpawnProjectile = false;
    int spawnPrepareFxIndex = 0;
    int spawnAuraFxIndex = 0;
    engine::Vec2 atkDirection{};
    bool _hitUltimateMove = false;
    engine::PooledHandle superSkill_;
    // Player.
    float timeResetView = 0;
    bool resetView = false;
    bool alerted_ = false;
    // Opponent.
    float _pushUltimateMoveSpd = -1;
    // Whether this entry started the cinematic (slow motion, focus, highlight):
    // decided once at the start so the launch and the exit undo exactly that.
    bool _cinematic = false;
    // The timed teleport of the player's ultimate.
    bool flashMoving_ = false;
    float flashElapsed_ = 0;
    engine::Vec2 flashFrom_{};
    engine::Vec2 flashTo_{};
    int _launches = 0;
};

}  // namespace game
