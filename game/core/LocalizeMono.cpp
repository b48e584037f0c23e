#include "game/core/LocalizeMono.h"

#include "engine/text/UnicodeCase.h"
#include "engine/ui/Text.h"
#include "game/core/Localize.h"
#include "game/core/ThisPlatform.h"

namespace game {

std::string LocalizeMono::Transform(std::string text, TypeText type, bool isNewLine) {
    if (isNewLine) {
        for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
            text.replace(at, 2, "\n");
    }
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
