#pragma once
// Rich-text markup as the game's labels use it: <color=#RRGGBB> or
// <color=#RRGGBBAA> (or a few colour names) ... </color>, <b>...</b> and
// <size=N>...</size>, nested. A tag that is malformed, unknown or not closed
// in order is kept as plain text, so a typo shows instead of vanishing.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextRun {
    std::string text;
    Color color = Color::White();
    bool bold = false;
    float size = 24;
    constexpr bool operator==(const TextRun&) const = default;
};

class RichText {
public:
    // Runs of uniformly styled text, neighbours of equal style merged. With
    // `markup` false the whole text is one run in the base style.
    [[nodiscard]] static std::vector<TextRun> Parse(std::string_view text, const TextRun& base, bool markup = true);
    // The text without its valid tags (what a reader sees).
    [[nodiscard]] static std::string StripTags(std::string_view text);
};

}  // namespace engine
