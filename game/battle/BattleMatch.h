#pragma once
// The battle's side of the fighters' seam: the match manager, the HUD, its
// notes and the fight camera, as the fighters used to reach them.
#include "game/fighters/FighterMatch.h"

namespace engine {
class World;
}

namespace game {

class BattleMatch final : public FighterMatch {
public:
    // Once per World: with the battle's registration, or when the match
    // manager, the HUD or the fight camera wakes, whichever comes first.
    static void Install(engine::World& world);

    [[nodiscard]] bool IsFighting() const override;
    [[nodiscard]] bool IsPaused() const override;
    [[nodiscard]] bool IsDecided() const override;
    [[nodiscard]] BaseCharacter* Player() const override;
    [[nodiscard]] bool IsSkillHighlighted() const override;
    void HighlightSkill(bool isPlayer, bool show) override;
    [[nodiscard]] bool CanRevive() const override;
    void CountRevive() override;
    void EndFight(bool playerWon) override;
    void ShowNewEnemy() override;

    void ShowDeadOne() override;
    void ShowHud(bool show) override;
    void ShowPushButton(bool show) override;
    [[nodiscard]] Hub* PlayerHub() override;
    [[nodiscard]] Hub* NpcHub() override;

    void ShakeShort() override;
    void ShakeNormal() override;
    void FlashCamera() override;
    void FocusPlayer(float zoom) override;
    void FocusOpponent(float zoom) override;
    void EndFocus() override;
    void HoldInFightSpace() override;
    [[nodiscard]] std::optional<Space> FightSpace() const override;
};

}  // namespace game
