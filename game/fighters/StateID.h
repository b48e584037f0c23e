#pragma once
// Which kind of state a fighter is in. The null, dead and win states all
// report NullStateID; all four combo steps report AtkComboStateID.
namespace game {

enum class StateID : int {
    NullStateID = 0,
    IdleStateID = 1,
    MoveStateID = 2,
    BlockStateID = 3,
    ChargeEnergyStateID = 4,
    DashStateID = 5,
    AtkComboStateID = 6,
    SuperMoveStateID = 7,
    NormalMoveStateID = 8,
    CounterStateID = 9,
    UltimateMoveStateID = 10,
    HitNormalStateID = 11,
    HitHardStateID = 12,
    UlTraMoveStateID = 13,
};

}  // namespace game
