#pragma once
// One step of the four-step combo: a lunge toward the opponent that stops
// when the blow lands or is blocked; pressing attack again after the step's
// chaining time goes on to the next step. A landed step gives 5 KI on leaving.
#include "engine/core/Math.h"
#include "game/fighters/BasicState.h"
#include "game/fighters/StateData.h"

namespace game {

class PlayerControl;

class PlayerAtkComboState : public BasicState {
public:
    PlayerAtkComboState(PlayerControl& parent, int comboIndex)
        : BasicState(StateID::AtkComboStateID), _comboIndex(comboIndex), _parent(parent) {}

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
    void CheckNextState() override;
    void ExitState() override;

private:
    [[nodiscard]] const std::string& StepAnimation() const;

    int _comboIndex;
    PlayerControl& _parent;
    float _runStateTime = 0;
    float _atkSpeed = 0;
    bool _isHitOP = false;
    bool _isHitBlock = false;
    engine::Vec2 _atkDirection{};
};

}  // namespace game
