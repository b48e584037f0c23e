#pragma once
// One step of the four-step combo, for both sides: a lunge toward the
// opponent that stops when the blow lands or is blocked. A landed step gives
// 5 KI on leaving. How the combo goes on is the side's own.
#include <string>

#include "engine/core/Math.h"
#include "game/fighters/BasicState.h"
#include "game/fighters/StateData.h"

namespace game {

class BaseCharacter;

class AtkComboState : public BasicState {
public:
    static constexpr int kLastStep = 3;
    static constexpr float kLandedKi = 5;

    AtkStateData stateData;

    [[nodiscard]] int comboIndex() const { return _comboIndex; }
    [[nodiscard]] bool landed() const { return _isHitOP; }
    [[nodiscard]] bool blocked() const { return _isHitBlock; }

    void LoadData() override;
    void EnterState() override;
    void ReloadState(const ReloadStateParam* param) override;
    void ExcuseState() override;
    void ExitState() override;

protected:
    AtkComboState(BaseCharacter& parent, int comboIndex)
        : BasicState(StateID::AtkComboStateID), _comboIndex(comboIndex), _parent(parent) {}

    int _comboIndex;
    BaseCharacter& _parent;
    float _runStateTime = 0;
    float _atkSpeed = 0;
    bool _isHitOP = false;
    bool _isHitBlock = false;
    engine::Vec2 _atkDirection{};

private:
    [[nodiscard]] const std::string& StepAnimation() const;
};

}  // namespace game
