#pragma once
// The small texts the hero displays share: rank names, the colour tags of
// their rich texts and the stats asset they read.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "game/core/GameTypes.h"

namespace engine {
class Text;
}

namespace game {

class CharacterInfo;
class HeroDataRecord;

// Sets a label that the template may lack.
void SetText(engine::Text* text, const std::string& value);
// The rank's enumerator name ("d", "SS"); "d" for a value outside the ranks.
[[nodiscard]] std::string RankName(ERank rank);
// Eight hex digits, red, green, blue and alpha ("FFD933FF").
[[nodiscard]] std::string HexRGBA(engine::Color color);
// "<color=#00e4fe>{value}</color> <color=#75FA59>{gain}</color>": a value in
// cyan and its gain in green (the gain may be empty).
[[nodiscard]] std::string ValueWithGain(const std::string& value, const std::string& gain);
// The hero's base fighting stats ("CharacterInfo/Hero/" + levelData), or null
// after one log line naming `who` when the record or the asset is missing.
[[nodiscard]] std::shared_ptr<const CharacterInfo> LoadBaseStats(const HeroDataRecord* hero, const char* who);

}  // namespace game
