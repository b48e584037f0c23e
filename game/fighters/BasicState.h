#pragma once
// A fighter state: one object per state, made once per fighter and reused on
// every entry. A frame runs the current state's ExcuseState, then its
// CheckNextState; a change runs the old state's ExitState and the new one's
// EnterState at once (so the new state's first ExcuseState is next frame).
#include "game/fighters/ReloadStateParam.h"
#include "game/fighters/StateID.h"

namespace game {

class BasicState {
public:
    explicit BasicState(StateID id) : _stateID(id) {}
    virtual ~BasicState() = default;
    BasicState(const BasicState&) = delete;
    BasicState& operator=(const BasicState&) = delete;

    [[nodiscard]] StateID ID() const { return _stateID; }

    // At creation and after every power-level change: take this state's record
    // from the current power level and pre-fill its effect pools.
    virtual void LoadData() {}
    // Every frame after ExcuseState: test the transitions in order; the first
    // that passes calls the fighter's ChangeState.
    virtual void CheckNextState() {}
    // An event while the state runs; `param` may be null ("again").
    virtual void ReloadState(const ReloadStateParam* param) { (void)param; }
    // The state's per-frame work.
    virtual void ExcuseState() {}
    virtual void EnterState() {}
    virtual void ExitState() {}
    // Asked by transition tests; the KI-costing states answer whether KI suffices.
    [[nodiscard]] virtual bool CanEnterState() { return true; }

private:
    StateID _stateID;
};

// Where a fighter waits from its creation until the battle first changes it.
class NullState final : public BasicState {
public:
    NullState() : BasicState(StateID::NullStateID) {}
};

}  // namespace game
