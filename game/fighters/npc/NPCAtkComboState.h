#pragma once
// One step of the opponent's four-step combo: the player's lunge and timing;
// once past the step's change time the AI decides, once, how to go on.
#include "engine/core/Math.h"
#include "game/fighters/BasicState.h"
#include "game/fighters/StateData.h"

namespace game {

class NpcControl;

class NPCAtkComboState : public BasicState {
public:
    NPCAtkComboState(NpcControl& parent, int comboIndex)
        : BasicState(StateID::AtkComboStateID), _comboIndex(comboIndex), _parent(parent) {}

    AtkStateData stateData;
    bool isAiThinking = false;

    [[nodiscard]] int comboIndex() const { return _comboIndex; }
    [[nodiscard]] bool landed() const { return _isHitOP; }

    void LoadData() override;
    void EnterState() override;
    void ReloadState(const ReloadStateParam* param) override;
    void ExcuseState() override;
    void CheckNextState() override;
    void ExitState() override;

private:
    [[nodiscard]] const std::string& StepAnimation() const;
    int _comboIndex;
    NpcControl& _parent;
    float _runStateTime = 0;
    float _atkSpeed = 0;
    bool _isHitOP = false;
    bool _isHitBlock = false;
    engine::Vec2 _atkDirection{};
};

}  // namespace game
