/*
 * Splits a fighter's comma-separated stage names into a list, scanning left to right.
 */
#include "game/core/ConfigFighter.h"

namespace game {

std::vector<std::string> ConfigFighterRecord::GetLevelData() const {
    std::vector<std::string> names;
    std::string::size_type start = 0;
    while (true) {
        const auto comma = level_data.find(',', start);
        if (comma == std::string::npos) {
            // The text after the last comma is an entry too, so "a," ends with an empty name.
            names.push_back(level_data.substr(start));
            return names;
        }
        names.push_back(level_data.substr(start, comma - start));
        start = comma + 1;
    }
}

}  // namespace game
