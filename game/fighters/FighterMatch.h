#pragma once
// What a fighter needs of the match it fights in: the match's state, the
// HUD's notices and bars, and the camera's shakes, focus and fight space.
// The fighters own this seam; the battle implements it and installs it per
// World with its registration, so the fighters include nothing of the battle.
// Without one installed every call does nothing and every question says no.
#include <memory>
#include <optional>

namespace engine {
class World;
}

namespace game {

class BaseCharacter;
class Hub;

class FighterMatch {
public:
    virtual ~FighterMatch() = default;

    // ---- the match
    [[nodiscard]] virtual bool IsFighting() const = 0;
    [[nodiscard]] virtual bool IsPaused() const = 0;
    // A winner is known.
    [[nodiscard]] virtual bool IsDecided() const = 0;
    [[nodiscard]] virtual BaseCharacter* Player() const = 0;
    [[nodiscard]] virtual bool IsSkillHighlighted() const = 0;
    virtual void HighlightSkill(bool isPlayer, bool show) = 0;
    // The player's fighter down: a revive left to offer, and counting one.
    [[nodiscard]] virtual bool CanRevive() const = 0;
    virtual void CountRevive() = 0;
    // The match ends and the HUD plays its end.
    virtual void EndFight(bool playerWon) = 0;
    // Survival: the next opponent comes in.
    virtual void ShowNewEnemy() = 0;

    // ---- the HUD
    virtual void ShowDeadOne() = 0;
    virtual void ShowHud(bool show) = 0;
    virtual void ShowPushButton(bool show) = 0;
    // The fighters' bars on the HUD (none without a HUD).
    [[nodiscard]] virtual Hub* PlayerHub() = 0;
    [[nodiscard]] virtual Hub* NpcHub() = 0;

    // ---- the camera
    virtual void ShakeShort() = 0;
    virtual void ShakeNormal() = 0;
    virtual void FlashCamera() = 0;
    // Zooms on a fighter for its move and lets it leave the fight space.
    virtual void FocusPlayer(float zoom) = 0;
    virtual void FocusOpponent(float zoom) = 0;
    virtual void EndFocus() = 0;
    // The fighters are held in the fight space again.
    virtual void HoldInFightSpace() = 0;
    struct Space {
        float left = 0;
        float right = 0;
        float top = 0;
    };
    // The camera's fight space while it holds the fighters in it.
    [[nodiscard]] virtual std::optional<Space> FightSpace() const = 0;

    // The World's match; one that does nothing when none is installed.
    [[nodiscard]] static FighterMatch& Current();
    static void Install(engine::World& world, std::unique_ptr<FighterMatch> match);
    [[nodiscard]] static FighterMatch* Installed(engine::World& world);
};

}  // namespace game
