/*
 * Builds the text a label shows: the localised text of its key, with written line breaks made real
 * if the label asks for it, then put in the label's letter case.
 */
#include "game/core/LocalizeMono.h"

#include "engine/text/UnicodeCase.h"
#include "engine/ui/Text.h"
#include "game/core/Localize.h"
#include "game/core/ThisPlatform.h"

namespace game {

std::string LocalizeMono::ConvertNewLines(const std::string& text) {
    // The two characters backslash and n become a line break, left to right.
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound check keeps a lone backslash at the very end as ordinary text.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            lines += '\n';
            ++i;
        } else {
            lines += text[i];
        }
    }
    return lines;
}

std::string LocalizeMono::Transform(std::string text, TypeText type, bool isNewLine) {
    // Must come before the case change: upper-casing first would turn the n into N, and the pair
    // would no longer match.
    if (isNewLine) text = ConvertNewLines(text);
    switch (type) {
        case TypeText::abc: return engine::ToLower(text);
        case TypeText::ABC: return engine::ToUpper(text);
        case TypeText::Abc: return text.empty() ? text : StringExtensions::FirstCharToUpper(text);
        case TypeText::AbcAbc: return StringExtensions::ToTitleCase(text);
    }
    return text;
}

void LocalizeMono::OnShow() const {
    if (textsLocalize == nullptr) return;
    textsLocalize->text = Transform(Localize(key), typeText, isNewLine);
}

}  // namespace game
