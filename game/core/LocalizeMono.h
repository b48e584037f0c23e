#pragma once
// A label that views and dialogs localise when they show.
#include <string>

namespace engine {
class Text;
}

namespace game {

struct LocalizeMono {
    enum class TypeText : int { abc = 0, ABC = 1, Abc = 2, AbcAbc = 3 };

    engine::Text* textsLocalize = nullptr;
    std::string key;
    TypeText typeText = TypeText::Abc;
    bool isNewLine = false;

    void OnShow() const;
    // The text OnShow sets, for a given localised text.
    [[nodiscard]] static std::string Transform(std::string text, TypeText type, bool isNewLine);
    // Every backslash-n pair of a localised text as a line break.
    [[nodiscard]] static std::string ConvertNewLines(const std::string& text);
};

}  // namespace game
