#pragma once
// What the talent screens say about each talent: the localised title and
// explanation keys of the node's bubble, and the result panel's figure and line.
#include <string>

#include "game/core/GameTypes.h"

namespace game {

struct TalentText {
    const char* titleKey;
    const char* textKey;
    const char* explanation;  // the result panel's line under the figures
};

[[nodiscard]] const TalentText& TalentTexts(ETalent talent);
// A figure in its shortest form followed by "%".
[[nodiscard]] std::string Percent(float figure);
// The result panel's figure for a talent worth `value` ("150", "32%", "4s").
[[nodiscard]] std::string TalentPanelValue(ETalent talent, float value);

}  // namespace game
