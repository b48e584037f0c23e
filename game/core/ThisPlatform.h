#pragma once
// Screen-shape tests and small text utilities shared by the screens.
#include <string>
#include <string_view>

namespace game {

struct ThisPlatform {
    // A very wide screen: width / height of 2.1 or more.
    [[nodiscard]] static bool IsIphoneX();
    // A 4:3 screen: height / width, rounded to 3 decimals, is 0.75.
    [[nodiscard]] static bool IsTablet();
    [[nodiscard]] static bool IsIphoneX(int width, int height);
    [[nodiscard]] static bool IsTablet(int width, int height);
};

struct StringExtensions {
    // The first character in upper case, the rest unchanged. An empty text is
    // refused with std::invalid_argument("input cannot be empty").
    [[nodiscard]] static std::string FirstCharToUpper(std::string_view input);
    // The text in lower case, then each word with a capital first letter.
    [[nodiscard]] static std::string ToTitleCase(std::string_view input);
};

}  // namespace game
