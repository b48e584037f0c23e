/*
 * Gives the stat formulas guarded access to hero rows, talent values and the player's fighter.
 * Each function checks its source first, reports a gap through LogDesignDataOnce and returns null
 * or 0, so a formula can carry on with a neutral value.
 */
#include "game/heroes/FormulaInputs.h"

#include "game/core/BNDataTable.h"
#include "game/core/ConfigDataManager.h"
#include "game/core/DataManager.h"
#include "game/fighters/BaseCharacter.h"
#include "game/fighters/FighterMatch.h"

namespace game::FormulaInputs {

const HeroDataRecord* Hero(int hero, std::string_view owner, std::string_view subject,
                           std::string_view consequence) {
    const std::string tag = "[" + std::string(owner) + "] ";
    const ConfigHeroData* heroes = ConfigDataManager::configHeroData();
    if (heroes == nullptr) {
        LogDesignDataOnce(tag + "the hero table is not loaded; " + std::string(consequence));
        return nullptr;
    }
    // The negative test comes first because the cast would turn -1 into a huge index.
    if (hero < 0 || static_cast<std::size_t>(hero) >= heroes->records.size()) {
        const std::string who = subject.empty() ? std::string() : std::string(subject) + ": ";
        LogDesignDataOnce(tag + who + "hero " + std::to_string(hero) + " is not in the hero table; " +
                          std::string(consequence));
        return nullptr;
    }
    // Points into the loaded table, which keeps ownership; callers must not hold it across a
    // reload.
    return &heroes->records[static_cast<std::size_t>(hero)];
}

float Talent(ETalent talent, std::string_view owner) {
    // Checked before DataManager is asked, so no talent value is looked up without its table.
    if (ConfigDataManager::configTalentData() == nullptr) {
        LogDesignDataOnce("[" + std::string(owner) + "] the talent table is not loaded; talents add nothing");
        return 0;
    }
    return DataManager::I().GetTalentValue(talent);
}

const BaseCharacter* PlayerFighter(std::string_view owner, std::string_view consequence) {
    const BaseCharacter* player = FighterMatch::Current().Player();
    if (player == nullptr) {
        LogDesignDataOnce("[" + std::string(owner) + "] no player fighter; " + std::string(consequence));
    }
    return player;
}

}  // namespace game::FormulaInputs
