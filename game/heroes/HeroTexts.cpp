/*
 * Formats ranks, colours and gains for hero labels and loads the base stats behind them. The text
 * helpers keep no state; LoadBaseStats goes through the current World's resources and returns a
 * shared pointer that callers must test for null.
 */
#include "game/heroes/HeroTexts.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "game/core/HeroDataRecord.h"
#include "game/heroes/CharacterInfo.h"

namespace game {

void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

std::string RankName(ERank rank) {
    // Indexed by the enumerator's value, so the order must follow ERank.
    static constexpr std::array<const char*, kRankCount> kNames{"d", "D", "C", "B", "A", "AA", "S", "SS", "O"};
    const int i = static_cast<int>(rank);
    return i >= 0 && i < kRankCount ? kNames[static_cast<std::size_t>(i)] : kNames[0];
}

std::string HexRGBA(engine::Color color) {
    auto byte = [](float v) {
        const float clamped = v < 0 ? 0.0f : (v > 1 ? 1.0f : v);
        // Rounds to the nearest step: 0.85 becomes 216.75, then 217, printed as D9.
        return static_cast<unsigned>(std::lround(clamped * 255.0f));
    };
    // Eight digits and the terminating zero; the clamp above keeps each channel to two digits.
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
    return text;
}

std::string ValueWithGain(const std::string& value, const std::string& gain) {
    return "<color=#00e4fe>" + value + "</color> <color=#75FA59>" + gain + "</color>";
}

std::shared_ptr<const CharacterInfo> LoadBaseStats(const HeroDataRecord* hero, const char* who) {
    if (hero == nullptr) {
        engine::LogError(std::string("[") + who + "] no such hero: nothing shown");
        return nullptr;
    }
    const std::string path = std::string(CharacterInfo::kHeroFolder) + hero->levelData;
    auto stats = engine::World::Current().Service<engine::Resources>().Load<CharacterInfo>(path);
    // A failed load is only logged here, and the null pointer is still returned below.
    if (!stats) engine::LogError(std::string("[") + who + "] no readable fighting stats at " + path + ": nothing shown");
    return stats;
}

}  // namespace game
