/*
 * Holds the wording of each talent in one constant table and formats its figures. TalentTexts
 * looks a row up by the talent's number, and TalentPanelValue turns a raw talent value into the
 * figure for the result panel, using Percent for shares.
 */
#include "game/heroes/TalentTexts.h"

#include <array>

#include "engine/serial/Format.h"

namespace game {
namespace {

// The row position is the talent's number, so the rows must follow the order of ETalent. Too few
// rows would still compile and leave null pointers in the last ones.
constexpr std::array<TalentText, kTalentCount> kTexts = {{
    {"Heroes.SkillStrengthTitle", "Heroes.SkillStrength", "Increase your hero's HP"},
    {"Heroes.SkillRecoverTitle", "Heroes.SkillRecover", "Increase % HP when resurrecting heroes"},
    {"Heroes.SkillEarningsTitle", "Heroes.SkillEarnings", "Get more gold when you win the battle"},
    {"Heroes.SkillDmgBoosterTitle", "Heroes.SkillDmgBooster", "Increase % dmg when using booster"},
    {"Heroes.SkillHpBoosterTitle", "Heroes.SkillHpBooster", "Increase % HP when using booster"},
    {"Heroes.SkillEnergyTitle", "Heroes.SkillEnergy", "Increase your hero's Chakra"},
    {"Heroes.SkillSpecialTitle", "Heroes.SkillSpecial", "Skill cooldown reduced"},
    {"Heroes.SkillUltimateTitle", "Heroes.SkillUltimate", "Skill cooldown reduced"},
    {"Heroes.SkillPowerTitle", "Heroes.SkillPower", "Increase your hero's power"},
}};

}  // namespace

const TalentText& TalentTexts(ETalent talent) {
    const int i = static_cast<int>(talent);
    // A number outside the table falls back to the first row, so callers always get a valid
    // reference, and it stays valid for the whole run.
    return kTexts[static_cast<std::size_t>(i >= 0 && i < kTalentCount ? i : 0)];
}

std::string Percent(float figure) { return engine::FloatToString(figure) + "%"; }

std::string TalentPanelValue(ETalent talent, float value) {
    switch (talent) {
        case ETalent::STRENGTH:
        case ETalent::ENERGY: return engine::FloatToString(value);
        case ETalent::RECOVER:
        // The talent's share comes on top of a base: 0.02 gives "32%" here, and 0.05 with the base
        // of 20 below gives "25%".
        case ETalent::HP_BOOSTER: return Percent(value * 100 + 30);
        case ETalent::DMG_BOOSTER: return Percent(value * 100 + 20);
        case ETalent::PATROL_EARNINGS:
        case ETalent::POWER: return Percent(value * 100);
        case ETalent::SKILL_SPECIAL: return engine::FloatToString(5 - value) + "s";
        case ETalent::SKILL_ULTIMATE: return engine::FloatToString(10 - value) + "s";
    }
    return engine::FloatToString(value);
}

}  // namespace game
