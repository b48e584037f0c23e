#pragma once
// What the stats and damage formulas read from the player's stored progress
// and the battle. A missing table, hero or fighter is logged once per World,
// under the asking formula's `owner` tag, and read as nothing.
#include <string>
#include <string_view>

#include "game/core/GameTypes.h"

namespace game {

class BaseCharacter;
class HeroDataRecord;

namespace FormulaInputs {

// The hero row; null when the table is missing or lacks it. `subject` names
// who asks (empty: nobody in particular), `consequence` what the formula does then.
[[nodiscard]] const HeroDataRecord* Hero(int hero, std::string_view owner, std::string_view subject,
                                         std::string_view consequence);
// A talent's value at its learned level; 0 without a talent table.
[[nodiscard]] float Talent(ETalent talent, std::string_view owner);
// The battle's player fighter, when a battle holds one. Asking never makes a
// battle manager, so the hero screens stay free of battle objects.
[[nodiscard]] const BaseCharacter* PlayerFighter(std::string_view owner, std::string_view consequence);

}  // namespace FormulaInputs
}  // namespace game
