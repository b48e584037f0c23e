#pragma once
// Gathering KI, for both sides. Entered at full KI below the last form it
// transforms the fighter instead; at full KI in the last form it only stands.
// The sides differ in the transform aura's colour, the camera shake, when KI
// may rise and what is told at full KI; when it ends is the side's own.
#include "engine/core/Math.h"
#include "game/fighters/BasicState.h"

namespace game {

class BaseCharacter;

class ChargeEnergyState : public BasicState {
public:
    static constexpr float kTransformKiCost = 50;

    bool isActiveCharge = false;
    float waitTime = 0;
    bool isMaxKi = false;

    void EnterState() override;
    void ExcuseState() override;
    void ExitState() override;

protected:
    explicit ChargeEnergyState(BaseCharacter& parent) : BasicState(StateID::ChargeEnergyStateID), _parent(parent) {}

    // Entered below full KI: the charge waits before it starts.
    virtual void OnShortOfKi() {}
    // The transform aura's tint, asked after the power-up.
    [[nodiscard]] virtual engine::Color TransformColour() const = 0;
    // Whether KI rises this frame.
    [[nodiscard]] virtual bool Gathering() const { return true; }
    // Full KI was just reached.
    virtual void OnFullKi() {}

    BaseCharacter& _parent;
};

}  // namespace game
