#pragma once
// The battle's scene singleton: builds the arena and both fighters from the
// game state the menus prepared, plays the pre-fight sequence, keeps the
// fight clock, pauses and resumes the fighters, continues the match after a
// revive, brings on the next opponent of a survival run, hands the end of
// the match to the HUD and leaves the battle for the main scene.
#include <optional>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/core/SingletonMono.h"

namespace game {

class BaseCharacter;
class FxSkill;
class MapInfo;

class InGameManager : public SingletonMono<InGameManager> {
public:
    // Revive offers allowed per battle.
    static constexpr int sMaxReborn = 1;
    // The pre-fight timetable, in scaled seconds.
    static constexpr float kOpeningWait = 0.5f;
    static constexpr float kTransformWait = 0.8f;
    static constexpr float kTransformAuraWait = 0.3f;
    static constexpr float kChargeUpWait = 2.0f;
    static constexpr float kBannerWait = 1.2f;
    static constexpr float kBannerTailWait = 1.5f;
    // A survival run's next opponent appears this far above the beaten one.
    static constexpr float kNewEnemyHeight = 30;

    engine::Ref<MapInfo> currentMap;
    engine::Ref<BaseCharacter> Player;  // the player's fighter
    engine::Ref<BaseCharacter> Npc;     // the opponent's fighter
    engine::Ref<FxSkill> fxSkill;       // the skill highlight banner, when the HUD has one
    bool isMute = false;
    int RebornCounter = 0;
    bool isFighting = false;
    bool hideLoading = false;
    float fightTime = 0;
    bool pause = false;
    // Set by the battle scene: this manager runs a whole match from its
    // start. A manager made on demand elsewhere (the developer arena, tests)
    // only holds the fighters and the flags.
    bool runsMatch = false;

    // ---- set-up ----
    // Chooses and builds the arena, then both fighters, and links them.
    void InitBattle();
    // The arena record a battle uses: the stage of an older mode's picker
    // (`GameManager.stagePicked`, outside the tournament and the tutorial);
    // else record 0 in the first chapter and the tutorial, otherwise a uniform
    // draw over the table. A picked stage outside the table is refused with a
    // log line and the rule's record used.
    [[nodiscard]] int ChooseArenaRecord();
    // The battle-map record of the arena built by InitBattle (-1: none yet, or
    // a stand-in arena because the record or its template was missing).
    int arenaRecord = -1;
    // The fighters of a match, made from their templates and stats records
    // and placed at the arena's spawn points (each logs and gives null when
    // its template cannot be made).
    BaseCharacter* CreatePlayer();
    BaseCharacter* CreateNPC();
    BaseCharacter* CreatePlayer(const MapInfo& map);
    BaseCharacter* CreateNPC(const MapInfo& map);
    // Each fighter's opponent is the other.
    void LinkFighters();

    // ---- the match ----
    // The pre-fight sequence: transformation steps, then IEStartGame.
    engine::Routine StartFight();
    // Charge-up, the "fight" banner, and the fighters under control.
    engine::Routine IEStartGame();
    void OnPause();
    void OnResume();
    // After an accepted revive: the player's health back, the pre-fight sequence again.
    void Reborn();
    // A match already decided as lost, taken up again with a revive (the
    // older end-of-match view's revive): the result is forgotten, the
    // controls and the pause button come back, then Reborn.
    void ResumeAfterResult();
    // Survival: the next opponent.
    void CreateNewNpcEnemy();
    [[nodiscard]] bool isHightLightSkill() const;
    void OnHightLightSkill(bool isPlayer, bool isShow);

    // The match is over: won by the player or not. Starts the HUD's banner.
    void BattleEnd(bool playerWon);
    // How the match ended, once it has.
    [[nodiscard]] std::optional<bool> result() const { return result_; }
    // Leaves the battle through the main scene's loading curtain.
    void ChangeScene();

    // Forms shown climbing in the pre-fight sequence so far (for the tests).
    int transformStepsShown = 0;

protected:
    // Puts the battle's side of the fighters' seam in place for this World.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // What a new battle does before its first frame.
    void PrepareBattle();
    engine::Routine SpawmNewNpc();
    std::optional<bool> result_;
};

}  // namespace game
