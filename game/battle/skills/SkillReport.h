#pragma once
// What a finishing skill tells the move that launched it, through the
// owner's current state.
namespace game {

class BaseCharacter;

namespace SkillReport {

// The skill is over.
void End(BaseCharacter* owner);
// A hit series or a clash is running: the move waits for the end.
void Series(BaseCharacter* owner);
// The clash was lost.
void Lost(BaseCharacter* owner);

}  // namespace SkillReport

}  // namespace game
